// Replay scripts: parsing frames, ranges and comments into held inputs (and naming bad
// lines), loading script files, feeding keys, cursor and wheel to where the game reads
// them, the command line of a scripted run, and the desktop's input kept out meanwhile.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>

#include "framework/platform/RyCursor.h"
#include "framework/platform/RyGamepad.h"
#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyKeyState.h"
#include "framework/platform/RyReplay.h"
#include "framework/platform/RyReplayFeeder.h"
#include "framework/platform/RyScriptedCursor.h"

namespace {

// Reports the parser's message when a script that should parse fails, and returns the replay
// either way so the caller's checks still run.
RyReplay Parsed(const std::string& text)
{
    RyReplay replay;
    std::string error;
    EXPECT_TRUE(replay.Parse(text, error)) << error;
    return replay;
}

}  // namespace

TEST(ReplayParse, SingleFramesRangesAndCommentsGiveTheHeldInputs)
{
    // Covers a full-line comment, a blank line, a single frame, a range with a trailing comment,
    // tab separators with a CRLF ending, a range whose ends are equal, and one line holding many
    // tokens.
    const RyReplay replay = Parsed("# a script\n"
                                   "\n"
                                   "0 LMB\n"
                                   "3-5 W Space   # jump while walking\n"
                                   "\t7\tD\tC\r\n"
                                   "9-9 RMB A S Escape\n"
                                   "11 F1 Ctrl Z Y F R\n");
    EXPECT_EQ(replay.At(0).held, RyReplay::LMB);
    EXPECT_EQ(replay.At(1).held, 0u) << "frames no line names hold nothing";
    EXPECT_EQ(replay.At(2).held, 0u);
    for (int frame = 3; frame <= 5; ++frame) {
        EXPECT_EQ(replay.At(frame).held, RyReplay::W | RyReplay::Space) << frame;
    }
    EXPECT_EQ(replay.At(6).held, 0u);
    EXPECT_EQ(replay.At(7).held, RyReplay::D | RyReplay::C);
    EXPECT_EQ(replay.At(9).held, RyReplay::RMB | RyReplay::A | RyReplay::S | RyReplay::Escape);
    EXPECT_EQ(replay.At(10).held, 0u);
    EXPECT_EQ(replay.At(11).held,
              RyReplay::F1 | RyReplay::Ctrl | RyReplay::Z | RyReplay::Y | RyReplay::F | RyReplay::R);
    // A negative frame reads as holding nothing, like any frame no line names. LastFrame is the
    // highest frame any line names, here 11.
    EXPECT_EQ(replay.At(-1).held, 0u);
    EXPECT_EQ(replay.LastFrame(), 11);
}

TEST(ReplayParse, MouseAndWheelApplyInEveryFrameOfTheRangeAndOverlapsAddUp)
{
    // Movement is repeated in every frame of a range, not spread over it. Frame 4 lies in both
    // ranges, so mouseX is 10 + (-1) = 9 and mouseY is -3 + 2 = -1. The wheel at frame 6 is 1 +
    // (-3) = -2. Frame 7 is past every line, so everything reads zero.
    const RyReplay replay = Parsed("2-4 mouse:10,-3\n"
                                   "4-6 mouse:-1,+2 wheel:1 W\n"
                                   "6 wheel:-3\n");
    EXPECT_EQ(replay.At(1).mouseX, 0);
    EXPECT_EQ(replay.At(2).mouseX, 10);
    EXPECT_EQ(replay.At(2).mouseY, -3);
    EXPECT_EQ(replay.At(3).mouseX, 10);
    EXPECT_EQ(replay.At(4).mouseX, 9);
    EXPECT_EQ(replay.At(4).mouseY, -1);
    EXPECT_EQ(replay.At(4).wheel, 1);
    EXPECT_EQ(replay.At(4).held, RyReplay::W);
    EXPECT_EQ(replay.At(5).wheel, 1);
    EXPECT_EQ(replay.At(6).wheel, -2);
    EXPECT_EQ(replay.At(7).wheel, 0);
    EXPECT_EQ(replay.At(7).mouseX, 0);
}

