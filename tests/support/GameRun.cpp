/*
 * Runs a program through the shell with popen and collects its exit code and everything it prints.
 */
#include "tests/support/GameRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace support {

GameRun RunGame(const std::string& arguments, const std::string& environment)
{
    return RunProgram(std::string(CORVANE_BINARY_DIR) + "/corvane", arguments, environment);
}

GameRun RunProgram(const std::string& program, const std::string& arguments, const std::string& environment)
{
    // The environment words go ahead of the quoted program, so the shell applies them to that one
    // command. The arguments are pasted in as given, and 2>&1 folds standard error into the
    // captured stream.
    const std::string command = environment + " \"" + program + "\" " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    // A run that ends by a signal gets -1, as does a popen that failed.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace support
