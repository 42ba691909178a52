// The checks the editor runs when it saves (the rules the data tests hold the shipped scenes
// to): a clean stage passes, and each kind of fault is named with its entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/editor/StageRules.h"

namespace {

using nlohmann::json;

// A small stage on the first stage's model, with the player standing at its start.
std::vector<json> CleanStage()
{
    // Four entries in the order the rules demand: sky, stage model, the player, and the process
    // last.
    return {
        json::parse(R"({"ClassName": "SkySphere", "ModelFileName": "Data/Stage/Sky/Sky.gltf", "Tag": 0})"),
        json::parse(R"({"ClassName": "GameObject", "Name": "Stage1", "Tag": 4,
                        "ModelFileName": "Data/Stage/Stage1/Stage1.gltf"})"),
        json::parse(R"({"ClassName": "Player", "Name": "Player", "Tag": 11, "HP": 4, "Speed": 0.02, "MaxSpeed": 0.2,
            "SlowDown": 0.85, "Radius": 0.6, "CenterHight": 0.9,
            "ModelFileName": "Data/Player/PlayerLight/player.gltf",
            "ChargeGageBackTexName": "Data/Texture/UI/ChargeGageBack.png",
            "ChargeGageTexName": "Data/Texture/UI/ChargeGage.png", "RedTexName": "Data/Texture/UI/RedTex.png",
            "ReticleTexName": "Data/Texture/UI/Reticle.png", "Pos": [0, 0, 0]})"),
        json::parse(R"({"ClassName": "ActionGameProcess", "nextScene": "Data/Json/Scene/Title.json",
            "ClickToTex": "Data/Texture/Logo/ClickToContinue.png", "ClearTex": "Data/Texture/Logo/StageClear.png"})"),
    };
}

// Builds a valid WalkEnemy; update merges extra on top, so {"HP": 2.5} replaces the HP of 3 and
// leaves the other keys as they are.
json Walker(const char* extra)
{
    json walker = json::parse(R"({"ClassName": "WalkEnemy", "Name": "Walker", "Tag": 9, "HP": 3, "Radius": 0.8,
        "CenterHight": 1.0, "HormingMax": 28, "HormingMin": 8, "ShootInterval": 150,
        "ModelFileName": "Data/Enemy/WalkEnemyLight/WalkEnemy.gltf", "Pos": [-4, 0, 60]})");
    walker.update(json::parse(extra));
    return walker;
}

}  // namespace

TEST(StageRules, ACleanStagePassesAndEachFaultIsNamedWithItsEntry)
{
    const StageRules rules;
    std::vector<json> stage = CleanStage();
    ASSERT_TRUE(StageRules::IsStage(stage));
    const std::vector<std::string> clean = rules.Check(stage);
    // The message is streamed only when the check fails, when clean holds at least one problem for
    // front() to show.
    EXPECT_TRUE(clean.empty()) << clean.front();

    struct Fault {
        json entry;
        const char* expected;  // a problem holding this text
    };
    // Each fault is inserted at index 3, just before the process, which is why the unknown class
    // is named "entry 3"; the nameless lift fails because it then comes after the player at index
    // 2.
    const Fault faults[] = {
        {json::parse(R"({"ClassName": "Nonsense"})"), "entry 3 (Nonsense): unknown \"ClassName\""},
        {Walker(R"({"Pos": [-4, 5, 60]})"), "WalkEnemy \"Walker\" at (-4.00, 5.00, 60.00): not standing on the stage"},
        {Walker(R"({"HP": 2.5})"), "(WalkEnemy): \"HP\" must be an integer"},
        {Walker(R"({"HormingMin": 30})"), "\"HormingMin\" must be below \"HormingMax\""},
        {Walker(R"({"ModelFileName": "Data/Enemy/None.gltf"})"), "\"Data/Enemy/None.gltf\" does not exist"},
        {json::parse(R"({"ClassName": "Lift", "Name": "Up", "Tag": 20, "IsActive": false, "Speed": 0.006,
                         "ModelFileName": "Data/Stage/Lift/Lift.gltf", "Pos": [0, 0, 20], "MoveTo": [0, 3, 20]})"),
         "Lift \"Up\" at (0.00, 0.00, 20.00): no ledge level with the lift top at (0.00, 3.00, 20.00)"},
        {json::parse(R"({"ClassName": "Lift", "Tag": 20, "IsActive": false, "Speed": 0.006,
                         "ModelFileName": "Data/Stage/Lift/Lift.gltf"})"),
         "lifts must come before the player"},
        {json::parse(R"({"ClassName": "ElementFloor", "Tag": 64, "Element": 0, "SizeW": 6, "SizeH": 6,
                         "Pos": [0.5, 0.03, 20]})"),
         "x and z must be integers"},
    };
    for (const Fault& fault : faults) {
        // A fresh copy each time, so each check sees exactly one fault added to the clean stage.
        std::vector<json> faulty = stage;
        faulty.insert(faulty.end() - 1, fault.entry);  // before the process, which stays last
        std::string all;
        bool found = false;
        for (const std::string& problem : rules.Check(faulty)) {
            // A problem matches if it contains the expected text anywhere, so the prefix naming
            // the entry may vary.
            found |= problem.find(fault.expected) != std::string::npos;
            all += "\n  " + problem;
        }
        EXPECT_TRUE(found) << fault.expected << " not among:" << all;
    }

    // The process must stay last, the player come before what looks for it.
    std::vector<json> reordered = stage;
    // The process becomes entry 2 and the player entry 3, breaking two rules at once.
    std::swap(reordered[2], reordered[3]);
    std::string all;
    // The file name passed here prefixes each message, as in "Stage.json entry 2".
    for (const std::string& problem : rules.Check(reordered, "Stage.json")) {
        all += problem + "\n";
    }
    EXPECT_NE(all.find("Stage.json entry 2 (ActionGameProcess): must come after the player"), std::string::npos) << all;
    EXPECT_NE(all.find("Stage.json: one ActionGameProcess, last"), std::string::npos) << all;
}
