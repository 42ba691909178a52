/*
 * Collects one RyReplayInput per frame and turns the list into replay-script text. Text groups
 * consecutive equal frames into ranges, Tokens spells out one frame's input, and Save writes Text
 * to a file.
 */
#include "ReplayWriter.h"

#include <fstream>

namespace {

bool Same(const RyReplayInput& a, const RyReplayInput& b)
{
    // Frames are equal only when buttons, mouse movement and wheel all match, so any change starts
    // a new run.
    return a.held == b.held && a.mouseX == b.mouseX && a.mouseY == b.mouseY && a.wheel == b.wheel;
}

// The order here is the order of button tokens on a script line.
const char* const kButtonNames[] = {"W", "A", "S", "D", "Space", "C", "Escape", "LMB", "RMB", "R"};

}  // namespace

void ReplayWriter::Add(const RyReplayInput& input)
{
    frames.push_back(input);
}

std::string ReplayWriter::Tokens(const RyReplayInput& input)
{
    std::string text;
    auto add = [&text](const std::string& token) {
        if (!text.empty()) {
            text += ' ';
        }
        text += token;
    };
    for (const char* name : kButtonNames) {
        if (input.Holds(RyReplay::ButtonFromToken(name))) {
            add(name);
        }
    }
    if (input.mouseX != 0 || input.mouseY != 0) {
        add("mouse:" + std::to_string(input.mouseX) + "," + std::to_string(input.mouseY));
    }
    if (input.wheel != 0) {
        add("wheel:" + std::to_string(input.wheel));
    }
    return text;
}

std::string ReplayWriter::Text(const std::string& comment) const
{
    std::string text;
    if (!comment.empty()) {
        text += "# " + comment + "\n";
    }
    size_t first = 0;
    while (first < frames.size()) {
        size_t last = first;
        // Extends the run while the next frame equals the run's first. For example, frames
        // W,W,W,(nothing),W give "0-2 W" and "4 W": empty frame 3 writes no line but still counts
        // in the numbering.
        while (last + 1 < frames.size() && Same(frames[last + 1], frames[first])) {
            ++last;
        }
        const std::string tokens = Tokens(frames[first]);
        if (!tokens.empty()) {
            text += std::to_string(first);
            if (last > first) {
                text += "-" + std::to_string(last);
            }
            text += " " + tokens + "\n";
        }
        first = last + 1;
    }
    return text;
}

bool ReplayWriter::Save(const std::string& path, const std::string& comment, std::string& error) const
{
    // Binary mode writes each "\n" untranslated.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write the replay script \"" + path + "\"";
        return false;
    }
    out << Text(comment);
    out.close();
    // Checked again after close, because a failed write or flush shows only in the stream's state.
    if (!out) {
        error = "cannot write the replay script \"" + path + "\"";
        return false;
    }
    return true;
}
