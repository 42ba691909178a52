// The replay script parser on hostile text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/platform/RyReplay.h"

// Feeds any bytes to the replay script parser and traps on a broken rule: a failed parse leaves
// the replay empty with an error, emptiness matches a negative last frame, and input sampled at
// both ends and inside the script stays within the mouse and wheel limits, with nothing outside
// the script's frames.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    RyReplay replay;
    std::string error;
    const bool parsed = replay.Parse(text, error);
    if (!parsed && (!replay.Empty() || error.empty())) {
        __builtin_trap();
    }
    const int last = replay.LastFrame();
    if (replay.Empty() != (last < 0)) {
        __builtin_trap();
    }
    // Frames around both ends of the script, and a few inside it.
    const int after = last < INT32_MAX ? last + 1 : last;
    const int frames[] = {-1, 0, 1, last - 1, last, after, last / 2, last / 3};
    for (int frame : frames) {
        const RyReplayInput input = replay.At(frame);
        if (std::abs(static_cast<long long>(input.mouseX)) > RyReplay::kMaxMouseMove ||
            std::abs(static_cast<long long>(input.mouseY)) > RyReplay::kMaxMouseMove ||
            std::abs(static_cast<long long>(input.wheel)) > RyReplay::kMaxWheelNotches) {
            __builtin_trap();
        }
        if ((frame < 0 || frame > last) &&
            (input.held != 0 || input.mouseX != 0 || input.mouseY != 0 || input.wheel != 0)) {
            __builtin_trap();
        }
    }
    return 0;
}
