#include "game/ui/GameMenus.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "framework/audio/RyAudioSystem.h"
#include "framework/platform/RyCursor.h"
#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyPadCodes.h"
#include "game/core/GameHost.h"
#include "game/core/SceneManager.h"

namespace {

bool InStage()
{
    const SceneManager& scene = SceneManager::GetInstance();
    return !scene.GetScenePath().empty() && scene.GetScenePath() != SceneManager::kTitleScenePath;
}

}  // namespace

GameMenus& GameMenus::GetInstance()
{
    static GameMenus instance;
    return instance;
}

void GameMenus::Update()
{
    GameHost& host = GameHost::GetInstance();
    const RyInputSnapshot& input = host.Input();
    const bool lostUser = wasActive && !input.windowActive;
    wasActive = input.windowActive;

    if (screen == Screen::None) {
        const SceneManager& scene = SceneManager::GetInstance();
        const bool playing = InStage() && !scene.IsGameOver() && !scene.IsGameClear();
        if (InStage() && (input.Pressed('P') || input.PadPressed(RyPad::Start) || (lostUser && playing))) {
            Pause();
        }
    }
    if (screen == Screen::Pause) {
        UpdatePause();
    }

    host.SetInputTakenByMenu(screen != Screen::None);
    justOpened = false;
}

void GameMenus::UpdatePause()
{
    const RyInputSnapshot& input = GameHost::GetInstance().Input();
    // The frame that opened the menu does not also close it.
    if (!justOpened && (input.Pressed('P') || input.PadPressed(RyPad::Start) || input.PadPressed(RyPad::B))) {
        Resume();
        return;
    }
    if (!GameHost::GetInstance().IsEditorFrameOpen()) {
        return;
    }
    switch (pauseMenu.Build(justOpened)) {
    case PauseMenu::Choice::Resume: Resume(); break;
    case PauseMenu::Choice::QuitToTitle:
        Resume();
        SceneManager::GetInstance().LoadScene(SceneManager::kTitleScenePath);
        break;
    case PauseMenu::Choice::QuitGame: GameHost::GetInstance().RequestEnd(); break;
    default: break;
    }
}

void GameMenus::Pause()
{
    screen = Screen::Pause;
    justOpened = true;
    SceneManager::GetInstance().SetPaused(true);
    RyAudioSystem::GetInstance().PauseAll();
    RyCursor::SetVisible(true);
}

void GameMenus::Resume()
{
    screen = Screen::None;
    // The button just chosen would stay ImGui's active item for another frame, and the game
    // would take that as the editor holding the keyboard (a stall of the player's keys).
    if (GameHost::GetInstance().IsEditorFrameOpen()) {
        ImGui::ClearActiveID();
    }
    SceneManager::GetInstance().SetPaused(false);
    RyAudioSystem::GetInstance().ResumeAll();
}

void GameMenus::Reset()
{
    screen = Screen::None;
    justOpened = false;
    wasActive = false;
    SceneManager::GetInstance().SetPaused(false);
    RyAudioSystem::GetInstance().ResumeAll();
    GameHost::GetInstance().SetInputTakenByMenu(false);
}
