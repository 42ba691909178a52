/*
 * Runs the pause, options and controls screens as a small state machine on the screen field.
 * Update reads the frame's keys and the window's focus and opens or closes screens through Pause,
 * Resume, Back and Open. It then builds the open screen's window, whose answers may change the
 * screen again. Pausing and resuming also pause the scene and all audio. Options edits live in
 * editing until Open or a finished edit writes them to Settings, and SetInputTakenByMenu tells the
 * host whether a screen is open.
 */
#include "game/ui/GameMenus.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "framework/audio/RyAudioSystem.h"
#include "framework/graphics/RyRenderQuality.h"
#include "framework/platform/RyCursor.h"
#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyPadCodes.h"
#include "game/core/GameHost.h"
#include "game/core/SceneManager.h"
#include "game/ui/UiStyle.h"

namespace {

bool InStage()
{
    const SceneManager& scene = SceneManager::GetInstance();
    // An empty scene path counts as no stage, as does the title.
    return !scene.GetScenePath().empty() && scene.GetScenePath() != SceneManager::kTitleScenePath;
}

bool OnTitle()
{
    return SceneManager::GetInstance().GetScenePath() == SceneManager::kTitleScenePath;
}

}  // namespace

GameMenus& GameMenus::GetInstance()
{
    static GameMenus instance;
    return instance;
}

void GameMenus::ApplySettings(const Settings::Values& values)
{
    RyAudioSystem::GetInstance().SetVolumes(values.masterVolume, values.musicVolume, values.effectsVolume);
}

void GameMenus::Update()
{
    GameHost& host = GameHost::GetInstance();
    const RyInputSnapshot& input = host.Input();
    // True only on the frame the window goes from active to inactive, so staying unfocused does
    // not pause again after a resume.
    const bool lostUser = wasActive && !input.windowActive;
    wasActive = input.windowActive;
    const bool pauseKey = input.Pressed('P') || input.PadPressed(RyPad::Start);
    const bool optionsKey = input.Pressed('O') || input.PadPressed(RyPad::Back);

    if (screen == Screen::None) {
        const SceneManager& scene = SceneManager::GetInstance();
        // Losing the window pauses only a stage still in play; the game-over and clear results
        // keep running, though P and O still pause them.
        const bool playing = InStage() && !scene.IsGameOver() && !scene.IsGameClear();
        if (InStage() && (pauseKey || optionsKey || (lostUser && playing))) {
            Pause();
            if (optionsKey) {
                Open(Screen::Options);
            }
        } else if (OnTitle() && optionsKey) {
            Open(Screen::Options);
        }
    } else if (!justOpened) {
        // The frame that opened a screen does not also close it.
        if (pauseKey && SceneManager::GetInstance().IsPaused()) {
            Resume();
        } else if (input.PadPressed(RyPad::B) || (optionsKey && screen == Screen::Options)) {
            Back();
        } else if (optionsKey && screen == Screen::Pause) {
            Open(Screen::Options);
        }
    }
    if (screen != Screen::None) {
        UpdateScreen();
    } else if (OnTitle()) {
        DrawTitleHint();
    }
    if (Settings::GetInstance().Get().showFps && host.IsEditorFrameOpen()) {
        UiStyle::DrawFrameRate(host.MeasuredFps());
    }

    host.SetInputTakenByMenu(screen != Screen::None);
    // Cleared last, so a screen's keys are answered from the next frame on.
    justOpened = false;
}

void GameMenus::UpdateScreen()
{
    // Without an ImGui frame no window is built, though Update's key handling has still run.
    if (!GameHost::GetInstance().IsEditorFrameOpen()) {
        return;
    }
    UiStyle::DimFrame();
    switch (screen) {
    case Screen::Pause:
        switch (pauseMenu.Build(justOpened)) {
        case PauseMenu::Choice::Resume: Resume(); break;
        case PauseMenu::Choice::Options: Open(Screen::Options); break;
        case PauseMenu::Choice::Controls: Open(Screen::Controls); break;
        // Resume first, so the title loads unpaused and with its audio resumed.
        case PauseMenu::Choice::QuitToTitle:
            Resume();
            SceneManager::GetInstance().LoadScene(SceneManager::kTitleScenePath);
            break;
        case PauseMenu::Choice::QuitGame: GameHost::GetInstance().RequestEnd(); break;
        case PauseMenu::Choice::None: break;
        }
        break;
    case Screen::Options: UpdateOptions(); break;
    case Screen::Controls:
        if (controlsScreen.Build(justOpened)) {
            Back();
        }
        break;
    case Screen::None: break;
    }
}

