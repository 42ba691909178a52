/*
 * Launches the built program as a child process through the shell with a fixed set of flags,
 * sending its standard output and error to files in a scratch folder, then reads those files and
 * the per-frame JSON-lines trace back into a GameRun. ScratchFolder creates a unique folder under
 * /tmp and deletes it recursively on destruction, and Write places the replay input there before
 * the run. All outputs are read only after std::system returns, so the child has finished writing
 * them.
 */
#include "tests/hostile/GameRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {
// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

ScratchFolder::ScratchFolder()
{
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array rather than a
    // string literal.
    char pattern[] = "/tmp/corvane-hostile-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        throw std::runtime_error("no scratch folder under /tmp");
    }
    path = made;
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string ScratchFolder::Write(const std::string& relative, const std::string& bytes) const
{
    const std::filesystem::path target = std::filesystem::path(path) / relative;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::remove(target);  // a symbolic link is replaced, its target left alone
    std::ofstream(target, std::ios::binary) << bytes;
    return target.string();
}

GameRun RunCorvane(const ScratchFolder& work, const std::string& dataParent, int frames, const std::string& replay,
                   const std::string& extraArguments)
{
    const std::string replayPath = work.Write("run/replay.txt", replay);
    const std::string tracePath = work.Path() + "/run/trace.jsonl";
    const std::string outPath = work.Path() + "/run/stdout.txt";
    const std::string errPath = work.Path() + "/run/stderr.txt";
    // Broken data goes through the full frame (high); auto would pick low here and say so.
    const std::string command =
        "\"" + std::string(CORVANE_BINARY_DIR) + "/corvane\" --windowed --no-sleep --quality high --frames " +
        std::to_string(frames) + " --data \"" + dataParent + "\" --replay \"" + replayPath + "\" --trace \"" +
        tracePath + "\" " + extraArguments + " >\"" + outPath + "\" 2>\"" + errPath + "\" </dev/null";
    // std::system blocks until the child exits and returns a wait status, not the exit code
    // itself.
    const int status = std::system(command.c_str());

    GameRun run;
    // A child killed by a signal, or a shell that could not be started, gives -1.
    run.exitCode = (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    run.traceText = ReadAll(tracePath);
    std::istringstream lines(run.traceText);
    std::string line;
    while (std::getline(lines, line)) {
        // With exceptions off, a line that is not valid JSON becomes a discarded value instead of
        // throwing, so a cut-short line fails a later is_object check.
        run.trace.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return run;
}
