#pragma once

#include <functional>
#include <utility>

#include "app/CommandLineOptions.h"
#include "app/FrameCapture.h"
#include "app/FramePacer.h"
#include "app/GameWindow.h"
#include "framework/platform/RyInputSnapshot.h"
#include "framework/platform/RyReplay.h"
#include "framework/platform/RyReplayFeeder.h"
#include "game/process/FrameTrace.h"

// Starts every subsystem in a fixed order, runs the fixed-rate main loop and tears
// everything down again. Any part of the game may end the loop with SetEndFlag(true); the
// frame in progress is still finished.
class Application {
public:
    static Application& GetInstance();

    // The command line; call before GameLoop. --windowed / --fullscreen answer the start-up
    // question here.
    void SetOptions(const CommandLineOptions& options);
    // Reads the --replay script and creates the --trace file, both before the first frame.
    // False with a message (naming the script's bad line) when either fails.
    bool PrepareScriptedRun(std::string& error);
    // A replay drives the game: its input replaces the keyboard and mouse, and the window
    // counts as active.
    bool IsReplaying() const { return replaying; }
    // A program that plays the game itself gives each frame's input here instead of a
    // script: called once per frame, before the frame's update, with the frame's index. The
    // input goes through the same feeder as a script's, so recording what it returns gives
    // a script that replays the run exactly. Set before PrepareScriptedRun; it wins over
    // --replay.
    using FrameInputSource = std::function<RyReplayInput(int frameIndex)>;
    void SetFrameInputSource(FrameInputSource source) { frameInputSource = std::move(source); }

    // Creates the window and every subsystem. False (after the message box) when the window
    // or the graphics device cannot be created; nothing is cleaned up then.
    bool Init(int width, int height);
    // Start-up at 1280 x 720, the scene start, the loop until the end flag is set or the
    // window is closed, and the shut-down.
    void GameLoop();
    // The process's exit status after GameLoop: 0, or 1 when start-up failed or a requested
    // screenshot was not saved.
    int ExitCode() const { return exitCode; }
    // Frames completed by the last GameLoop.
    int FramesRun() const { return framesRun; }

    // The start-up question. True only when the player answers Yes.
    static bool AskFullscreen(GameWindow& window);

    GameWindow& GetWindow() { return window; }
    int GetMeasuredFps() const { return measuredFps; }
    int GetFpsLimit() const { return fpsLimit; }
    bool GetEndFlag() const { return endFlag; }
    void SetEndFlag(bool value) { endFlag = value; }

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    Application() = default;

    // The player's settings from the folder the command line, the environment or the
    // desktop's rules name (Settings::ChooseFolder).
    void LoadSettings();
    void InitImGui();
    // During a replay the editor windows see the script's cursor, buttons and wheel, and a
    // frame's time is a sixtieth of a second, so that what they do is the same every run.
    void FeedReplayToImGui();
    void RunFrame(int frameIndex);
    // The frame's input for the game, from the window or from the replay.
    RyInputSnapshot TakeInput() const;
    // Full screen, or a window of the size; kept in the settings.
    void SetDisplay(bool fullscreen, int windowWidth, int windowHeight);
    // Keeps the size the player gave the window (not maximised, not full screen) in the
    // settings once it has stayed the same for a while.
    void RememberWindowSize();
    void SaveScreenshot(int frameIndex);
    void Shutdown();

    GameWindow window;
    int measuredFps = 0;
    int fpsLimit = 60;
    bool endFlag = false;

    CommandLineOptions options;
    FramePacer pacer;
    FrameCapture capture;
    // The frame's size (the window is scaled to it when presented).
    int width = 0;
    int height = 0;
    static constexpr int kWindowSizeSettleFrames = 30;
    int lastWindowWidth = 0;
    int lastWindowHeight = 0;
    int windowSizeSteadyFrames = 0;
    // False when the editor overlay could not start; the game then runs without it.
    bool imguiReady = false;
    // SDL's game-controller subsystem started (it is stopped again at shut-down).
    bool gamepadsReady = false;
    int exitCode = 0;
    int framesRun = 0;
    RyReplay replay;
    RyReplayFeeder replayFeeder;
    bool replaying = false;
    FrameInputSource frameInputSource;
    FrameTrace trace;
};