void GameMenus::UpdateOptions()
{
    // The display's keys (F11, Alt+Enter) and resizing the window change the display behind
    // the screen's back: it shows the display as it is.
    GameHost& host = GameHost::GetInstance();
    // These are copied every frame, so a later Set(editing) writes back the saved display choice
    // rather than a stale one.
    const Settings::Values& saved = Settings::GetInstance().Get();
    editing.fullscreen = saved.fullscreen;
    editing.windowWidth = saved.windowWidth;
    editing.windowHeight = saved.windowHeight;
    // The fullscreen flag comes from the host's actual state; the size comes from the saved
    // settings.
    OptionsScreen::Display display{host.IsFullscreen(), saved.windowWidth, saved.windowHeight};
    const OptionsScreen::Result result = optionsScreen.Build(editing, display, justOpened);
    if (result.displayChanged) {
        // The program puts the display into effect and keeps it in the settings.
        host.RequestDisplay(display.fullscreen, display.windowWidth, display.windowHeight);
        // Re-read after the request, which may have updated the saved display choice.
        editing.fullscreen = Settings::GetInstance().Get().fullscreen;
        editing.windowWidth = Settings::GetInstance().Get().windowWidth;
        editing.windowHeight = Settings::GetInstance().Get().windowHeight;
    }
    if (result.changed) {
        ApplySettings(editing);
        // Only a new choice of preset replaces the one in use (which --quality may have set).
        RyRenderQuality quality = RyRenderQuality::Auto;
        // This compares against the saved value before Set(editing) below. For a new preset
        // QualityRow also sets finished, so swapping these steps would make the two always equal
        // and the preset would never apply. An unknown name leaves the preset unchanged.
        if (editing.quality != Settings::GetInstance().Get().quality &&
            RyRenderQualityFromName(editing.quality, quality)) {
            SceneManager::GetInstance().GetPasses().SetQuality(quality);
        }
    }
    if (result.finished) {
        Settings::GetInstance().Set(editing);
    }
    if (result.back) {
        Back();
    }
}

void GameMenus::DrawTitleHint() const
{
    if (!GameHost::GetInstance().IsEditorFrameOpen() || SceneManager::GetInstance().IsDebugMode()) {
        return;
    }
    UiStyle::DrawHint("O / Back: Options");
}

void GameMenus::Open(Screen next)
{
    // The edits of a screen left by its own keys are kept as they are.
    if (screen == Screen::Options) {
        Settings::GetInstance().Set(editing);
    }
    screen = next;
    justOpened = true;
    if (next == Screen::Options) {
        // editing starts as a copy of the saved settings each time Options opens.
        editing = Settings::GetInstance().Get();
    }
    RyCursor::SetVisible(true);
    // A button chosen on the screen before would stay ImGui's active item for another frame,
    // and the game would take that as the editor holding the keyboard (the player's keys
    // would stall after a resume).
    if (GameHost::GetInstance().IsEditorFrameOpen()) {
        ImGui::ClearActiveID();
    }
}

void GameMenus::Back()
{
    // Example: paused on Options or Controls goes to the pause menu; paused on the pause menu
    // resumes; not paused, as over the title, closes.
    if (SceneManager::GetInstance().IsPaused() && screen != Screen::Pause) {
        Open(Screen::Pause);
    } else if (SceneManager::GetInstance().IsPaused()) {
        Resume();
    } else {
        Open(Screen::None);
    }
}

void GameMenus::Pause()
{
    // Restart makes Resume the focused item for a fresh pause.
    pauseMenu.Restart();
    SceneManager::GetInstance().SetPaused(true);
    RyAudioSystem::GetInstance().PauseAll();
    Open(Screen::Pause);
}

void GameMenus::Resume()
{
    // Open(None) comes first, so open options edits are written before the scene restarts.
    Open(Screen::None);
    SceneManager::GetInstance().SetPaused(false);
    RyAudioSystem::GetInstance().ResumeAll();
}

void GameMenus::Reset()
{
    // Sets the fields directly instead of calling Open, so options edits are not written and the
    // cursor is left alone.
    screen = Screen::None;
    justOpened = false;
    wasActive = false;
    SceneManager::GetInstance().SetPaused(false);
    RyAudioSystem::GetInstance().ResumeAll();
    GameHost::GetInstance().SetInputTakenByMenu(false);
}
