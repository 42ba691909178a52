/*
 * Checks how DataFolderSearch picks the folder holding Data/ on fresh scratch trees. Each case
 * creates a set of folders, gives some of them a Data/ subfolder, builds the search from an
 * option, an environment value, the program's folder, the source tree and an installed path
 * relative to the program, then compares Find() with the expected folder. A second test checks the
 * order of Places() and the text of NotFoundMessage() when no folder holds Data/.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/DataFolderSearch.h"
#include "tests/support/ScratchFolder.h"

// Where the game looks for the folder that holds Data/, on scratch trees laid out like a
// build inside its source tree and like an installation.
namespace {
namespace fs = std::filesystem;

// Relative to the program's folder: from "src/build/bin" it names "src/build/share/corvane".
const char* const kInstalled = "../share/corvane";

// An empty path is returned unchanged, so "none found" compares as empty on both sides. Other
// paths are resolved so that ".." and links compare equal.
std::string Canonical(const std::string& path)
{
    return path.empty() ? path : fs::weakly_canonical(path).string();
}
}  // namespace

TEST(DataFolderSearch, TakesTheFirstPlaceHoldingData)
{
    // Folders are relative to the scratch folder; "src" is the source tree.
    struct Case {
        const char* name;
        std::vector<std::string> withData;
        std::string option;
        std::string environment;
        std::string program;
        std::string expected;  // empty: none found
    };
    const Case cases[] = {
        {"the program's folder comes first", {"src/build/bin", "src"}, "", "", "src/build/bin", "src/build/bin"},
        {"a build folder finds the source tree above it", {"src"}, "", "", "src/build/bin", "src"},
        {"nothing above the source tree is looked at",
         {".", "src/build/share/corvane"},
         "",
         "",
         "src/build/bin",
         "src/build/share/corvane"},
        {"--data wins over everything", {"chosen", "env", "src"}, "chosen", "env", "src/build/bin", "chosen"},
        {"then CORVANE_DATA", {"env", "src/build/bin"}, "", "env", "src/build/bin", "env"},
        {"--data without Data/ is not replaced by another place", {"env", "src"}, "empty", "env", "src/build/bin", ""},
        {"CORVANE_DATA without Data/ is not replaced either", {"src"}, "", "empty", "src/build/bin", ""},
        {"an installed program does not walk up its parents",
         {"usr", "usr/share/corvane"},
         "",
         "",
         "usr/bin",
         "usr/share/corvane"},
        {"no data anywhere", {}, "", "", "usr/bin", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scratch folder for each case keeps one case's Data/ folders out of the next.
        const support::ScratchFolder scratch;
        const fs::path root = scratch.Path();
        // These folders exist in every case. "empty" never gets Data/, so pointing the option or
        // the environment at it tests a named place without data.
        for (const char* folder : {"src/build/bin", "usr/bin", "chosen", "env", "empty"}) {
            fs::create_directories(root / folder);
        }
        for (const std::string& folder : c.withData) {
            fs::create_directories(root / folder / "Data");
        }
        // An empty field stays empty, meaning no option or no environment value, instead of
        // becoming the scratch root.
        auto inScratch = [&root](const std::string& folder) {
            return folder.empty() ? folder : (root / folder).string();
        };
        const DataFolderSearch search(inScratch(c.option), inScratch(c.environment), inScratch(c.program),
                                      (root / "src").string(), kInstalled);
        EXPECT_EQ(Canonical(search.Find()), Canonical(inScratch(c.expected)));
    }
}

TEST(DataFolderSearch, ListsEveryPlaceInOrderAndNamesThemWhenNoneHoldsData)
{
    const support::ScratchFolder scratch;
    // Resolved here because Places() is compared as exact strings, not canonicalized like Find()
    // above.
    const fs::path root = fs::weakly_canonical(scratch.Path());
    fs::create_directories(root / "src/build/bin");
    // A trailing separator, as SDL gives the program's folder.
    const DataFolderSearch search("", "", (root / "src/build/bin").string() + "/", (root / "src").string(), kInstalled);

    std::vector<std::string> folders;
    for (const DataFolderSearch::Place& place : search.Places()) {
        folders.push_back(place.folder);
    }
    // The program's folder without its trailing "/", then each parent up to and including the
    // source tree, then the installed path resolved from bin.
    const std::vector<std::string> expected = {(root / "src/build/bin").string(), (root / "src/build").string(),
                                               (root / "src").string(), (root / "src/build/share/corvane").string()};
    EXPECT_EQ(folders, expected);

    EXPECT_EQ(search.Find(), "");
    // The message must name every place searched and both ways to choose a folder.
    const std::string message = search.NotFoundMessage();
    for (const std::string& folder : expected) {
        EXPECT_NE(message.find(folder), std::string::npos) << message;
    }
    EXPECT_NE(message.find("--data"), std::string::npos) << message;
    EXPECT_NE(message.find("CORVANE_DATA"), std::string::npos) << message;
}
