// Checks of the hand-written JSON under Data/Json against the rules the game's classes
// impose: syntax, named files, element pairs, the scene chain, entry order, tags and values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/data/DataFolder.h"

using namespace datacheck;

namespace {

// Collects every broken rule so that one run lists them all.
struct Problems {
    std::vector<std::string> list;

    void Require(bool ok, const std::string& where, const std::string& what)
    {
        if (!ok)
            list.push_back(where + ": " + what);
    }

    std::string Text() const
    {
        std::string all;
        for (const std::string& p : list)
            all += "\n  " + p;
        return all;
    }
};

const std::set<std::string> kBosses = {"Boss1st", "Boss2nd", "Boss3rd"};

void CollectStrings(const Json& value, std::vector<std::pair<std::string, std::string>>& out,
                    const std::string& key = "")
{
    if (value.is_string()) {
        out.emplace_back(key, value.get<std::string>());
    } else if (value.is_array()) {
        for (const Json& item : value)
            CollectStrings(item, out, key);
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            CollectStrings(it.value(), out, it.key());
    }
}

std::set<std::string> ListedPaths(const std::string& file, const char* array, const char* key)
{
    std::set<std::string> paths;
    Json list = ReadJson(file);
    if (Has(list, array) && list.at(array).is_array()) {
        for (const Json& entry : list.at(array))
            paths.insert(Text(entry, key));
    }
    return paths;
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The model a character shows first must be the one of its starting element.
std::string ElementModel(const Json& e, const std::string& lightPath)
{
    return Integer(e, "Element") == 1 ? Replace(lightPath, "Light", "Dark") : lightPath;
}

}  // namespace

TEST(DataJson, EveryFileParsesAsStrictJsonObject)
{
    const std::vector<std::string> files = FilesUnder("Data/Json", ".json");
    ASSERT_FALSE(files.empty()) << "no JSON under Data/Json";
    for (const std::string& file : files) {
        std::string error;
        Json value = ReadJson(file, &error);
        EXPECT_TRUE(value.is_object()) << file << " " << error;
    }
}

TEST(DataJson, EveryNamedFileExistsAndIsPreloaded)
{
    const std::set<std::string> models = ListedPaths("Data/Json/ModelLoad.json", "GameModels", "ModelFileName");
    const std::set<std::string> textures = ListedPaths("Data/Json/TextureLoadJson.json", "GameTextures", "TextureName");
    EXPECT_FALSE(models.empty());
    EXPECT_FALSE(textures.empty());
    Problems p;
    for (const std::string& file : FilesUnder("Data/Json", ".json")) {
        std::vector<std::pair<std::string, std::string>> strings;
        CollectStrings(ReadJson(file), strings);
        for (const auto& [key, value] : strings) {
            if (value.rfind("Data/", 0) == 0) {
                Rules().CheckPath(file + " \"" + key + "\"", key, value, p.list);
            }
        }
    }
    EXPECT_TRUE(p.list.empty()) << p.Text();
}

TEST(DataJson, ElementPairsDifferOnlyInLightAndDark)
{
    Problems p;
    int pairs = 0;
    for (const std::string& file : FilesUnder("Data/Json", ".json")) {
        const std::string name = file.substr(file.rfind('/') + 1);
        if (name.find("Dark") != std::string::npos) {
            p.Require(FileExists(Replace(file, "Dark", "Light")), file, "has no Light partner");
        }
        if (name.find("Light") == std::string::npos) {
            continue;
        }
        const std::string darkFile = file.substr(0, file.rfind('/') + 1) + Replace(name, "Light", "Dark");
        Json light = ReadJson(file);
        Json dark = ReadJson(darkFile);
        if (!dark.is_object()) {
            p.Require(false, file, "has no readable Dark partner " + darkFile);
            continue;
        }
        ++pairs;
        p.Require(Has(light, "Element") && light.at("Element") == 0, file, "\"Element\" must be 0");
        p.Require(Has(dark, "Element") && dark.at("Element") == 1, darkFile, "\"Element\" must be 1");
        Json expected = Json::parse(Replace(light.dump(), "Light", "Dark"));
        if (expected.contains("Element"))
            expected["Element"] = 1;
        p.Require(expected == dark, darkFile, "differs from " + file + " in more than Light/Dark");
    }
    EXPECT_GT(pairs, 0);
    EXPECT_TRUE(p.list.empty()) << p.Text();
}

TEST(DataScenes, TitleLeadsThroughTheThreeBossStagesAndBack)
{
    int processes = 0;
    for (const Json& e : LoadScene("Data/Json/Scene/Title.json").entries) {
        processes += Text(e, "ClassName") == "TitleGameProcess";
    }
    EXPECT_EQ(processes, 1) << "the title needs exactly one TitleGameProcess";

    std::string error;
    const std::vector<std::string> stages = StageChain(&error);
    EXPECT_TRUE(error.empty()) << error;
    ASSERT_EQ(stages.size(), 3u) << "three stages between the title and the return to it";
    const char* bosses[3] = {"Boss1st", "Boss2nd", "Boss3rd"};
    for (size_t i = 0; i < stages.size(); ++i) {
        std::vector<std::string> found;
        for (const Json& e : LoadScene(stages[i]).entries) {
            if (kBosses.count(Text(e, "ClassName")))
                found.push_back(Text(e, "ClassName"));
        }
        EXPECT_EQ(found, std::vector<std::string>{bosses[i]}) << stages[i];
    }
}

TEST(DataScenes, EntriesComeInTheOrderTheGameNeeds)
{
    std::string error;
    const std::vector<std::string> stages = StageChain(&error);
    ASSERT_FALSE(stages.empty()) << error;
    Problems p;
    for (const std::string& path : stages) {
        Rules().CheckOrder(LoadScene(path).entries, path, p.list);
    }
    EXPECT_TRUE(p.list.empty()) << p.Text();
}

TEST(DataJson, ValuesRespectTheGameRules)
{
    Problems p;
    // Integer keys anywhere must be whole numbers, and no scale may be 0.
    for (const std::string& file : FilesUnder("Data/Json", ".json")) {
        StageRules::CheckNumbers(file, ReadJson(file), p.list);
    }

    std::string error;
    for (const std::string& path : StageChain(&error)) {
        const Scene scene = LoadScene(path);
        for (size_t i = 0; i < scene.entries.size(); ++i) {
            Rules().CheckEntry(StageRules::Where(path, i, scene.entries[i]), scene.entries[i], p.list);
        }
    }

    // The files objects load by element. Both of each pair are checked by the pair test.
    for (const char* element : {"Light", "Dark"}) {
        const std::string e = element;
        const std::string bulletFile = "Data/Json/Bullet" + e + ".json";
        const Json bullet = ReadJson(bulletFile);
        const double speed = Number(bullet, "Speed"), radius = Number(bullet, "Radius", 2.0);
        p.Require(Has(bullet, "Radius") && speed > 0 && speed <= 2 * radius, bulletFile,
                  "\"Speed\" must be in (0, 2 x Radius] and \"Radius\" set");
        p.Require(speed * Integer(bullet, "LifeSpan") >= 60, bulletFile, "range below the cannons' 60");
        p.Require(Integer(bullet, "Tag") == 0, bulletFile, "\"Tag\" must be 0");

        const std::string swordFile = "Data/Json/SwordBullet" + e + ".json";
        const Json sword = ReadJson(swordFile);
        p.Require(Integer(sword, "LifeSpan") > 180, swordFile, "\"LifeSpan\" must exceed 180 to hover");
        p.Require(!Text(sword, "ModelFileName").empty() && Integer(sword, "Tag") == 0, swordFile,
                  "needs a model and Tag 0");
        p.Require(!Has(sword, "IsActive") || sword.at("IsActive") == true, swordFile,
                  "a sword with IsActive false is stuck");
        p.Require(Has(sword, "Radius") && Number(sword, "HormingSpeed") > 0 &&
                      Number(sword, "HormingSpeed") <= Number(sword, "Radius") + 0.6,
                  swordFile, "\"HormingSpeed\" must stay within one hit distance");

        const std::string aoeFile = "Data/Json/AoeBullet" + e + ".json";
        const Json aoe = ReadJson(aoeFile);
        const double fall = Number(aoe, "Speed");
        p.Require(Has(aoe, "Radius") && fall < 0 && -fall <= 2 * Number(aoe, "Radius", 2.0), aoeFile,
                  "\"Speed\" must be negative and at most 2 x Radius");
        p.Require(fall < 0 && Integer(aoe, "LifeSpan") >= 8 / -fall, aoeFile, "dies before reaching the ground");

        for (const std::string& shieldFile :
             {"Data/Json/Shield" + e + ".json", "Data/Json/Boss3rdShield" + e + ".json"}) {
            const Json shield = ReadJson(shieldFile);
            p.Require(Integer(shield, "Tag") == (TagAttackHit | TagShield), shieldFile, "\"Tag\" must be 136");
            p.Require(Has(shield, "Radius") && Integer(shield, "HP") >= 1 && !Text(shield, "ModelFileName").empty(),
                      shieldFile, "needs \"Radius\", \"HP\" and a model");
        }
    }
    const Json effect = ReadJson("Data/Json/ShieldEffect.json");
    p.Require(Integer(effect, "Tag") == 0, "ShieldEffect.json", "\"Tag\" must be 0");
    p.Require(Text(effect, "ModelFileName") == ElementModel(effect, "Data/Shield/Light/Shield.gltf"),
              "ShieldEffect.json", "the model must be the fixed shield of its element");

    const Json cannons = ReadJson("Data/Json/BossSpinCannon.json");
    p.Require(Has(cannons, "GameObjects") && cannons.at("GameObjects").is_array() && !cannons.at("GameObjects").empty(),
              "BossSpinCannon.json", "no \"GameObjects\"");
    if (Has(cannons, "GameObjects")) {
        for (const Json& c : cannons.at("GameObjects")) {
            const std::string where = "BossSpinCannon.json " + Text(c, "Name");
            StageRules::CheckSpinCannonKeys(where, c, p.list);
            p.Require(Has(c, "IsActive") && c.at("IsActive") == false, where, "\"IsActive\" must be false");
            p.Require(Has(c, "Pos"), where, "needs an absolute \"Pos\"");
            p.Require(Integer(c, "Tag") == 0 || Integer(c, "Tag") == (TagCharacter | TagAttackHit | TagInvincible),
                      where, "\"Tag\" must be 41 or 0");
        }
    }
    EXPECT_TRUE(p.list.empty()) << p.Text();
}
