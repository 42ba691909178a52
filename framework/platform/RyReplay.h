#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a replay script gives one frame: the inputs held during it, the cursor movement and
// the wheel notches of that frame.
struct RyReplayInput {
    uint32_t held = 0;  // RyReplay::Button bits
    int mouseX = 0;     // pixels, right is positive
    int mouseY = 0;     // pixels, down is positive
    int wheel = 0;      // notches, forward is positive

    bool Holds(uint32_t button) const { return (held & button) != 0; }
};

// A scripted run's input, read from a small text file:
//
//   # comment (from # to the end of the line)
//   FIRST[-LAST] TOKEN...
//
// FIRST and LAST are 0-based frame numbers (the range is inclusive). The tokens W A S D
// Space C R Escape LMB RMB hold that key or button during those frames; mouse:DX,DY moves the
// cursor by DX, DY pixels and wheel:N turns the wheel N notches in each of those frames.
// Frames no line names have nothing held. Lines naming the same frame add up: held inputs
// combine, movements and notches are summed (each sum is held within the limits below).
class RyReplay {
public:
    enum Button : uint32_t {
        W = 1u << 0,
        A = 1u << 1,
        S = 1u << 2,
        D = 1u << 3,
        Space = 1u << 4,
        C = 1u << 5,
        Escape = 1u << 6,
        LMB = 1u << 7,
        RMB = 1u << 8,
        R = 1u << 9,
    };

    // The largest movement and notch counts a token may give in one frame.
    static constexpr int kMaxMouseMove = 100000;
    static constexpr int kMaxWheelNotches = 1000;

    // Replaces the script with the text's. On a malformed line returns false with a message
    // naming the line (its number, 1-based, and its text) and leaves the script empty.
    bool Parse(const std::string& text, std::string& error);
    // Parse of the file's contents; the message also names the file. A file that cannot be
    // read is an error as well.
    bool Load(const std::string& path, std::string& error);

    // The input of a frame; nothing for frames before 0 or past the script.
    RyReplayInput At(int frame) const;
    // The last frame any line names, -1 for an empty script.
    int LastFrame() const;
    bool Empty() const { return lines.empty(); }

    // The token's button (0 when the word names none) and the button's virtual-key code.
    static uint32_t ButtonFromToken(const std::string& token);
    static int VirtualKey(uint32_t button);

private:
    struct Line {
        int first = 0;
        int last = 0;
        RyReplayInput input;
    };
    std::vector<Line> lines;
};
