// The program's run: the start-up in its fixed order (window, graphics device, shaders,
// audio, editor overlay), the paced main loop feeding the game one input snapshot a frame,
// the display (full screen, the window's size, the frame letterboxed into it), scripted runs
// (replay, trace, screenshots) and the shut-down.
#include "app/Application.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ImGuiInput.h"
#include "framework/audio/RyAudioSystem.h"
#include "framework/gpu/RyGpuDevice.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/gpu/RyLetterbox.h"
#include "framework/platform/RyGamepad.h"
#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyCursor.h"
#include "framework/platform/RyMessageBox.h"
#include "framework/platform/RyRandom.h"
#include "framework/platform/RySystemClock.h"
#include "game/core/GameHost.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "game/core/Settings.h"
#include "game/ui/GameMenus.h"
#include "game/ui/UiStyle.h"
#include "game/editor/Editor.h"

namespace {
// Japanese glyphs for the editor, merged into the default font when the font is installed.
const char* const kJapaneseFontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr float kJapaneseFontSize = 13.0f;

// The home folder: $HOME, else the user database's entry; null when neither is known.
const char* HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? entry->pw_dir : nullptr;
}

bool FileExists(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}
}  // namespace

Application& Application::GetInstance()
{
    static Application instance;
    return instance;
}

void Application::SetOptions(const CommandLineOptions& newOptions)
{
    options = newOptions;
    switch (options.screenMode) {
    case CommandLineOptions::ScreenMode::Windowed: RyMessageBox::SetPresetAnswer(false); break;
    case CommandLineOptions::ScreenMode::Fullscreen: RyMessageBox::SetPresetAnswer(true); break;
    case CommandLineOptions::ScreenMode::Ask: RyMessageBox::ClearPresetAnswer(); break;
    }
    capture.SetRequests(options.screenshots);
}

bool Application::PrepareScriptedRun(std::string& error)
{
    replaying = false;
    trace.Close();
    if (frameInputSource) {
        replaying = true;
    } else if (!options.replayPath.empty()) {
        if (!replay.Load(options.replayPath, error)) {
            return false;
        }
        replaying = true;
    }
    if (!options.tracePath.empty() && !trace.Open(options.tracePath, error)) {
        return false;
    }
    trace.SetStateHash(options.traceState);
    return true;
}

void Application::LoadSettings()
{
    Settings& settings = Settings::GetInstance();
    const char* configFolder = std::getenv("CORVANE_CONFIG_DIR");
    // A script plays the same on every machine: unless a settings folder is named for it, it
    // starts from the defaults and writes nothing.
    if (replaying && options.configDirectory.empty() && (configFolder == nullptr || configFolder[0] == '\0')) {
        settings.UseDefaults();
        return;
    }
    const std::string folder =
        Settings::ChooseFolder(options.configDirectory, configFolder, std::getenv("XDG_CONFIG_HOME"), HomeFolder());
    if (folder.empty()) {
        std::fprintf(stderr, "corvane: there is no home folder to keep the settings in; they last for this run only\n");
        settings.UseDefaults();
        return;
    }
    settings.Load(folder);
}

bool Application::AskFullscreen(GameWindow& gameWindow)
{
    return RyMessageBox::AskYesNo(gameWindow.GetHwnd(), "確認", "フルスクリーンにしますか？");
}