TEST(ReplayParse, MenuKeysPadButtonsAndSticks)
{
    struct Case {
        const char* token;
        uint32_t held;
        uint32_t padHeld;
    };
    // Each token sets exactly one bit. Keyboard and menu tokens land in held, and pad: tokens in
    // padHeld, never both.
    const Case cases[] = {
        {"P", RyReplay::P, 0},
        {"O", RyReplay::O, 0},
        {"F11", RyReplay::F11, 0},
        {"Enter", RyReplay::Enter, 0},
        {"Up", RyReplay::Up, 0},
        {"Down", RyReplay::Down, 0},
        {"Left", RyReplay::Left, 0},
        {"Right", RyReplay::Right, 0},
        {"pad:A", 0, RyReplay::PadA},
        {"pad:B", 0, RyReplay::PadB},
        {"pad:X", 0, RyReplay::PadX},
        {"pad:Y", 0, RyReplay::PadY},
        {"pad:LB", 0, RyReplay::PadLB},
        {"pad:RB", 0, RyReplay::PadRB},
        {"pad:LT", 0, RyReplay::PadLT},
        {"pad:RT", 0, RyReplay::PadRT},
        {"pad:Start", 0, RyReplay::PadStart},
        {"pad:Back", 0, RyReplay::PadBack},
    };
    for (const Case& c : cases) {
        const RyReplay replay = Parsed(std::string("4 ") + c.token + "\n");
        EXPECT_EQ(replay.At(4).held, c.held) << c.token;
        EXPECT_EQ(replay.At(4).padHeld, c.padHeld) << c.token;
    }

    // Stick positions hold for the range; overlapping lines add up on the stick's travel.
    const RyReplay replay = Parsed("2-4 lstick:0.5,-1 rstick:+.25,0\n"
                                   "4 lstick:0.75,-0.5 rstick:-1,1\n");
    EXPECT_EQ(replay.At(1).leftStickX, 0.0f);
    EXPECT_EQ(replay.At(2).leftStickX, 0.5f);
    EXPECT_EQ(replay.At(2).leftStickY, -1.0f);
    EXPECT_EQ(replay.At(3).rightStickX, 0.25f);
    EXPECT_EQ(replay.At(4).leftStickX, 1.0f) << "0.5 + 0.75 stops at the edge";
    EXPECT_EQ(replay.At(4).leftStickY, -1.0f);
    EXPECT_EQ(replay.At(4).rightStickX, -0.75f);
    EXPECT_EQ(replay.At(4).rightStickY, 1.0f);
    EXPECT_EQ(replay.At(5).leftStickY, 0.0f) << "past the range the stick is at rest";
}

TEST(ReplayParse, EmptyScriptsHoldNothing)
{
    // Empty text, blank lines only, and comments only (including an indented one) all give an
    // empty replay whose LastFrame is -1.
    for (const char* text : {"", "\n\n", "# only a comment\n   # another\n"}) {
        const RyReplay replay = Parsed(text);
        EXPECT_TRUE(replay.Empty()) << text;
        EXPECT_EQ(replay.LastFrame(), -1);
        EXPECT_EQ(replay.At(0).held, 0u);
    }
}

TEST(ReplayParse, LargeRangesAndSumsStayWithinTheirLimits)
{
    // A range running to 2147483647 parses and reads back without overflow. On frame 5 the two
    // lines add up to 200000 and 2000, and these sums are clamped to kMaxMouseMove and
    // kMaxWheelNotches. A single value of 100000 for the mouse or 1000 for the wheel is accepted
    // on its own.
    const RyReplay replay = Parsed("0-2147483647 mouse:100000,-100000 wheel:1000\n"
                                   "5 mouse:100000,-100000 wheel:1000\n");
    EXPECT_EQ(replay.At(2147483647).mouseX, 100000);
    EXPECT_EQ(replay.At(5).mouseX, RyReplay::kMaxMouseMove);
    EXPECT_EQ(replay.At(5).mouseY, -RyReplay::kMaxMouseMove);
    EXPECT_EQ(replay.At(5).wheel, RyReplay::kMaxWheelNotches);
    EXPECT_EQ(replay.LastFrame(), 2147483647);
}

