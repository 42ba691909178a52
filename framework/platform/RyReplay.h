#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a replay script gives one frame: the keys and buttons held during it, the pad's
// buttons and sticks, the cursor movement and the wheel notches of that frame.
struct RyReplayInput {
    uint32_t held = 0;     // RyReplay::Button bits
    uint32_t padHeld = 0;  // RyReplay::PadButton bits
    int mouseX = 0;        // pixels, right is positive
    int mouseY = 0;        // pixels, down is positive
    int wheel = 0;         // notches, forward is positive
    // The pad's sticks, -1..1: x right, y down (up is -1, as the pad reports it).
    float leftStickX = 0.0f;
    float leftStickY = 0.0f;
    float rightStickX = 0.0f;
    float rightStickY = 0.0f;

    bool Holds(uint32_t button) const { return (held & button) != 0; }
    bool HoldsPad(uint32_t button) const { return (padHeld & button) != 0; }
    bool operator==(const RyReplayInput& other) const;
    bool operator!=(const RyReplayInput& other) const { return !(*this == other); }
};

// A scripted run's input, read from a small text file:
//
//   # comment (from # to the end of the line)
//   FIRST[-LAST] TOKEN...
//
// FIRST and LAST are 0-based frame numbers (the range is inclusive). The key tokens (W A S
// D Space C Escape P O F11 Enter Up Down Left Right, the editor's F1 Ctrl Z Y F,
// Ctrl being the left control key, and R, retry after a lost stage) and the mouse buttons LMB RMB are held
// during those frames, and so are the pad's buttons pad:A pad:B pad:X pad:Y pad:LB pad:RB
// pad:LT pad:RT pad:Start pad:Back (a trigger token pulls the trigger fully); lstick:X,Y and
// rstick:X,Y hold a stick at X, Y (-1..1, up is -1); mouse:DX,DY moves the cursor by DX, DY
// pixels and wheel:N turns the wheel N notches in each of those frames. Frames no line names
// have nothing held and the sticks at rest. Lines naming the same frame add up: held inputs
// combine, stick positions, movements and notches are summed (each sum is held within the
// limits below).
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
        P = 1u << 9,
        O = 1u << 10,
        F11 = 1u << 11,
        Enter = 1u << 12,
        Up = 1u << 13,
        Down = 1u << 14,
        Left = 1u << 15,
        Right = 1u << 16,
        F1 = 1u << 17,
        Ctrl = 1u << 18,
        Z = 1u << 19,
        Y = 1u << 20,
        F = 1u << 21,
        R = 1u << 22,
    };
    enum PadButton : uint32_t {
        PadA = 1u << 0,
        PadB = 1u << 1,
        PadX = 1u << 2,
        PadY = 1u << 3,
        PadLB = 1u << 4,
        PadRB = 1u << 5,
        PadLT = 1u << 6,
        PadRT = 1u << 7,
        PadStart = 1u << 8,
        PadBack = 1u << 9,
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

    // The token's button (0 when the word names none), the button's key (SDL scancode, 0 for
    // the mouse buttons) and its virtual-key code.
    static uint32_t ButtonFromToken(const std::string& token);
    static int Scancode(uint32_t button);
    static int VirtualKey(uint32_t button);
    // The pad token's button (0 when the word names none) and the button's RyPad code; the
    // triggers have none (-1): they are the axes RyPad::LeftTrigger and RightTrigger.
    static uint32_t PadButtonFromToken(const std::string& token);
    static int PadCode(uint32_t padButton);
    // The tokens of one frame in the script's format, in a fixed order ("" for no input).
    static std::string Tokens(const RyReplayInput& input);

private:
    struct Line {
        int first = 0;
        int last = 0;
        RyReplayInput input;
    };
    std::vector<Line> lines;
};