bool Application::Init(int clientWidth, int clientHeight)
{
    width = clientWidth;
    height = clientHeight;

    // 1. The window (its pixel format must suit the GL context created in step 3), as large
    // as the player left it; the frame is clientWidth x clientHeight whatever its size.
    RyGpuDevice::PrepareWindowAttributes();
    const Settings::Values& settings = Settings::GetInstance().Get();
    if (!window.Create(settings.windowWidth, settings.windowHeight, "Corvane", "Window")) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        RyMessageBox::ShowError(nullptr, "エラー", "ウィンドウ作成に失敗");
        return false;
    }

    // The game sits below the application: it is handed the window, each frame's input (see
    // RunFrame) and a way to end the loop through its host.
    GameHost& host = GameHost::GetInstance();
    host.SetWindow(window.GetHwnd());
    host.SetEndRequest([this] { endFlag = true; });
    host.SetDisplayRequest([this](bool fullscreen, int windowWidth, int windowHeight) {
        SetDisplay(fullscreen, windowWidth, windowHeight);
    });
    window.SetScriptedInput(replaying);

    // 2. Full screen as the command line says, else as the settings say, else only on a
    // clear Yes to the question.
    const Settings::Fullscreen choice = settings.fullscreen;
    bool fullscreen = false;
    if (options.screenMode == CommandLineOptions::ScreenMode::Ask && choice != Settings::Fullscreen::Ask) {
        fullscreen = choice == Settings::Fullscreen::Yes;
    } else {
        fullscreen = AskFullscreen(window);
    }

    // 3. The graphics device.
    std::string errorText;
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    if (!device.Init(window.GetHwnd(), clientWidth, clientHeight, false, errorText)) {
        RyMessageBox::ShowError(window.GetHwnd(), "Direct3D初期化失敗", errorText);
        return false;
    }

    // 4.
    if (fullscreen) {
        device.SetFullscreen(true);
    }
    host.SetFullscreen(fullscreen);

    // 5. Every shader, the shared constant blocks and states. The shaders take the pictures
    // they use from the game's texture cache, as the game's models do.
    RyShaderHub::GetInstance().Init(ResourceFactory::GetInstance().TextureLookup());

    // 6. Without sound hardware this fails and the game runs silently.
    RyAudioSystem::GetInstance().Init();

    GameMenus::ApplySettings(Settings::GetInstance().Get());

    // Gamepads: those already connected arrive as "added" events with the first frame's.
    gamepadsReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!gamepadsReady) {
        std::fprintf(stderr, "corvane: gamepads cannot be used: %s\n", SDL_GetError());
    }

    // 7, 8. The editor overlay and its fonts.
    InitImGui();

    // 9. All game randomness comes from RyRand.
    RySrand(options.hasSeed ? options.seed : RySystemClock::TimeMs());
    return true;
}

void Application::InitImGui()
{
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::StyleColorsClassic();
    ImGui_ImplSDL2_InitForOpenGL(window.GetHwnd(), SDL_GL_GetCurrentContext());
    if (!ImGui_ImplOpenGL3_Init("#version 450")) {
        std::fprintf(stderr, "The editor overlay could not start its OpenGL renderer; running without it.\n");
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imguiReady = false;
        return;
    }
    ImGuiIO& io = ImGui::GetIO();
    // ImGui would keep the editor's window layout in imgui.ini in the working folder, which is
    // the data folder (installed: share/corvane). The game never writes there.
    io.IniFilename = nullptr;
    // Otherwise the SDL back end shows the cursor again in every NewFrame, undoing the
    // game's hide.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // A replay ignores the real mouse: the editor windows see the script's instead (the
    // desktop pointer would otherwise reach them through the back end's own polling), see
    // FeedReplayToImGui.

    io.Fonts->AddFontDefault();
    if (FileExists(kJapaneseFontPath)) {
        ImFontConfig config;
        config.MergeMode = true;
        io.Fonts->AddFontFromFileTTF(kJapaneseFontPath, kJapaneseFontSize, &config, io.Fonts->GetGlyphRangesJapanese());
    }
    // The game's menus: their font after the editor's, which stays the default.
    UiStyle::LoadFonts(io);
    imguiReady = true;
}

void Application::GameLoop()
{
    exitCode = 0;
    framesRun = 0;
    LoadSettings();
    if (!Init(1280, 720)) {
        exitCode = 1;
        return;
    }

    // Scene start: preloads, the title scene and the frame's targets.
    // A replay's cursor is in place before the first object reads it.
    if (replaying) {
        replayFeeder.Begin(window.GetHwnd());
    }
    SceneManager& scene = SceneManager::GetInstance();
    GameMenus::GetInstance().Reset();
    scene.Init();
    // --quality wins over the choice kept in the settings.
    RyRenderQuality quality = options.quality;
    if (!options.qualityGiven) {
        RyRenderQualityFromName(Settings::GetInstance().Get().quality, quality);
    }
    scene.GetPasses().SetQuality(quality);
    if (options.editor) {
        Editor::GetInstance().Open();
    }

    RyClock& clock = RySystemClock::GetInstance();
    pacer.Start(clock);
    if (options.frameLimit == 0) {
        endFlag = true;
    }
    int frameIndex = 0;
    while (!endFlag) {
        window.ProcessMessage();
        if (window.GetHwnd() == nullptr) {
            break;  // closed: nothing more is drawn
        }
        if (replaying) {
            replayFeeder.Feed(frameInputSource ? frameInputSource(frameIndex) : replay.At(frameIndex));
        }
        RunFrame(frameIndex);
        pacer.EndFrame(clock, fpsLimit, !options.noSleep, measuredFps);
        ++frameIndex;
        framesRun = frameIndex;
        if (options.frameLimit >= 0 && frameIndex >= options.frameLimit) {
            endFlag = true;
        }
    }

    Shutdown();

    std::string problems;
    if (!capture.AllSaved(problems)) {
        std::fputs(problems.c_str(), stderr);
        exitCode = 1;
    }
}

