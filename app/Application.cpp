// The program's run: the start-up in its fixed order (window, graphics device, shaders,
// audio, editor overlay), the paced main loop feeding the game one input snapshot a frame,
// scripted runs (replay, trace, screenshots) and the shut-down.
#include "app/Application.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/audio/RyAudioSystem.h"
#include "framework/gpu/RyGpuDevice.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/platform/RyMessageBox.h"
#include "framework/platform/RyRandom.h"
#include "framework/platform/RySystemClock.h"
#include "game/core/GameHost.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"

namespace {
// Japanese glyphs for the editor, merged into the default font when the font is installed.
const char* const kJapaneseFontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr float kJapaneseFontSize = 13.0f;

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

bool Application::AskFullscreen(GameWindow& gameWindow)
{
    return RyMessageBox::AskYesNo(gameWindow.GetHwnd(), "確認", "フルスクリーンにしますか？");
}

bool Application::Init(int clientWidth, int clientHeight)
{
    width = clientWidth;
    height = clientHeight;

    // 1. The window (its pixel format must suit the GL context created in step 3).
    RyGpuDevice::PrepareWindowAttributes();
    if (!window.Create(clientWidth, clientHeight, "Corvane", "Window")) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        RyMessageBox::ShowError(nullptr, "エラー", "ウィンドウ作成に失敗");
        return false;
    }

    // The game sits below the application: it is handed the window, each frame's input (see
    // RunFrame) and a way to end the loop through its host.
    GameHost& host = GameHost::GetInstance();
    host.SetWindow(window.GetHwnd());
    host.SetEndRequest([this] { endFlag = true; });
    window.SetScriptedInput(replaying);

    // 2. Full screen only on a clear Yes.
    const bool fullscreen = AskFullscreen(window);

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

    // 5. Every shader, the shared constant blocks and states. The shaders take the pictures
    // they use from the game's texture cache, as the game's models do.
    RyShaderHub::GetInstance().Init(ResourceFactory::GetInstance().TextureLookup());

    // 6. Without sound hardware this fails and the game runs silently.
    RyAudioSystem::GetInstance().Init();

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
    // A replay ignores the real mouse: the editor windows do not see it either (the desktop
    // pointer would otherwise still reach them through the back end's own polling).
    if (replaying) {
        io.ConfigFlags |= ImGuiConfigFlags_NoMouse;
    }

    io.Fonts->AddFontDefault();
    if (FileExists(kJapaneseFontPath)) {
        ImFontConfig config;
        config.MergeMode = true;
        io.Fonts->AddFontFromFileTTF(kJapaneseFontPath, kJapaneseFontSize, &config, io.Fonts->GetGlyphRangesJapanese());
    }
    imguiReady = true;
}

void Application::GameLoop()
{
    exitCode = 0;
    framesRun = 0;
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
    scene.Init();
    scene.GetPasses().SetQuality(options.quality);
    if (options.editor) {
        scene.SetDebugMode(true);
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

    if (imguiReady) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        GameHost::GetInstance().SetEditorFrameOpen(true);
    }
    // The editor windows are built before the update, so they show the previous frame.
    SceneManager& scene = SceneManager::GetInstance();
    scene.ImGuiUpdate();

    // Nothing the update reads comes from the draw, so a long scripted run may leave out the
    // pictures nobody looks at (under software rendering a frame's draw costs far more than
    // its update).
    const bool drawn = !options.noDraw || capture.Wants(frameIndex);
    if (drawn) {
        device.ClearFrame();
    }

    // The game reads the frame's input from its host, all of it taken at this one moment.
    // Escape empties the scene in the update and ends the game after this frame has been
    // drawn and presented. The update leaves the frame's view in the camera block, so a frame
    // that is not drawn needs nothing more.
    GameHost::GetInstance().SetInput(TakeInput());
    scene.Update();
    if (!drawn) {
        if (imguiReady) {
            GameHost::GetInstance().SetEditorFrameOpen(false);
            ImGui::EndFrame();
        }
        trace.Write(frameIndex);
        return;
    }
    scene.Draw();

    if (imguiReady) {
        GameHost::GetInstance().SetEditorFrameOpen(false);
        ImGui::Render();
    }
    device.PresentBegin();
    if (imguiReady) {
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
    GameHost::GetInstance().SetWindow(nullptr);
    window.Release();
    if (replaying) {
        replayFeeder.End();
    }
    trace.Close();
}
