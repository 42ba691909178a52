#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the real program in a scratch folder and collects what it left behind: exit status,
// standard output and error (kept apart, so their interleaving does not matter), the trace.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::string traceText;
    std::vector<nlohmann::json> trace;
};

// A scratch folder under /tmp, removed with everything in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string Write(const std::string& relative, const std::string& bytes) const;

private:
    std::string path;
};

// Runs corvane with `--windowed --no-sleep --frames N --data DATA --replay R --trace T` plus
// the extra arguments; the replay text and the outputs live in `work`.
GameRun RunCorvane(const ScratchFolder& work, const std::string& dataParent, int frames, const std::string& replay,
                   const std::string& extraArguments = "");
