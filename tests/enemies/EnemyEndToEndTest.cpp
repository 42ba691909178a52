#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/ScratchFolder.h"

// The real program on the real first stage, driven by a replay: walk up to the first enemy
// group, stand and let the nearest enemy wake and shoot, then turn Dark and shoot it down.
namespace {

std::vector<nlohmann::json> ReadLines(const std::string& path)
{
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return lines;
}

int Count(const nlohmann::json& frame, const char* className)
{
    const nlohmann::json& objects = frame["objects"];
    return objects.contains(className) ? objects[className].get<int>() : 0;
}

double Distance2D(const nlohmann::json& pos, const nlohmann::json& other)
{
    const double dx = pos[0].get<double>() - other[0].get<double>();
    const double dz = pos[2].get<double>() - other[2].get<double>();
    return std::sqrt(dx * dx + dz * dz);
}

// The first enemy of the stage file and the distance at which it wakes, from the data.
struct FirstEnemy {
    nlohmann::json pos;
    double wakeDistance = 0.0;
    int element = -1;
};

FirstEnemy ReadFirstEnemy()
{
    FirstEnemy enemy;
    std::ifstream stageFile("Data/Json/Scene/Stage1.json");
    const nlohmann::json stage = nlohmann::json::parse(stageFile, nullptr, false);
    for (const nlohmann::json& entry : stage["GameObjects"]) {
        if (entry["ClassName"] == "WalkEnemy") {
            enemy.pos = entry["Pos"];
            std::ifstream prefabFile(entry["Prefab"].get<std::string>());
            const nlohmann::json prefab = nlohmann::json::parse(prefabFile, nullptr, false);
            enemy.wakeDistance = prefab["HormingMax"].get<double>();
            enemy.element = prefab["Element"].get<int>();
            break;
        }
    }
    return enemy;
}

}  // namespace

TEST(EnemyEndToEnd, TheFirstEnemyWakesShootsAndDiesUnderThePlayersFire)
{
    const FirstEnemy enemy = ReadFirstEnemy();
    ASSERT_TRUE(enemy.pos.is_array()) << "Stage1.json has a WalkEnemy";
    ASSERT_EQ(enemy.element, 1) << "the replay below expects the first enemy to be Dark";

    constexpr int kLoadFrame = 102;    // a click in frames 2-3, then the 101-frame fade
    constexpr int kSwitchFrame = 640;  // a wheel notch forward: the player turns Light again
    constexpr int kFirstShot = 660;
    constexpr int kLastFrame = 830;
    const support::ScratchFolder scratch;
    const std::string folder = scratch.Path();
    const std::string replay =
        scratch.Write("walk-and-shoot.txt", "2-3 LMB\n"
                                            "110-300 W     # up the hall towards the first Dark walker\n"
                                            "400 wheel:-1  # Dark, to absorb its shot\n"
                                            "640 wheel:1   # Light, against the Dark enemy straight ahead\n"
                                            "660-800 LMB\n");
    const support::GameRun run =
        support::RunGame("--windowed --no-sleep --no-draw --seed 1 --frames " + std::to_string(kLastFrame) +
                         " --replay " + replay + " --trace " + folder + "/trace.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<nlohmann::json> trace = ReadLines(folder + "/trace.jsonl");
    ASSERT_EQ(trace.size(), static_cast<size_t>(kLastFrame));
    ASSERT_EQ(trace[kLoadFrame]["scene"], "Data/Json/Scene/Stage1.json");
    const int enemiesAtStart = Count(trace[kLoadFrame], "WalkEnemy");
    ASSERT_GT(enemiesAtStart, 1);

    // Waking: the enemy's appearing twist starts in the first frame the player is in range.
    int wakeFrame = -1;
    for (int frame = kLoadFrame; frame < kSwitchFrame && wakeFrame < 0; ++frame) {
        if (Count(trace[frame], "TwistEffect") > 0) {
            wakeFrame = frame;
        }
    }
    ASSERT_GT(wakeFrame, kLoadFrame) << "an enemy woke before the switch";
    EXPECT_LT(Distance2D(trace[wakeFrame]["player"]["pos"], enemy.pos), enemy.wakeDistance);
    EXPECT_GE(Distance2D(trace[wakeFrame - 1]["player"]["pos"], enemy.pos), enemy.wakeDistance)
        << "it slept while the player was out of range";
    for (int frame = kLoadFrame; frame < wakeFrame; ++frame) {
        ASSERT_EQ(Count(trace[frame], "Bullet"), 0) << "no shot before anyone woke, frame " << frame;
    }

    // Firing: a bullet flies before the player's first shot, and the player, Dark by then,
    // absorbs it.
    int enemyShotFrame = -1;
    for (int frame = wakeFrame; frame < kFirstShot && enemyShotFrame < 0; ++frame) {
        if (Count(trace[frame], "Bullet") > 0) {
            enemyShotFrame = frame;
        }
    }
    ASSERT_GT(enemyShotFrame, wakeFrame) << "the awake enemy shot";
    EXPECT_EQ(trace[kSwitchFrame - 1]["player"]["gauge"], 1) << "its Light bullet was absorbed";
    EXPECT_EQ(trace[kSwitchFrame - 1]["player"]["hp"], 4);
    EXPECT_EQ(trace[kSwitchFrame - 1]["player"]["element"], 1);
    EXPECT_EQ(trace[kSwitchFrame]["player"]["element"], 0);

    // Dying: one enemy less, once, with its explosion, while the player fires.
    int deathFrame = -1;
    for (int frame = kFirstShot; frame < kLastFrame && deathFrame < 0; ++frame) {
        if (Count(trace[frame], "WalkEnemy") < enemiesAtStart) {
            deathFrame = frame;
        }
    }
    ASSERT_GT(deathFrame, kFirstShot) << "the enemy died under fire";
    EXPECT_EQ(Count(trace[deathFrame], "WalkEnemy"), enemiesAtStart - 1);
    EXPECT_EQ(Count(trace[deathFrame], "AnimationEffect"), Count(trace[deathFrame - 1], "AnimationEffect") + 1)
        << "one explosion";
    EXPECT_EQ(Count(trace.back(), "WalkEnemy"), enemiesAtStart - 1) << "the others are still there";
    EXPECT_FALSE(trace.back()["gameOver"].get<bool>());
}
