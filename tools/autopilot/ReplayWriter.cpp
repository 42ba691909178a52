#include "ReplayWriter.h"

#include <fstream>

void ReplayWriter::Add(const RyReplayInput& input)
{
    frames.push_back(input);
}

std::string ReplayWriter::Tokens(const RyReplayInput& input)
{
    return RyReplay::Tokens(input);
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
        while (last + 1 < frames.size() && frames[last + 1] == frames[first]) {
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
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write the replay script \"" + path + "\"";
        return false;
    }
    out << Text(comment);
    out.close();
    if (!out) {
        error = "cannot write the replay script \"" + path + "\"";
        return false;
    }
    return true;
}
