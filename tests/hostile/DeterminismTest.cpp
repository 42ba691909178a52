// The same program, seed, replay and data must give the same run: two runs in a row write
// byte-identical traces and the same last picture.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/hostile/GameRun.h"

namespace {
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
}  // namespace

TEST(Determinism, SameSeedAndReplayGiveTheSameTraceTwice)
{
    // Title click, then in the stage: walk, turn, shoot in bursts, switch element, jump.
    constexpr int kStageFrames = 40;
    constexpr int kFrames = 110 + kStageFrames;
    const std::string replay = "10-12 LMB\n"
                               "112-149 W\n"
                               "114-128 mouse:12,-3\n"
                               "116-122 LMB\n"
                               "124 wheel:-1\n"
                               "126 Space\n"
                               "130-140 LMB\n"
                               "134-146 A mouse:-6,2\n"
                               "142 wheel:1\n";
    // Only the last frame is drawn: the update never reads what a draw leaves (a flow test
    // holds a drawn run against an undrawn one).
    const std::string lastShot =
        " --seed 4242 --no-draw --quality high --screenshot " + std::to_string(kFrames - 1) + ":";

    ScratchFolder first;
    ScratchFolder second;
    const GameRun a = RunCorvane(first, CORVANE_SOURCE_DIR, kFrames, replay, lastShot + first.Path() + "/last.png");
    const GameRun b = RunCorvane(second, CORVANE_SOURCE_DIR, kFrames, replay, lastShot + second.Path() + "/last.png");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    ASSERT_EQ(a.trace.size(), static_cast<size_t>(kFrames));

    // The runs must have done something worth comparing: a stage, a moving player, bullets.
    const nlohmann::json& last = a.trace.back();
    ASSERT_TRUE(last["player"].is_object()) << last.dump();
    EXPECT_NE(last["player"]["pos"], a.trace[111]["player"]["pos"]);
    std::set<std::string> classes;
    for (const nlohmann::json& line : a.trace) {
        for (const auto& item : line["objects"].items()) {
            classes.insert(item.key());
        }
    }
    EXPECT_EQ(classes.count("Bullet"), 1u) << "the player shot";

    EXPECT_TRUE(a.traceText == b.traceText) << "the traces differ";
    for (size_t i = 0; i < a.trace.size() && i < b.trace.size(); ++i) {
        if (a.trace[i] != b.trace[i]) {
            ADD_FAILURE() << "first difference in frame " << i << ":\n"
                          << a.trace[i].dump() << "\n"
                          << b.trace[i].dump();
            break;
        }
    }
    const std::string pictureA = ReadBytes(first.Path() + "/last.png");
    ASSERT_FALSE(pictureA.empty());
    EXPECT_TRUE(pictureA == ReadBytes(second.Path() + "/last.png")) << "the last frames look different";
}
