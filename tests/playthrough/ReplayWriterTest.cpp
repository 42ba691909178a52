/*
 * Round-trips input frames through ReplayWriter and RyReplay. The writer takes one RyReplayInput
 * per Add, and Text renders the script, optionally headed by a "# " comment line. RyReplay::Parse
 * reads the script back, and At is compared with each added frame. Runs of equal frames collapse
 * into one "first-last" line, and empty frames produce no line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReplayWriter.h"
#include "framework/platform/RyReplay.h"

namespace {

// Keyboard-and-mouse frame; the pad fields keep RyReplayInput's defaults.
RyReplayInput Input(uint32_t held, int mouseX = 0, int mouseY = 0, int wheel = 0)
{
    RyReplayInput input;
    input.held = held;
    input.mouseX = mouseX;
    input.mouseY = mouseY;
    input.wheel = wheel;
    return input;
}

// Gamepad frame with both sticks; the key and mouse fields keep the defaults.
RyReplayInput Pad(uint32_t padHeld, float lx, float ly, float rx, float ry)
{
    RyReplayInput input;
    input.padHeld = padHeld;
    input.leftStickX = lx;
    input.leftStickY = ly;
    input.rightStickX = rx;
    input.rightStickY = ry;
    return input;
}

}  // namespace

// What the autopilot records must replay frame for frame: every frame read back from the
// written script is the frame that was added, including the empty ones between runs.
TEST(ReplayWriter, ScriptReadsBackEveryFrameExactly)
{
    // Mixes key and pad flags, negative mouse moves, wheel steps both ways, and a stick value with
    // many digits. The script must keep that value exactly for == to hold.
    const std::vector<RyReplayInput> frames = {
        Input(0),
        Input(RyReplay::LMB),
        Input(RyReplay::LMB),
        Input(0),
        Input(RyReplay::W | RyReplay::D, 12, -3),
        Input(RyReplay::W | RyReplay::D, 12, -3),
        Input(RyReplay::W | RyReplay::D, 12, -4),
        Input(RyReplay::Space | RyReplay::RMB | RyReplay::S | RyReplay::A, 0, 0, -1),
        Input(0, -80, 80, 1),
        Input(RyReplay::C | RyReplay::Escape | RyReplay::R),
        Input(RyReplay::P | RyReplay::O | RyReplay::F11 | RyReplay::Enter | RyReplay::Up | RyReplay::Down |
              RyReplay::Left | RyReplay::Right),
        Pad(RyReplay::PadA | RyReplay::PadRT, 0.3f, -1.0f, 0.0f, 0.0f),
        Pad(RyReplay::PadLB | RyReplay::PadStart | RyReplay::PadBack, 0.0f, 0.0f, -0.123456789f, 1.0f),
        Pad(RyReplay::PadB | RyReplay::PadX | RyReplay::PadY | RyReplay::PadRB | RyReplay::PadLT, 0.0f, 0.0f, 0.0f,
            0.0f),
        Input(0),
        Input(0),
    };
    ReplayWriter writer;
    for (const RyReplayInput& frame : frames) {
        writer.Add(frame);
    }
    ASSERT_EQ(writer.FrameCount(), static_cast<int>(frames.size()));

    RyReplay replay;
    std::string error;
    ASSERT_TRUE(replay.Parse(writer.Text("a comment line"), error)) << error << "\n" << writer.Text();
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(replay.At(static_cast<int>(i)) == frames[i]) << "frame " << i << "\n" << writer.Text();
    }
    // Frames 14 and 15 are empty, so the last frame that needs a line is 13.
    EXPECT_EQ(replay.LastFrame(), 13) << "trailing empty frames need no line";
}

// Equal neighbours share one line, so a long run stays a short script.
TEST(ReplayWriter, EqualConsecutiveFramesBecomeOneRange)
{
    ReplayWriter writer;
    for (int i = 0; i < 300; ++i) {
        writer.Add(i < 100 ? Input(0) : Input(RyReplay::W, 4, 0));
    }
    writer.Add(Input(RyReplay::LMB));
    // Frames 0 to 99 are empty and leave no line, 100 to 299 share one range line, and frame 300
    // gets a single-number line.
    EXPECT_EQ(writer.Text(), "100-299 W mouse:4,0\n300 LMB\n");
    // Text's argument becomes the first line, prefixed with "# ".
    EXPECT_EQ(writer.Text("seed 3"), "# seed 3\n100-299 W mouse:4,0\n300 LMB\n");
}
