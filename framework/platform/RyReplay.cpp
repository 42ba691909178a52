#include "framework/platform/RyReplay.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/platform/RyKeyCodes.h"

namespace {

struct TokenName {
    const char* text;
    uint32_t button;
};

const TokenName kButtons[] = {
    {"W", RyReplay::W},         {"A", RyReplay::A}, {"S", RyReplay::S},           {"D", RyReplay::D},
    {"Space", RyReplay::Space}, {"C", RyReplay::C}, {"Escape", RyReplay::Escape}, {"LMB", RyReplay::LMB},
    {"RMB", RyReplay::RMB},     {"R", RyReplay::R},  // retry after a lost stage
};

const char* const kTokenList = "W A S D Space C R Escape LMB RMB mouse:DX,DY wheel:N";

// A frame number: decimal digits only, within the int range.
bool ParseFrame(const std::string& text, int& value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || parsed > INT_MAX) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// A whole number with an optional sign, -limit..limit.
bool ParseSigned(const std::string& text, int limit, int& value)
{
    size_t digits = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        digits = 1;
    }
    if (digits >= text.size() || text.find_first_not_of("0123456789", digits) != std::string::npos) {
        return false;
    }
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || parsed > limit || parsed < -limit) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// Sums stay within the limits a single token has, whatever number of lines add up.
void AddClamped(int& total, int amount, int limit)
{
    const long long sum = static_cast<long long>(total) + amount;
    total = static_cast<int>(sum > limit ? limit : (sum < -limit ? -limit : sum));
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// One line without its comment: false with the reason when it is not FIRST[-LAST] TOKEN...
// An empty line gives true with hasFrames false.
bool ParseLine(const std::string& text, bool& hasFrames, int& first, int& last, RyReplayInput& input,
               std::string& reason)
{
    std::istringstream words(text);
    std::string range;
    hasFrames = false;
    if (!(words >> range)) {
        return true;
    }
    const size_t dash = range.find('-');
    const std::string firstText = range.substr(0, dash);
    const std::string lastText = dash == std::string::npos ? firstText : range.substr(dash + 1);
    if (!ParseFrame(firstText, first) || !ParseFrame(lastText, last)) {
        reason = "\"" + range + "\" is not a frame number or range FIRST-LAST (0-based, no sign)";
        return false;
    }
    if (last < first) {
        reason = "the range \"" + range + "\" ends before it starts";
        return false;
    }

    input = RyReplayInput();
    std::string token;
    int tokens = 0;
    while (words >> token) {
        ++tokens;
        if (const uint32_t button = RyReplay::ButtonFromToken(token)) {
            input.held |= button;
        } else if (StartsWith(token, "mouse:")) {
            const std::string values = token.substr(6);
            const size_t comma = values.find(',');
            int dx = 0;
            int dy = 0;
            if (comma == std::string::npos || !ParseSigned(values.substr(0, comma), RyReplay::kMaxMouseMove, dx) ||
                !ParseSigned(values.substr(comma + 1), RyReplay::kMaxMouseMove, dy)) {
                reason = "\"" + token + "\" is not mouse:DX,DY with whole numbers of pixels from -" +
                         std::to_string(RyReplay::kMaxMouseMove) + " to " + std::to_string(RyReplay::kMaxMouseMove);
                return false;
            }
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
            reason = "unknown token \"" + token + "\" (the tokens are " + kTokenList + ")";
            return false;
        }
    }
    if (tokens == 0) {
        reason = "the frames \"" + range + "\" are given no input (tokens: " + kTokenList + ")";
        return false;
    }
    hasFrames = true;
    return true;
}

}  // namespace

uint32_t RyReplay::ButtonFromToken(const std::string& token)
{
    for (const TokenName& name : kButtons) {
        if (token == name.text) {
            return name.button;
        }
    }
    return 0;
}

int RyReplay::VirtualKey(uint32_t button)
{
    switch (button) {
    case W: return 'W';
    case A: return 'A';
    case S: return 'S';
    case D: return 'D';
    case Space: return RyKey::Space;
    case C: return 'C';
    case R: return 'R';
    case Escape: return RyKey::Escape;
    case LMB: return RyKey::LButton;
    case RMB: return RyKey::RButton;
    default: return 0;
    }
}

bool RyReplay::Parse(const std::string& text, std::string& error)
{
    lines.clear();
    error.clear();
    std::vector<Line> parsed;
    std::istringstream stream(text);
    std::string rawLine;
    int lineNumber = 0;
    while (std::getline(stream, rawLine)) {
        ++lineNumber;
        if (!rawLine.empty() && rawLine.back() == '\r') {
            rawLine.pop_back();
        }
        const std::string content = rawLine.substr(0, rawLine.find('#'));
        Line line;
        bool hasFrames = false;
        std::string reason;
        if (!ParseLine(content, hasFrames, line.first, line.last, line.input, reason)) {
            error = "line " + std::to_string(lineNumber) + " (\"" + rawLine + "\"): " + reason;
            return false;
        }
        if (hasFrames) {
            parsed.push_back(line);
        }
    }
    lines.swap(parsed);
    return true;
}

bool RyReplay::Load(const std::string& path, std::string& error)
{
    lines.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the replay file \"" + path + "\"";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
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

RyReplayInput RyReplay::At(int frame) const
{
    RyReplayInput input;
    for (const Line& line : lines) {
        if (frame >= line.first && frame <= line.last) {
            input.held |= line.input.held;
            AddClamped(input.mouseX, line.input.mouseX, kMaxMouseMove);
            AddClamped(input.mouseY, line.input.mouseY, kMaxMouseMove);
            AddClamped(input.wheel, line.input.wheel, kMaxWheelNotches);
        }
    }
    return input;
}

int RyReplay::LastFrame() const
{
    int last = -1;
    for (const Line& line : lines) {
        if (line.last > last) {
            last = line.last;
        }
    }
    return last;
}
