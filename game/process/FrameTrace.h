#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// One JSON object per line and frame, for scripted runs and the tools that check them:
//   {"frame":N,"scene":PATH,"fade":ALPHA,"objects":{CLASS:COUNT,...},"gameOver":B,
//    "gameClear":B,"paused":B,"editor":B,"player":null | {"pos":[X,Y,Z],"hp":H,"element":E,
//    "gauge":G}}
// objects counts the live objects of the scene by class name (names in order); paused is true
// for a frame the scene did not update because the player paused the game; editor says
// whether the editor is open; player is the first Player of the scene's list, gauge its
// absorb count. With the state hash on, each line ends with "state":HEX, a hash of every
// object's placement and counters and of the random generator, so that two runs can be
// proved identical frame by frame, not only in what the line shows.
class FrameTrace {
public:
    FrameTrace() = default;
    ~FrameTrace();
    FrameTrace(const FrameTrace&) = delete;
    FrameTrace& operator=(const FrameTrace&) = delete;

    // The line of the scene as it is now (no line break).
    static std::string Line(int frame, bool withStateHash = false);
    // 64-bit FNV-1a over the scene's objects in list order (class, flags, tag, element, hit
    // points, world matrix, collision centre) and the random generator's state.
    static uint64_t StateHash();

    // Creates (or empties) the file; false with a message when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return file != nullptr; }
    // Appends the frame's line and flushes it, so that a run that ends abruptly keeps every
    // frame it finished.
    void Write(int frame);
    void Close();
    void SetStateHash(bool on) { stateHash = on; }

private:
    std::FILE* file = nullptr;
    bool stateHash = false;
};
