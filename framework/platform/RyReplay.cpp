/*
 * Turns replay script text into frame ranges with their input, and gives any frame the combined
 * input of every range that covers it. Parse splits the text into lines, strips carriage returns
 * and # comments, and hands each line to ParseLine, which reads the FIRST[-LAST] range and folds
 * every token into one RyReplayInput. The first bad line stops the parse with a message and leaves
 * the script empty. At later walks the stored lines, OR-ing held bits and summing sticks, movement
 * and wheel with the same clamps the parser uses. Two token tables serve both directions: word to
 * bit, and bit back to word, scancode, virtual key or pad code.
 */
#include "framework/platform/RyReplay.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyPadCodes.h"

namespace {

// Every key and mouse-button token: its word, its bit, the key it holds (0 for a mouse
// button, which the feeder presses as a button) and the key's virtual-key code. A script's
// frame is written with its tokens in this order.
struct KeyToken {
    const char* text;
    uint32_t button;
    // Zero for LMB and RMB, so Scancode returns the same zero for them as for a bit it does not
    // know.
    int scancode;
    int virtualKey;
};

// Lookups scan this table in order and Tokens writes key words in this order; each bit appears
// once, so the first match is the only one.
const KeyToken kKeyTokens[] = {
    {"W", RyReplay::W, SDL_SCANCODE_W, 'W'},
    {"A", RyReplay::A, SDL_SCANCODE_A, 'A'},
    {"S", RyReplay::S, SDL_SCANCODE_S, 'S'},
    {"D", RyReplay::D, SDL_SCANCODE_D, 'D'},
    {"Space", RyReplay::Space, SDL_SCANCODE_SPACE, RyKey::Space},
    {"C", RyReplay::C, SDL_SCANCODE_C, 'C'},
    {"Escape", RyReplay::Escape, SDL_SCANCODE_ESCAPE, RyKey::Escape},
    {"LMB", RyReplay::LMB, 0, RyKey::LButton},
    {"RMB", RyReplay::RMB, 0, RyKey::RButton},
    {"P", RyReplay::P, SDL_SCANCODE_P, 'P'},
    {"O", RyReplay::O, SDL_SCANCODE_O, 'O'},
    {"F11", RyReplay::F11, SDL_SCANCODE_F11, RyKey::F1 + 10},
    {"Enter", RyReplay::Enter, SDL_SCANCODE_RETURN, RyKey::Return},
    {"Up", RyReplay::Up, SDL_SCANCODE_UP, RyKey::Up},
    {"Down", RyReplay::Down, SDL_SCANCODE_DOWN, RyKey::Down},
    {"Left", RyReplay::Left, SDL_SCANCODE_LEFT, RyKey::Left},
    {"Right", RyReplay::Right, SDL_SCANCODE_RIGHT, RyKey::Right},
    {"F1", RyReplay::F1, SDL_SCANCODE_F1, RyKey::F1},
    {"Ctrl", RyReplay::Ctrl, SDL_SCANCODE_LCTRL, RyKey::Control},
    {"Z", RyReplay::Z, SDL_SCANCODE_Z, 'Z'},
    {"Y", RyReplay::Y, SDL_SCANCODE_Y, 'Y'},
    {"F", RyReplay::F, SDL_SCANCODE_F, 'F'},
    {"R", RyReplay::R, SDL_SCANCODE_R, 'R'},  // retry after a lost stage
};

// Every pad-button token: its word, its bit and the button's RyPad code (-1 for the
// triggers, which are axes pulled fully).
struct PadToken {
    const char* text;
    uint32_t button;
    // Minus one for LT and RT is also what PadCode returns for an unknown bit, so that result
    // alone does not tell the two apart.
    int code;
};

// This order is the order Tokens writes pad words in, after all the key words.
const PadToken kPadTokens[] = {
    {"pad:A", RyReplay::PadA, RyPad::A},
    {"pad:B", RyReplay::PadB, RyPad::B},
    {"pad:X", RyReplay::PadX, RyPad::X},
    {"pad:Y", RyReplay::PadY, RyPad::Y},
    {"pad:LB", RyReplay::PadLB, RyPad::LeftShoulder},
    {"pad:RB", RyReplay::PadRB, RyPad::RightShoulder},
    {"pad:LT", RyReplay::PadLT, -1},
    {"pad:RT", RyReplay::PadRT, -1},
    {"pad:Start", RyReplay::PadStart, RyPad::Start},
    {"pad:Back", RyReplay::PadBack, RyPad::Back},
};

// For messages: every word a script may use.
std::string TokenList()
{
    std::string list;
    for (const KeyToken& token : kKeyTokens) {
        list += std::string(token.text) + " ";
    }
    for (const PadToken& token : kPadTokens) {
        list += std::string(token.text) + " ";
    }
    // Each word is followed by a space, which separates the last pad word from the stick, mouse
    // and wheel forms added here.
    return list + "lstick:X,Y rstick:X,Y mouse:DX,DY wheel:N";
}

// A frame number: decimal digits only, within the int range.
bool ParseFrame(const std::string& text, int& value)
{
    // Signs, spaces and the empty string are turned away before strtoll, which would accept "+5"
    // or " 5".
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
    // Only digits get this far, so the value is never negative; errno catches overflow of long
    // long, and the INT_MAX test keeps the cast exact, so "2147483648" fails.
    if (errno != 0 || parsed > INT_MAX) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// A whole number with an optional sign, -limit..limit.
bool ParseSigned(const std::string& text, int limit, int& value)
{
    // Index where the digits begin: one sign character is skipped.
    size_t digits = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        digits = 1;
    }
    // A lone sign or an empty string leaves no digits and fails here.
    if (digits >= text.size() || text.find_first_not_of("0123456789", digits) != std::string::npos) {
        return false;
    }
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
    // With a limit of 1000, "-1000" passes and "1001" fails; values past long long set errno.
    if (errno != 0 || parsed > limit || parsed < -limit) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// A decimal number from -1 to 1 ("0.5", "-1", "+.25"): no exponent, nothing after it.
bool ParseUnit(const std::string& text, float& value)
{
    const size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // After the optional sign, only digits and dots may follow, with at least one digit and at
    // most one dot, so ".", "1e0" and "1.2.3" all fail.
    if (start >= text.size() || text.find_first_not_of("0123456789.", start) != std::string::npos ||
        text.find_first_of("0123456789", start) == std::string::npos || std::count(text.begin(), text.end(), '.') > 1) {
        return false;
    }
    const double parsed = std::strtod(text.c_str(), nullptr);
    // "-.25" gives -0.25; "1.5" and "1.0000001" are outside the travel and fail.
    if (!(parsed >= -1.0 && parsed <= 1.0)) {
        return false;
    }
    value = static_cast<float>(parsed);
    return true;
}

// Stick sums stay on the stick's travel.
void AddToStick(float& total, float amount)
{
    // The clamp applies after every addition, so order matters: 0.75, then 0.5, then -0.5 ends at
    // 0.5, not at the plain sum 0.75.
    total = std::clamp(total + amount, -1.0f, 1.0f);
}

// The shortest text that reads back as the same float (to_chars' round trip).
std::string UnitText(float value)
{
    char buffer[32];
    // Values here stay within -1..1, far shorter than the buffer; 1.0f comes out as "1".
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// Sums stay within the limits a single token has, whatever number of lines add up.
void AddClamped(int& total, int amount, int limit)
{
    // The addition is done in long long so it cannot overflow int before the clamp; with limit
    // 1000, a total of 900 plus 300 gives 1000.
    const long long sum = static_cast<long long>(total) + amount;
    total = static_cast<int>(sum > limit ? limit : (sum < -limit ? -limit : sum));
}

bool StartsWith(const std::string& text, const char* prefix)
{
    // A text shorter than the prefix compares unequal, so it is simply false.
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// One line without its comment: false with the reason when it is not FIRST[-LAST] TOKEN...
// An empty line gives true with hasFrames false.
bool ParseLine(const std::string& text, bool& hasFrames, int& first, int& last, RyReplayInput& input,
               std::string& reason)
{
    // The stream splits on any whitespace, so tabs and runs of spaces separate words as well.
    std::istringstream words(text);
    std::string range;
    hasFrames = false;
    if (!(words >> range)) {
        return true;
    }
    // Without a dash both ends are the same text, so "12" means 12-12; "3-" or "-3" leaves one
    // side empty, and ParseFrame rejects it.
    const size_t dash = range.find('-');
    const std::string firstText = range.substr(0, dash);
    const std::string lastText = dash == std::string::npos ? firstText : range.substr(dash + 1);
    if (!ParseFrame(firstText, first) || !ParseFrame(lastText, last)) {
        reason = "\"" + range + "\" is not a frame number or range FIRST-LAST (0-based, no sign)";
        return false;
    }
    // Equal ends are allowed and name a single frame.
    if (last < first) {
        reason = "the range \"" + range + "\" ends before it starts";
        return false;
    }

    // Tokens accumulate into input, so it starts from nothing.
    input = RyReplayInput();
    std::string token;
    int tokens = 0;
    while (words >> token) {
        ++tokens;
        // Key words are tried before pad words; none are the same text, so the order decides
        // nothing.
        if (const uint32_t button = RyReplay::ButtonFromToken(token)) {
            input.held |= button;
        } else if (const uint32_t padButton = RyReplay::PadButtonFromToken(token)) {
            input.padHeld |= padButton;
        } else if (StartsWith(token, "lstick:") || StartsWith(token, "rstick:")) {
            // Both "lstick:" and "rstick:" are seven characters, so this one cut serves either
            // prefix.
            const std::string values = token.substr(7);
            const size_t comma = values.find(',');
            float x = 0.0f;
            float y = 0.0f;
            if (comma == std::string::npos || !ParseUnit(values.substr(0, comma), x) ||
                !ParseUnit(values.substr(comma + 1), y)) {
                reason = "\"" + token + "\" is not " + token.substr(0, 7) +
                         "X,Y with decimal numbers from -1 to 1 (up is -1)";
                return false;
            }
            // Only tokens starting with 'l' or 'r' reach this point.
            const bool left = token[0] == 'l';
            // Repeats on one line add up: "lstick:0.5,0 lstick:0.75,0" holds x at 1.
            AddToStick(left ? input.leftStickX : input.rightStickX, x);
            AddToStick(left ? input.leftStickY : input.rightStickY, y);
        } else if (StartsWith(token, "mouse:")) {
            const std::string values = token.substr(6);
            const size_t comma = values.find(',');
            int dx = 0;
            int dy = 0;
            // Each number must lie within the limit by itself; repeated tokens are then summed and
            // clamped to the same limit.
            if (comma == std::string::npos || !ParseSigned(values.substr(0, comma), RyReplay::kMaxMouseMove, dx) ||
                !ParseSigned(values.substr(comma + 1), RyReplay::kMaxMouseMove, dy)) {
                reason = "\"" + token + "\" is not mouse:DX,DY with whole numbers of pixels from -" +
                         std::to_string(RyReplay::kMaxMouseMove) + " to " + std::to_string(RyReplay::kMaxMouseMove);
                return false;
            }
            // "mouse:100000,0 mouse:5,0" gives a movement of 100000.
            AddClamped(input.mouseX, dx, RyReplay::kMaxMouseMove);
            AddClamped(input.mouseY, dy, RyReplay::kMaxMouseMove);
        } else if (StartsWith(token, "wheel:")) {
            int notches = 0;
            if (!ParseSigned(token.substr(6), RyReplay::kMaxWheelNotches, notches)) {
                reason = "\"" + token + "\" is not wheel:N with a whole number of notches from -" +
                         std::to_string(RyReplay::kMaxWheelNotches) + " to " +
                         std::to_string(RyReplay::kMaxWheelNotches);
                return false;
            }
            AddClamped(input.wheel, notches, RyReplay::kMaxWheelNotches);
        } else {
            reason = "unknown token \"" + token + "\" (the tokens are " + TokenList() + ")";
            return false;
        }
    }
    // A range with no tokens is an error; only blank or comment-only lines may be empty.
    if (tokens == 0) {
        reason = "the frames \"" + range + "\" are given no input (tokens: " + TokenList() + ")";
        return false;
    }
    hasFrames = true;
    return true;
}

}  // namespace

bool RyReplayInput::operator==(const RyReplayInput& other) const
{
    // Floats are compared exactly, so stick values match only when they are bit-for-bit equal.
    return held == other.held && padHeld == other.padHeld && mouseX == other.mouseX && mouseY == other.mouseY &&
           wheel == other.wheel && leftStickX == other.leftStickX && leftStickY == other.leftStickY &&
           rightStickX == other.rightStickX && rightStickY == other.rightStickY;
}

// Returns 0 for any word that is not a key or mouse-button word, including pad words.
uint32_t RyReplay::ButtonFromToken(const std::string& token)
{
    for (const KeyToken& key : kKeyTokens) {
        if (token == key.text) {
            return key.button;
        }
    }
    return 0;
}

int RyReplay::Scancode(uint32_t button)
{
    for (const KeyToken& key : kKeyTokens) {
        if (button == key.button) {
            return key.scancode;
        }
    }
    return 0;
}

int RyReplay::VirtualKey(uint32_t button)
{
    for (const KeyToken& key : kKeyTokens) {
        if (button == key.button) {
            return key.virtualKey;
        }
    }
    return 0;
}

uint32_t RyReplay::PadButtonFromToken(const std::string& token)
{
    for (const PadToken& pad : kPadTokens) {
        if (token == pad.text) {
            return pad.button;
        }
    }
    return 0;
}

int RyReplay::PadCode(uint32_t padButton)
{
    for (const PadToken& pad : kPadTokens) {
        if (padButton == pad.button) {
            return pad.code;
        }
    }
    // Minus one covers both the triggers and any bit that is not in the table.
    return -1;
}

// Words appear in a fixed order: key table, pad table, left stick, right stick, mouse, wheel. A
// stick is written with both axes when either axis is nonzero, so held W, held LMB and a movement
// of 3,-2 give "W LMB mouse:3,-2".
std::string RyReplay::Tokens(const RyReplayInput& input)
{
    std::string text;
    // A space goes only between words, so there is no trailing space and an input with nothing in
    // it gives "".
    auto add = [&text](const std::string& token) {
        if (!text.empty()) {
            text += ' ';
        }
        text += token;
    };
    for (const KeyToken& key : kKeyTokens) {
        if (input.Holds(key.button)) {
            add(key.text);
        }
    }
    for (const PadToken& pad : kPadTokens) {
        if (input.HoldsPad(pad.button)) {
            add(pad.text);
        }
    }
    if (input.leftStickX != 0.0f || input.leftStickY != 0.0f) {
        add("lstick:" + UnitText(input.leftStickX) + "," + UnitText(input.leftStickY));
    }
    if (input.rightStickX != 0.0f || input.rightStickY != 0.0f) {
        add("rstick:" + UnitText(input.rightStickX) + "," + UnitText(input.rightStickY));
    }
    if (input.mouseX != 0 || input.mouseY != 0) {
        add("mouse:" + std::to_string(input.mouseX) + "," + std::to_string(input.mouseY));
    }
    if (input.wheel != 0) {
        add("wheel:" + std::to_string(input.wheel));
    }
    return text;
}

bool RyReplay::Parse(const std::string& text, std::string& error)
{
    // Clearing first, and swapping the new lines in only at the end, leaves the script empty after
    // any failure.
    lines.clear();
    error.clear();
    std::vector<Line> parsed;
    std::istringstream stream(text);
    std::string rawLine;
    int lineNumber = 0;
    while (std::getline(stream, rawLine)) {
        ++lineNumber;
        // Lines ending in CRLF lose their carriage return, so Windows-edited scripts read the
        // same.
        if (!rawLine.empty() && rawLine.back() == '\r') {
            rawLine.pop_back();
        }
        // Everything from the first # is dropped, and there is no escape, so a token can never
        // contain #.
        const std::string content = rawLine.substr(0, rawLine.find('#'));
        Line line;
        bool hasFrames = false;
        std::string reason;
        if (!ParseLine(content, hasFrames, line.first, line.last, line.input, reason)) {
            // The message quotes the line with its comment, but without the carriage return.
            error = "line " + std::to_string(lineNumber) + " (\"" + rawLine + "\"): " + reason;
            return false;
        }
        // Blank and comment-only lines leave nothing behind.
        if (hasFrames) {
            parsed.push_back(line);
        }
    }
    lines.swap(parsed);
    return true;
}

bool RyReplay::Load(const std::string& path, std::string& error)
{
    // Cleared here as well, so a file that cannot be opened also leaves the script empty.
    lines.clear();
    // Binary mode passes carriage returns through unchanged; Parse strips them.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the replay file \"" + path + "\"";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // Only a read error counts here; an empty file parses to an empty script.
    if (file.bad()) {
        error = "cannot read the replay file \"" + path + "\"";
        return false;
    }
    if (!Parse(text.str(), error)) {
        error = "replay file \"" + path + "\", " + error;
        return false;
    }
    return true;
}

// Each call makes one pass over every stored line; a frame outside every range gets the all-zero
// default input.
RyReplayInput RyReplay::At(int frame) const
{
    RyReplayInput input;
    for (const Line& line : lines) {
        if (frame >= line.first && frame <= line.last) {
            // OR-ing means a key named by two overlapping lines is simply held, not held twice.
            input.held |= line.input.held;
            input.padHeld |= line.input.padHeld;
            AddToStick(input.leftStickX, line.input.leftStickX);
            AddToStick(input.leftStickY, line.input.leftStickY);
            AddToStick(input.rightStickX, line.input.rightStickX);
            AddToStick(input.rightStickY, line.input.rightStickY);
            AddClamped(input.mouseX, line.input.mouseX, kMaxMouseMove);
            AddClamped(input.mouseY, line.input.mouseY, kMaxMouseMove);
            AddClamped(input.wheel, line.input.wheel, kMaxWheelNotches);
        }
    }
    return input;
}

int RyReplay::LastFrame() const
{
    // Frames are never negative, so -1 can only survive when there are no lines.
    int last = -1;
    for (const Line& line : lines) {
        if (line.last > last) {
            last = line.last;
        }
    }
    return last;
}
