#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameRun.h"
#include "tests/support/Picture.h"
#include "tests/support/ScratchFolder.h"

// `cmake --install` of this build into a scratch folder, as a package would lay it out
// (DESTDIR and the prefix /usr), and the installed game run from elsewhere.
namespace {
namespace fs = std::filesystem;
using support::GameRun;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every regular file under the folder, relative to it, with its size and change time.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        struct stat status {};
        stat(entry.path().c_str(), &status);
        files[fs::relative(entry.path(), folder).string()] = std::to_string(status.st_size) + "@" +
                                                             std::to_string(status.st_mtim.tv_sec) + "." +
                                                             std::to_string(status.st_mtim.tv_nsec);
    }
    return files;
}

// The entries added, removed or changed between two snapshots.
std::vector<std::string> Changes(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after)
{
    std::vector<std::string> changed;
    for (const auto& [path, state] : after) {
        const auto old = before.find(path);
        if (old == before.end() || old->second != state) {
            changed.push_back(path);
        }
    }
    for (const auto& [path, state] : before) {
        if (after.count(path) == 0) {
            changed.push_back(path);
        }
    }
    return changed;
}

std::set<std::string> FilesBelow(const fs::path& folder)
{
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.insert(fs::relative(entry.path(), folder).string());
        }
    }
    return files;
}

// Runs the program with the given folder as the working folder.
GameRun RunFrom(const fs::path& folder, const std::string& program, const std::string& arguments,
                const std::string& environment)
{
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    GameRun run = support::RunProgram(program, arguments, environment);
    fs::current_path(before);
    return run;
}

// System programs run without the runtime the sanitizer build preloads into every test and
// the game it starts (cmake/CorvaneSanitize.cmake): its leak check is not theirs.
const std::string kSystemProgram = "env -u LD_PRELOAD";

class Installed : public ::testing::Test {
protected:
    void SetUp() override
    {
        const GameRun run = support::RunProgram(CORVANE_CMAKE, "--install \"" CORVANE_BINARY_DIR "\" --prefix /usr",
                                                kSystemProgram + " DESTDIR=\"" + scratch.Path() + "/root\"");
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    // A path below the installed prefix.
    fs::path Usr(const std::string& relative) const { return fs::path(scratch.Path()) / "root/usr" / relative; }
    fs::path Program() const { return Usr(CORVANE_INSTALL_BINDIR "/corvane"); }
    fs::path DataParent() const { return Usr(CORVANE_INSTALL_DATADIR "/corvane"); }
    fs::path Share(const std::string& relative) const { return Usr(CORVANE_INSTALL_DATAROOTDIR "/" + relative); }

    support::ScratchFolder scratch;
};
}  // namespace

TEST_F(Installed, HoldsTheGameTheWholeDataFolderAndTheDesktopFiles)
{
    // The game only: the autopilot, the benchmark and the generator stay in the build.
    EXPECT_EQ(FilesBelow(Program().parent_path()), std::set<std::string>{"corvane"});
    EXPECT_EQ(FilesBelow(DataParent() / "Data"), FilesBelow(fs::path(CORVANE_SOURCE_DIR) / "Data"));

    for (const char* file :
         {"applications/corvane.desktop", "man/man6/corvane.6", "doc/corvane/copyright", "doc/corvane/README.md"}) {
        EXPECT_TRUE(fs::is_regular_file(Share(file))) << file;
    }
    // AppStream finds the file by the component's id.
    const std::set<std::string> metainfo = FilesBelow(Share("metainfo"));
    ASSERT_EQ(metainfo.size(), 1u);
    std::smatch id;
    const std::string text = ReadText(Share("metainfo/" + *metainfo.begin()));
    ASSERT_TRUE(std::regex_search(text, id, std::regex("<id>([^<]+)</id>")));
    EXPECT_EQ(*metainfo.begin(), id[1].str() + ".metainfo.xml");
}

TEST_F(Installed, GameRunsFromAnotherFolderOnItsInstalledDataAndWritesNothingThere)
{
    const fs::path start = fs::path(scratch.Path()) / "elsewhere";
    fs::create_directories(start);
    const std::map<std::string, std::string> before = Snapshot(DataParent());

    const GameRun version = RunFrom(start, Program().string(), "--version", "");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "corvane " CORVANE_VERSION "\n");

    const std::string arguments = "--windowed --no-sleep --quality high --seed 1 --frames 3 --screenshot 2:shot.png";
    const GameRun installed = RunFrom(start, Program().string(), arguments, "env -u CORVANE_DATA");
    ASSERT_EQ(installed.exitCode, 0) << installed.output;
    EXPECT_EQ(Changes(before, Snapshot(DataParent())), std::vector<std::string>{});

    // The same frame as the game in the build folder draws from the source tree's data.
    const GameRun built = RunFrom(start, CORVANE_BINARY_DIR "/corvane",
                                  "--windowed --no-sleep --quality high --seed 1 --frames 3 --screenshot 2:built.png",
                                  "env -u CORVANE_DATA");
    ASSERT_EQ(built.exitCode, 0) << built.output;
    support::Picture shot;
    support::Picture reference;
    ASSERT_TRUE(shot.Load((start / "shot.png").string())) << installed.output;
    ASSERT_TRUE(reference.Load((start / "built.png").string())) << built.output;
    EXPECT_EQ(shot.width, 1280);
    EXPECT_TRUE(shot.rgba == reference.rgba) << "the installed game drew another title frame";
}