TEST(ReplayParse, MalformedLinesAreNamedByNumberAndText)
{
    struct Case {
        const char* text;
        const char* line;    // what the message must name
        const char* reason;  // and a word of its reason
    };
    const Case cases[] = {
        {"0 LMB\nfoo W\n", "line 2 (\"foo W\")", "frame number"},
        {"0 LMB\n\n# c\n5 Jump\n", "line 4 (\"5 Jump\")", "unknown token \"Jump\""},
        {"w 1\n", "line 1", "frame number"},
        {"-1 W\n", "line 1", "frame number"},
        {"+3 W\n", "line 1", "frame number"},
        {"5-3 W\n", "line 1 (\"5-3 W\")", "ends before it starts"},
        {"3- W\n", "line 1", "frame number"},
        {"1-2-3 W\n", "line 1", "frame number"},
        {"2147483648 W\n", "line 1", "frame number"},
        {"7\n", "line 1 (\"7\")", "no input"},
        {"7 # W\n", "line 1", "no input"},
        {"1 w\n", "line 1", "unknown token \"w\""},
        {"1 lmb\n", "line 1", "unknown token"},
        {"1 mouse:3\n", "line 1", "mouse:DX,DY"},
        {"1 mouse:3,\n", "line 1", "mouse:DX,DY"},
        {"1 mouse:,3\n", "line 1", "mouse:DX,DY"},
        {"1 mouse:1.5,2\n", "line 1", "mouse:DX,DY"},
        {"1 mouse:100001,0\n", "line 1", "mouse:DX,DY"},
        {"1 mouse: 3,4\n", "line 1", "mouse:DX,DY"},
        {"1 wheel:\n", "line 1", "wheel:N"},
        {"1 wheel:x\n", "line 1", "wheel:N"},
        {"1 wheel:1001\n", "line 1", "wheel:N"},
        {"1 wheel:99999999999999999999\n", "line 1", "wheel:N"},
        {"0 W\r\n1 W\r\n2 Q\r\n", "line 3 (\"2 Q\")", "unknown token"},
        {"1 pad:Z\n", "line 1", "unknown token \"pad:Z\""},
        {"1 pad:a\n", "line 1", "unknown token"},
        {"1 enter\n", "line 1", "unknown token"},
        {"1 lstick:0.5\n", "line 1", "lstick:X,Y"},
        {"1 lstick:1.5,0\n", "line 1", "lstick:X,Y"},
        {"1 rstick:0,-1.01\n", "line 1", "rstick:X,Y"},
        {"1 rstick:1e0,0\n", "line 1", "rstick:X,Y"},
        {"1 rstick:nan,0\n", "line 1", "rstick:X,Y"},
        {"1 lstick:.,0\n", "line 1", "lstick:X,Y"},
        {"1 lstick:0..5,0\n", "line 1", "lstick:X,Y"},
        {"1 lstick:,\n", "line 1", "lstick:X,Y"},
    };
    for (const Case& c : cases) {
        RyReplay replay;
        std::string error;
        EXPECT_FALSE(replay.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
        // A rejected script leaves nothing behind, even frames from the lines before the bad one.
        EXPECT_TRUE(replay.Empty()) << "nothing of a rejected script is kept";
    }
}

TEST(ReplayLoad, NamesTheFileAndRejectsMissingOnes)
{
    const std::string path = testing::TempDir() + "corvane-replay-test.txt";
    {
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("0-1 LMB\n2 Bad\n", file);
        std::fclose(file);
    }
    RyReplay replay;
    std::string error;
    EXPECT_FALSE(replay.Load(path, error));
    // The load error names both the file path and the bad line inside it.
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;

    {
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("0-1 LMB\n", file);
        std::fclose(file);
    }
    EXPECT_TRUE(replay.Load(path, error)) << error;
    EXPECT_EQ(replay.At(1).held, RyReplay::LMB);
    std::remove(path.c_str());

    // The file has just been removed, so the load fails as unreadable. It also clears the replay
    // that the earlier successful load had filled.
    EXPECT_FALSE(replay.Load(path, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    EXPECT_TRUE(replay.Empty());
}

TEST(ReplayFeed, HeldInputsReadAsTheKeyTableWouldGiveThem)
{
    RyReplayFeeder feeder;
    // Begin is given no window here. The key table still takes the script's keys.
    feeder.Begin(nullptr);
    RyReplayInput input;

    // Frame 1: W and LMB go down.
    input.held = RyReplay::W | RyReplay::LMB;
    feeder.Feed(input);
    // On the first frame a key is held, it reads as both down and newly pressed. Keys the script
    // does not hold read 0.
    EXPECT_EQ(RyGetAsyncKeyState('W'), RyKey::DownBit | RyKey::PressedBit);
    EXPECT_EQ(RyGetAsyncKeyState(RyKey::LButton), RyKey::DownBit | RyKey::PressedBit);
    EXPECT_EQ(RyGetAsyncKeyState('S'), 0);

    // Frame 2: still held, no new press; a real key pressed meanwhile is dropped.
    SDL_Event real{};
    real.type = SDL_KEYDOWN;
    real.key.keysym.scancode = SDL_SCANCODE_D;
    // A desktop key event arriving during the replay is dropped, so D stays at 0 on the next fed
    // frame.
    RyKeyState::GetInstance().HandleEvent(real);
    feeder.Feed(input);
    EXPECT_EQ(RyGetAsyncKeyState('W'), RyKey::DownBit);
    EXPECT_EQ(RyGetAsyncKeyState(RyKey::LButton), RyKey::DownBit);
    EXPECT_EQ(RyGetAsyncKeyState('D'), 0) << "real input is ignored during a replay";

    // Frame 3: released; every other token maps to its own key.
    input.held = RyReplay::A | RyReplay::S | RyReplay::D | RyReplay::Space | RyReplay::C | RyReplay::Escape |
                 RyReplay::RMB | RyReplay::F1 | RyReplay::Ctrl | RyReplay::Z | RyReplay::Y | RyReplay::F | RyReplay::R;
    // Keys left out of this frame read 0 at once. Each newly held token reads as pressed, with RMB
    // going to RButton and Ctrl to Control.
    feeder.Feed(input);
    EXPECT_EQ(RyGetAsyncKeyState('W'), 0);
    EXPECT_EQ(RyGetAsyncKeyState(RyKey::LButton), 0);
    for (int key : {int('A'), int('S'), int('D'), RyKey::Space, int('C'), RyKey::Escape, RyKey::RButton, RyKey::F1,
                    RyKey::Control, int('Z'), int('Y'), int('F'), int('R')}) {
        EXPECT_EQ(RyGetAsyncKeyState(key), RyKey::DownBit | RyKey::PressedBit) << key;
    }

    feeder.End();
    // After End the key table no longer shows the script's keys: A reads 0.
    EXPECT_EQ(RyGetAsyncKeyState('A'), 0);
}

TEST(ReplayFeed, MenuKeysReachTheKeyTableAndPadTokensThePad)
{
    RyReplayFeeder feeder;
    feeder.Begin(nullptr);
    RyGamepad& pad = RyGamepad::GetInstance();
    // Begin also gives the game a scripted pad, which reports itself as connected.
    EXPECT_TRUE(pad.IsConnected()) << "the script's pad";

    RyReplayInput input;
    input.held = RyReplay::P | RyReplay::O | RyReplay::F11 | RyReplay::Enter | RyReplay::Up | RyReplay::Down |
                 RyReplay::Left | RyReplay::Right;
    input.padHeld = RyReplay::PadA | RyReplay::PadRT | RyReplay::PadStart;
    input.leftStickX = -1.0f;
    input.rightStickY = 0.5f;
    feeder.Feed(input);
    for (int key :
         {int('P'), int('O'), RyKey::F1 + 10, RyKey::Return, RyKey::Up, RyKey::Down, RyKey::Left, RyKey::Right}) {
        EXPECT_EQ(RyGetAsyncKeyState(key), RyKey::DownBit | RyKey::PressedBit) << key;
    }
    EXPECT_EQ(pad.QueryButton(RyPad::A), RyKey::DownBit | RyKey::PressedBit);
    EXPECT_EQ(pad.QueryButton(RyPad::Start), RyKey::DownBit | RyKey::PressedBit);
    EXPECT_EQ(pad.QueryButton(RyPad::B), 0);
    // A held trigger token reads as full travel on its axis, 1.0. The trigger not held reads 0.
    EXPECT_EQ(pad.Axis(RyPad::RightTrigger), 1.0f);
    EXPECT_EQ(pad.Axis(RyPad::LeftTrigger), 0.0f);
    EXPECT_EQ(pad.Axis(RyPad::LeftX), -1.0f);
    // The right stick is compared with a tolerance rather than exactly.
    EXPECT_NEAR(pad.Axis(RyPad::RightY), 0.5f, 1e-4f);

    // Held on: no second press. Then let go: the pad reads at rest.
    feeder.Feed(input);
    EXPECT_EQ(pad.QueryButton(RyPad::A), RyKey::DownBit);
    feeder.Feed(RyReplayInput());
    EXPECT_EQ(pad.QueryButton(RyPad::A), 0);
    EXPECT_EQ(pad.Axis(RyPad::RightTrigger), 0.0f);
    EXPECT_EQ(pad.Axis(RyPad::LeftX), 0.0f);

    feeder.End();
    EXPECT_FALSE(pad.IsScripted());
}

TEST(ReplayFeed, TheCursorAndWheelAreTheScriptsWhileItRuns)
{
    RyReplayFeeder feeder;
    feeder.Begin(nullptr);
    // Begin takes over the cursor, so it reads the script's position from here on.
    ASSERT_TRUE(RyScriptedCursor::IsActive());
    int startX = 0;
    int startY = 0;
    RyCursor::GetPosition(startX, startY);

    RyReplayInput input;
    input.mouseX = 10;
    input.mouseY = -4;
    input.wheel = -2;
    feeder.Feed(input);
    int x = 0;
    int y = 0;
    RyCursor::GetPosition(x, y);
    EXPECT_EQ(x - startX, 10);
    EXPECT_EQ(y - startY, -4);
    // The wheel reads 120 per notch, so -2 notches give -240. The value covers only the frame just
    // fed: an empty frame brings it back to 0, while the cursor stays where it was moved.
    EXPECT_EQ(feeder.WheelValue(), -240);

    feeder.Feed(RyReplayInput());
    RyCursor::GetPosition(x, y);
    EXPECT_EQ(x - startX, 10) << "a frame without movement leaves the cursor where it is";
    EXPECT_EQ(feeder.WheelValue(), 0);

    feeder.End();
    EXPECT_FALSE(RyScriptedCursor::IsActive());
}

#include "app/CommandLineOptions.h"

TEST(ScriptedRunCommandLine, ReadsReplayTraceAndEditor)
{
    const char* argv[] = {"corvane", "--replay", "in.txt", "--trace", "out.jsonl", "--editor"};
    CommandLineOptions options;
    std::string error;
    // The count of 6 must match the argv array. Both --replay and --trace take the next argument
    // as their value, while --editor takes none.
    ASSERT_TRUE(CommandLineOptions::Parse(6, argv, options, error)) << error;
    EXPECT_EQ(options.replayPath, "in.txt");
    EXPECT_EQ(options.tracePath, "out.jsonl");
    EXPECT_TRUE(options.editor);

    const char* none[] = {"corvane"};
    // The same options object is reused. A bare command line resets the replay, trace and editor
    // fields rather than leaving the earlier values in place.
    ASSERT_TRUE(CommandLineOptions::Parse(1, none, options, error));
    EXPECT_TRUE(options.replayPath.empty());
    EXPECT_TRUE(options.tracePath.empty());
    EXPECT_FALSE(options.editor);

    const char* missing[] = {"corvane", "--trace"};
    // A value-taking flag at the end of the line fails, and the error names that flag.
    EXPECT_FALSE(CommandLineOptions::Parse(2, missing, options, error));
    EXPECT_NE(error.find("--trace"), std::string::npos) << error;
}

#include "app/GameWindow.h"

// While a replay runs, the desktop's keys, buttons and wheel reach neither the key table
// nor the window's wheel value; other events (closing) still work.
TEST(ScriptedRunWindow, DesktopInputIsDroppedWhileScripted)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    GameWindow window;
    ASSERT_TRUE(window.Create(1280, 720, "Corvane", "Window")) << SDL_GetError();
    // The key table is cleared so that a W held from an earlier test cannot pass the first check.
    RyKeyState::GetInstance().Reset();

    // Queues one W key-down and one wheel notch up in SDL's event queue, for ProcessMessage to
    // handle.
    auto pushInput = [] {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = SDL_SCANCODE_W;
        SDL_PushEvent(&key);
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = 1;
        SDL_PushEvent(&wheel);
    };

    window.SetScriptedInput(true);
    pushInput();
    window.ProcessMessage();
    EXPECT_EQ(RyGetAsyncKeyState('W'), 0);
    EXPECT_EQ(window.GetMouseWheelValue(), 0);

    window.SetScriptedInput(false);
    pushInput();
    window.ProcessMessage();
    EXPECT_NE(RyGetAsyncKeyState('W'), 0) << "without a script the same events count";
    // One notch from the desktop wheel reads as 120, the same scale the replay feeder uses.
    EXPECT_EQ(window.GetMouseWheelValue(), 120);

    window.SetScriptedInput(true);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // The close event carries this window's ID, so the window handles it as its own and lets go of
    // its handle even while input is scripted.
    close.window.windowID = SDL_GetWindowID(window.GetHwnd());
    SDL_PushEvent(&close);
    window.ProcessMessage();
    EXPECT_EQ(window.GetHwnd(), nullptr) << "closing the window still ends the game";

    window.Release();
    // Clears the W that the unscripted pass left down in the key table, so it does not reach later
    // tests.
    RyKeyState::GetInstance().Reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