void Application::RunFrame(int frameIndex)
{
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();

    RyAudioSystem::GetInstance().Update();

    // The game reads the frame's input from its host, all of it taken at this one moment; the
    // menus' ImGui navigation reads the same.
    GameHost& host = GameHost::GetInstance();
    host.SetInput(TakeInput());
    host.SetMeasuredFps(measuredFps);
    GameMenus& menus = GameMenus::GetInstance();
    // F11 and Alt+Enter switch between the window and full screen, in every state.
    const RyInputSnapshot& input = host.Input();
    if (input.Pressed(RyKey::F1 + 10) || (input.Pressed(RyKey::Return) && input.Held(RyKey::Menu))) {
        const Settings::Values& settings = Settings::GetInstance().Get();
        SetDisplay(!host.IsFullscreen(), settings.windowWidth, settings.windowHeight);
    }
    RememberWindowSize();
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(window.GetHwnd(), &drawableWidth, &drawableHeight);
    const RyLetterbox letterbox = RyLetterbox::Fit(width, height, drawableWidth, drawableHeight);

    if (imguiReady) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGuiInput::BeforeBackend();
        ImGui_ImplSDL2_NewFrame();
        ImGuiInput::AfterBackend(host.Input(), menus.Current() != GameMenus::Screen::None, replaying);
        if (replaying) {
            FeedReplayToImGui();
        }
        ImGuiInput::MapToFrame(letterbox, width, height);
        ImGui::NewFrame();
        host.SetEditorFrameOpen(true);
    }
    // The editor (F1, its keys, picking, its windows) acts before the update, so its windows
    // show the previous frame.
    Editor::GetInstance().Update();
    SceneManager& scene = SceneManager::GetInstance();
    // The menus before the update: a pause holds the scene from the frame it is asked for.
    menus.Update();

    // Nothing the update reads comes from the draw, so a long scripted run may leave out the
    // pictures nobody looks at (under software rendering a frame's draw costs far more than
    // its update).
    const bool drawn = !options.noDraw || capture.Wants(frameIndex);
    if (drawn) {
        device.ClearFrame();
    }

    // Escape empties the scene in the update and ends the game after this frame has been
    // drawn and presented. The update leaves the frame's view in the camera block, so a frame
    // that is not drawn needs nothing more.
    scene.Update();
    if (!drawn) {
        if (imguiReady) {
            host.SetEditorFrameOpen(false);
            ImGui::EndFrame();
        }
        trace.Write(frameIndex);
        return;
    }
    scene.Draw();

    if (imguiReady) {
        host.SetEditorFrameOpen(false);
        ImGui::Render();
    }
    device.PresentBegin();
    if (imguiReady && ImGuiInput::PlaceDrawData(letterbox, drawableWidth, drawableHeight)) {
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    // The picture is taken from the window before it is shown, so that it holds exactly what
    // the player sees, editor windows included.
    if (capture.Wants(frameIndex)) {
        SaveScreenshot(frameIndex);
    }
    device.PresentEnd();
    trace.Write(frameIndex);
}

void Application::SetDisplay(bool fullscreen, int windowWidth, int windowHeight)
{
    SDL_Window* hwnd = window.GetHwnd();
    if (hwnd == nullptr) {
        return;
    }
    Settings::Values values = Settings::GetInstance().Get();
    values.windowWidth = windowWidth;
    values.windowHeight = windowHeight;
    values = Settings::Clamped(values);
    RyGraphicsDevice::GetInstance().SetFullscreen(fullscreen);
    // A maximised window keeps filling the desktop; the size is its size when restored.
    if (!fullscreen && (SDL_GetWindowFlags(hwnd) & SDL_WINDOW_MAXIMIZED) == 0) {
        SDL_SetWindowSize(hwnd, values.windowWidth, values.windowHeight);
    }
    GameHost::GetInstance().SetFullscreen(fullscreen);
    // Unless the player wants the question at every start, the game starts as it is now.
    if (values.fullscreen != Settings::Fullscreen::Ask) {
        values.fullscreen = fullscreen ? Settings::Fullscreen::Yes : Settings::Fullscreen::No;
    }
    Settings::GetInstance().Set(values);
    windowSizeSteadyFrames = 0;
}