TEST_F(Installed, DesktopEntryAndMetainfoPassTheirValidators)
{
    const GameRun desktop = support::RunProgram(
        "desktop-file-validate", "\"" + Share("applications/corvane.desktop").string() + "\"", kSystemProgram);
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "");
    // The whole tree: the metainfo, and the desktop entry it launches. Without the network:
    // the screenshots are only named here.
    const GameRun appstream = support::RunProgram(
        "appstreamcli", "validate-tree --no-net \"" + (fs::path(scratch.Path()) / "root").string() + "\"",
        kSystemProgram);
    EXPECT_EQ(appstream.exitCode, 0) << appstream.output;
}

// Each size is drawn from the title art around the eclipse: the icon's middle pixel is the
// title picture averaged over the square that pixel stands for.
TEST_F(Installed, IconsAreTheTitleArtAtEverySize)
{
    support::Picture title;
    ASSERT_TRUE(title.Load(std::string(CORVANE_SOURCE_DIR) + "/Data/Texture/Title/title.png"));
    const float eclipseX = 640.0f, eclipseY = 270.0f, halfSide = 190.0f;

    for (int size : {16, 22, 24, 32, 48, 64, 96, 128, 256, 512}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        SCOPED_TRACE(name);
        support::Picture icon;
        ASSERT_TRUE(icon.Load(Share("icons/hicolor/" + name + "/apps/corvane.png").string()));
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        EXPECT_LT(icon.At(0, 0)[3], 8) << "the corners are rounded off";
        EXPECT_LT(icon.At(size - 1, size - 1)[3], 8);

        // The middle, and the corona left and right of the disc, on the Light and the Dark side.
        const float perPixel = 2.0f * halfSide / size;
        for (const int px : {size / 8, size / 2, size - 1 - size / 8}) {
            const int py = size / 2;
            const int x0 = static_cast<int>(eclipseX - halfSide + px * perPixel);
            const int y0 = static_cast<int>(eclipseY - halfSide + py * perPixel);
            const int span = std::max(1, static_cast<int>(perPixel + 0.5f));
            for (int channel = 0; channel < 3; ++channel) {
                float sum = 0.0f;
                for (int y = y0; y < y0 + span; ++y) {
                    for (int x = x0; x < x0 + span; ++x) {
                        sum += title.At(x, y)[channel];
                    }
                }
                EXPECT_NEAR(icon.At(px, py)[channel], sum / (span * span), 12.0)
                    << "pixel " << px << " channel " << channel;
            }
        }
        const int middle = size / 2;
        EXPECT_EQ(icon.At(middle, middle)[3], 255);
    }
}

// The manual page describes the options --help lists, no more and no fewer, and groff reads
// it without a warning.
TEST(ManPage, DescribesTheOptionsOfHelp)
{
    auto options = [](const std::string& lines) {
        std::set<std::string> found;
        const std::regex option("(^|[ \"])(--?[a-z][a-z-]*)");
        for (std::sregex_iterator it(lines.begin(), lines.end(), option), end; it != end; ++it) {
            found.insert((*it)[2].str());
        }
        return found;
    };

    const GameRun help = support::RunGame("--help");
    ASSERT_EQ(help.exitCode, 0);
    std::string helpTags;  // the option column of --help: lines that start with "  -"
    std::istringstream helpLines(help.output);
    for (std::string line; std::getline(helpLines, line);) {
        if (line.rfind("  -", 0) == 0) {
            helpTags += line.substr(0, line.find("  ", 2)) + "\n";
        }
    }

    const std::string page = std::string(CORVANE_BINARY_DIR) + "/packaging/corvane.6";
    std::string pageTags;  // the line after each .TP in the OPTIONS section
    std::istringstream pageLines(ReadText(page));
    bool inOptions = false;
    bool tagNext = false;
    for (std::string line; std::getline(pageLines, line);) {
        if (line.rfind(".SH", 0) == 0) {
            inOptions = line == ".SH OPTIONS";
        } else if (inOptions && tagNext) {
            pageTags += std::regex_replace(line, std::regex(R"(\\-)"), "-") + "\n";
        }
        tagNext = inOptions && line == ".TP";
    }
    EXPECT_FALSE(options(helpTags).empty()) << help.output;
    EXPECT_EQ(options(pageTags), options(helpTags));

    const GameRun groff = support::RunProgram("groff", "-man -ww -z -Tutf8 \"" + page + "\"", kSystemProgram);
    EXPECT_EQ(groff.exitCode, 0);
    EXPECT_EQ(groff.output, "");
}
