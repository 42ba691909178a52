#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/GameRun.h"
#include "tests/support/ScratchFolder.h"

// The real program where no place it looks at holds Data/: a copy of it in a scratch bin/
// folder, outside the source tree, with no share/corvane beside it.
TEST(MissingData, EveryPlaceTriedIsNamedAndTheRunEndsWithStatus1)
{
    namespace fs = std::filesystem;
    const support::ScratchFolder scratch;
    const fs::path root = fs::weakly_canonical(scratch.Path());
    fs::create_directories(root / "bin");
    fs::create_directories(root / "empty");
    const fs::path program = root / "bin/corvane";
    fs::copy_file(fs::path(CORVANE_BINARY_DIR) / "corvane", program);

    struct Case {
        std::string environment;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"env -u CORVANE_DATA", {(root / "bin").string(), (root / "share/corvane").string(), "--data"}},
        {"CORVANE_DATA=\"" + (root / "empty").string() + "\"", {(root / "empty").string(), "CORVANE_DATA"}},
    };
    for (const Case& c : cases) {
        const support::GameRun run = support::RunProgram(program.string(), "--windowed --frames 1", c.environment);
        EXPECT_EQ(run.exitCode, 1) << c.environment << "\n" << run.output;
        for (const std::string& text : c.named) {
            EXPECT_NE(run.output.find(text), std::string::npos) << c.environment << "\n" << run.output;
        }
    }
}
