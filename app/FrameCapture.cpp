/*
 * Keeps one record per requested screenshot, set by SetRequests, and updates it as frames arrive.
 * Wants tells the caller whether a frame index is requested, Save writes the frame's pixels to
 * each matching file or records why it could not, Fail records a reason from outside, and AllSaved
 * lists afterwards what was never written.
 */
#include "app/FrameCapture.h"

#include <stb/stb_image_write.h>

#include <cstdio>

void FrameCapture::SetRequests(const std::vector<CommandLineOptions::Screenshot>& shots)
{
    requests.clear();
    for (const CommandLineOptions::Screenshot& shot : shots) {
        requests.push_back({shot, false, std::string()});
    }
}

bool FrameCapture::Wants(int frameIndex) const
{
    for (const Request& request : requests) {
        if (request.shot.frame == frameIndex) {
            return true;
        }
    }
    return false;
}

void FrameCapture::Save(int frameIndex, const std::vector<uint8_t>& rgba, int width, int height)
{
    // Computed in size_t so large frames do not overflow int: 640 x 480 needs 1,228,800 bytes.
    const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
    for (Request& request : requests) {
        if (request.shot.frame != frameIndex) {
            continue;
        }
        // Checked before writing so stbi_write_png never reads past the end of the buffer.
        if (width <= 0 || height <= 0 || rgba.size() < expected) {
            request.failure = "the frame's pixels could not be read";
        } else if (stbi_write_png(request.shot.path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
            request.failure = "the file could not be written";
        } else {
            request.saved = true;
            request.failure.clear();
            // Skips the standard-error report that every failed branch falls through to.
            continue;
        }
        std::fprintf(stderr, "screenshot of frame %d to %s failed: %s\n", frameIndex, request.shot.path.c_str(),
                     request.failure.c_str());
    }
}

void FrameCapture::Fail(int frameIndex, const std::string& reason)
{
    for (Request& request : requests) {
        if (request.shot.frame == frameIndex) {
            request.failure = reason;
            std::fprintf(stderr, "screenshot of frame %d to %s failed: %s\n", frameIndex, request.shot.path.c_str(),
                         reason.c_str());
        }
    }
}

bool FrameCapture::AllSaved(std::string& problems) const
{
    problems.clear();
    for (const Request& request : requests) {
        if (request.saved) {
            continue;
        }
        // A request that is neither saved nor failed was never given its frame.
        const std::string reason = request.failure.empty() ? "the game ended before that frame" : request.failure;
        problems += "screenshot of frame " + std::to_string(request.shot.frame) + " (" + request.shot.path +
                    ") was not saved: " + reason + "\n";
    }
    return problems.empty();
}