void Application::RememberWindowSize()
{
    SDL_Window* hwnd = window.GetHwnd();
    const Uint32 notRestored = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
    if (hwnd == nullptr || (SDL_GetWindowFlags(hwnd) & notRestored) != 0) {
        windowSizeSteadyFrames = 0;
        return;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(hwnd, &windowWidth, &windowHeight);
    if (windowWidth != lastWindowWidth || windowHeight != lastWindowHeight) {
        lastWindowWidth = windowWidth;
        lastWindowHeight = windowHeight;
        windowSizeSteadyFrames = 0;
        return;
    }
    // A drag resizes the window many times a second: the size is kept once it has settled.
    if (++windowSizeSteadyFrames != kWindowSizeSettleFrames) {
        return;
    }
    Settings::Values values = Settings::GetInstance().Get();
    if (values.windowWidth != windowWidth || values.windowHeight != windowHeight) {
        values.windowWidth = windowWidth;
        values.windowHeight = windowHeight;
        Settings::GetInstance().Set(values);
    }
}

void Application::FeedReplayToImGui()
{
    ImGuiIO& io = ImGui::GetIO();
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    RyCursor::GetPosition(x, y);
    SDL_GetWindowPosition(window.GetHwnd(), &windowX, &windowY);
    io.MousePos = ImVec2(static_cast<float>(x - windowX), static_cast<float>(y - windowY));
    for (bool& down : io.MouseDown) {
        down = false;
    }
    io.MouseDown[0] = replayFeeder.Holds(RyReplay::LMB);
    io.MouseDown[1] = replayFeeder.Holds(RyReplay::RMB);
    io.MouseWheel = static_cast<float>(replayFeeder.WheelValue()) / RyReplayFeeder::kWheelDelta;
    io.DeltaTime = 1.0f / 60.0f;
}

RyInputSnapshot Application::TakeInput() const
{
    // During a replay the key table and the cursor hold the script's frame (fed before the
    // frame), the wheel is the script's, and the window counts as focused and active (a
    // headless display may give it no focus at all).
    SDL_Window* hwnd = window.GetHwnd();
    const int wheel = replaying ? replayFeeder.WheelValue() : window.GetMouseWheelValue();
    const bool active = hwnd != nullptr && (replaying || SDL_GetKeyboardFocus() == hwnd);
    return RyInputSnapshot::Take(hwnd, wheel, active);
}

void Application::SaveScreenshot(int frameIndex)
{
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    std::vector<uint8_t> rgba;
    int pictureWidth = 0;
    int pictureHeight = 0;
    if (device.ReadWindowPixels(rgba, pictureWidth, pictureHeight)) {
        // A window is opaque whatever alpha its pixels carry.
        for (size_t i = 3; i < rgba.size(); i += 4) {
            rgba[i] = 255;
        }
        capture.Save(frameIndex, rgba, pictureWidth, pictureHeight);
        return;
    }
    // Without a readable window the back buffer still shows the game (not the overlay).
    if (!device.ReadBackBuffer(rgba)) {
        capture.Fail(frameIndex, "the frame could not be read");
        return;
    }
    capture.Save(frameIndex, rgba, width, height);
}

void Application::Shutdown()
{
    GameMenus::GetInstance().Reset();
    SceneManager::GetInstance().Release();
    if (imguiReady) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imguiReady = false;
    }
    RyShaderHub::GetInstance().Release();
    RyGraphicsDevice::GetInstance().Release();
    RyAudioSystem::GetInstance().Release();
    RyGamepad::GetInstance().Close();
    if (gamepadsReady) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        gamepadsReady = false;
    }
    GameHost::GetInstance().SetWindow(nullptr);
    GameHost::GetInstance().SetDisplayRequest(nullptr);
    GameHost::GetInstance().SetFullscreen(false);
    window.Release();
    if (replaying) {
        replayFeeder.End();
    }
    trace.Close();
}
