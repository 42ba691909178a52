#pragma once

#include <string>
#include <vector>

#include "framework/platform/RyReplay.h"

// Collects the input of every frame of a run and writes it as a replay script: runs of equal
// consecutive frames become one "FIRST-LAST TOKENS" line, frames with nothing held or moved
// are left out. RyReplay::Parse of the text gives back every frame exactly.
class ReplayWriter {
public:
    // The input of the next frame (frames are numbered from 0 in the order they are added).
    void Add(const RyReplayInput& input);
    int FrameCount() const { return static_cast<int>(frames.size()); }

    // The script, with a comment line on top when one is given.
    std::string Text(const std::string& comment = "") const;
    // Writes Text to the file. False with a message when it cannot be written.
    bool Save(const std::string& path, const std::string& comment, std::string& error) const;

    // The tokens of one frame's input ("" for an empty frame), in the order the script
    // format lists them.
    static std::string Tokens(const RyReplayInput& input);

private:
    std::vector<RyReplayInput> frames;
};
