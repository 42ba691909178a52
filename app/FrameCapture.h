#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLineOptions.h"

// Saves chosen presented frames as PNG files (the --screenshot option).
class FrameCapture {
public:
    void SetRequests(const std::vector<CommandLineOptions::Screenshot>& requests);
    bool Wants(int frameIndex) const;
    // Writes the picture (RGBA8, top row first) to every file requested for this frame.
    // A failed write is reported on standard error and remembered.
    void Save(int frameIndex, const std::vector<uint8_t>& rgba, int width, int height);
    // Marks the frame's requests as failed (for example when the read-back failed).
    void Fail(int frameIndex, const std::string& reason);
    // True when every requested picture was written. Otherwise problems lists each one that
    // was not (one line each, also for frames the run never reached).
    bool AllSaved(std::string& problems) const;

private:
    struct Request {
        CommandLineOptions::Screenshot shot;
        bool saved = false;
        std::string failure;
    };
    std::vector<Request> requests;
};
