#pragma once

#include <string>

namespace support {

// What a run of the real program left: its exit code (-1 when it did not exit normally) and
// its standard output and standard error together.
struct GameRun {
    int exitCode = -1;
    std::string output;
};

// Runs the program with the arguments (already quoted where needed) from the current folder;
// environment, when given, is put before the command as NAME=value words.
GameRun RunProgram(const std::string& program, const std::string& arguments, const std::string& environment = "");

// RunProgram on the built corvane.
GameRun RunGame(const std::string& arguments, const std::string& environment = "");

}  // namespace support
