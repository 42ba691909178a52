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
    // One message per broken rule, formatted "where: what", in the order the checks ran.
    std::vector<std::string> list;

    // Only a failed check is recorded and nothing stops, so a single test run reports every broken
    // rule instead of the first one.
    void Require(bool ok, const std::string& where, const std::string& what)
    {
        if (!ok)
            list.push_back(where + ": " + what);
    }

    // Each problem gets a newline and two spaces in front, so it prints as an indented list after
    // the gtest message. For example, two problems give "\n  a: x\n  b: y", and an empty list
    // gives an empty string.
    std::string Text() const
    {
        std::string all;
        for (const std::string& p : list)
            all += "\n  " + p;
        return all;
    }
};

// The order test uses this to flag any stage entry whose "ClassName" is not one of these.
const std::set<std::string> kClassNames = {"GameObject",  "Player",      "WalkEnemy",        "FlyEnemy",
                                           "ShieldEnemy", "Boss1st",     "Boss2nd",          "Boss3rd",
                                           "Lift",        "Cannon",      "SpinCannon",       "ElementFloor",
                                           "SkySphere",   "FloatingBox", "TitleGameProcess", "ActionGameProcess"};

// Classes that look for the player while they are loaded.
const std::set<std::string> kNeedPlayerFirst = {"WalkEnemy", "FlyEnemy", "ShieldEnemy", "Boss1st",          "Boss2nd",
                                                "Boss3rd",   "Cannon",   "SpinCannon",  "ActionGameProcess"};

// Used to count the bosses in each stage and to send those entries to CheckBossKeys.
const std::set<std::string> kBosses = {"Boss1st", "Boss2nd", "Boss3rd"};

// Keys read as int_value: a fraction there would silently truncate.
const char* const kIntegerKeys[] = {"Tag",       "Element",        "HP",           "ShootInterval",
                                    "LifeSpan",  "InvincibleTime", "ShieldElemnt", "ShootWayNum",
                                    "BurstWait", "AoeWait"};

// Walks the value recursively and keeps only strings, skipping numbers, booleans and null. Array
// items inherit the key of the array that holds them, so ["a", "b"] under "X" gives ("X", "a") and
// ("X", "b"). A top-level string gets an empty key.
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

// Values under these keys must also be listed in ModelLoad.json. The key spellings are matched
// exactly as the data writes them.
bool IsModelKey(const std::string& key)
{
    return key == "ModelFileName" || key == "LigntModelName" || key == "DarkModelName";
}

// The suffix test needs a key longer than seven characters, so "ReticleTexName" matches but a bare
// "TexName" does not.
bool IsTextureKey(const std::string& key)
{
    return key == "TrailTex" || key == "ClickToTex" || key == "ClearTex" ||
           (key.size() > 7 && key.compare(key.size() - 7, 7, "TexName") == 0);
}

// Collects the `key` value of every element in the `array` member. If the file or the array is
// missing, the set is empty, and a duplicate path collapses to one entry.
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
    // The search resumes just past the inserted text, so a replacement that contains `from` is not
    // replaced again. For example, Replace("LightLight", "Light", "Dark") gives "DarkDark".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

bool IsInteger(double v)
{
    // The 1e-9 tolerance absorbs floating error. For example, 6 / 2 = 3 passes, while 5 / 2 = 2.5
    // fails.
    return std::fabs(v - std::round(v)) < 1e-9;
}

// The light bullet's reach is Speed x LifeSpan, for example 1.5 x 60 = 90. The file is re-read on
// every call.
double BulletRange()
{
    Json bullet = ReadJson("Data/Json/BulletLight.json");
    return Number(bullet, "Speed") * Integer(bullet, "LifeSpan");
}

// The model a character shows first must be the one of its starting element.
std::string ElementModel(const Json& e, const std::string& lightPath)
{
    // Only Element 1 switches to the dark model, by replacing every "Light" in the path. For
    // example, ".../PlayerLight/player.gltf" becomes ".../PlayerDark/player.gltf". Any other
    // value, including an absent key (read as 0), keeps the light path.
    return Integer(e, "Element") == 1 ? Replace(lightPath, "Light", "Dark") : lightPath;
}

// Shared by walking, shield and flying enemies. Only the flying ones skip the body-height rule.
void CheckEnemyKeys(const std::string& where, const Json& e, bool flying, Problems& p)
{
    // 9 is TagCharacter (0x01) | TagAttackHit (0x08), and no other bit may be set.
    p.Require(Integer(e, "Tag") == (TagCharacter | TagAttackHit), where, "\"Tag\" must be 9");
    p.Require(Integer(e, "HP") >= 1, where, "\"HP\" must be at least 1");
    p.Require(Integer(e, "ShootInterval") > 60, where, "\"ShootInterval\" must be above 60 (1 or more to load)");
    p.Require(Number(e, "HormingMin") < Number(e, "HormingMax"), where, "\"HormingMin\" must be below \"HormingMax\"");
    // The homing distance is compared with the light bullet's reach from BulletRange.
    p.Require(Number(e, "HormingMax") <= BulletRange(), where, "\"HormingMax\" beyond the bullet range");
    p.Require(!Text(e, "ModelFileName").empty(), where, "no \"ModelFileName\"");
    if (!flying) {
        // "Radius" falls back to 2.0, so an enemy without it still needs "CenterHight" of at least
        // 2.
        p.Require(Number(e, "CenterHight") >= Number(e, "Radius", 2.0), where, "\"CenterHight\" below \"Radius\"");
    }
}

void CheckBossKeys(const std::string& where, const Json& e, Problems& p)
{
    p.Require(Integer(e, "Tag") == (TagCharacter | TagAttackHit), where, "\"Tag\" must be 9");
    p.Require(Integer(e, "HP") >= 1, where, "\"HP\" must be at least 1");
    p.Require(Integer(e, "ShootInterval") >= 1, where, "\"ShootInterval\" must be at least 1");
    p.Require(Number(e, "CenterHight") >= Number(e, "Radius", 2.0), where, "\"CenterHight\" below \"Radius\"");
    p.Require(Number(e, "HormingMax") > 0, where, "\"HormingMax\" must be positive or the boss never wakes");
    const std::string light = Text(e, "LigntModelName");
    const std::string dark = Text(e, "DarkModelName");
    // The dark name must equal the light name with every "Light" turned into "Dark". For example,
    // "Data/X/Light/a.gltf" pairs only with "Data/X/Dark/a.gltf". An empty light name fails.
    p.Require(!light.empty() && dark == Replace(light, "Light", "Dark"), where,
              "\"LigntModelName\" / \"DarkModelName\" must be a Light/Dark pair");
    // Element 1 requires the dark model, and any other value requires the light one.
    p.Require(Text(e, "ModelFileName") == (Integer(e, "Element") == 1 ? dark : light), where,
              "\"ModelFileName\" must be the model of the starting element");
    p.Require(!Text(e, "HPGageBackTexName").empty() && !Text(e, "HPGageTexName").empty(), where,
              "both HP gauge textures are needed");
    // Boss2nd is checked for spin and wait keys, and every other boss for melee and speed.
    if (Text(e, "ClassName") == "Boss2nd") {
        p.Require(Number(e, "SpinSpeed") > 0, where, "\"SpinSpeed\" must be positive or the spin never ends");
        // The fallback of -1 makes an absent key fail, while an explicit 0 passes.
        p.Require(Integer(e, "BurstWait", -1) >= 0 && Integer(e, "AoeWait", -1) >= 0, where,
                  "\"BurstWait\" and \"AoeWait\" must be 0 or more");
    } else {
        p.Require(Number(e, "MeleeRadius") > 0, where, "\"MeleeRadius\" must be positive");
        p.Require(Number(e, "Speed") > 0, where, "\"Speed\" must be positive");
    }
}

// Used both for SpinCannon scene entries and for the cannons in BossSpinCannon.json.
void CheckSpinCannonKeys(const std::string& where, const Json& e, Problems& p)
{
    p.Require(Integer(e, "ShootWayNum") >= 1, where, "\"ShootWayNum\" must be at least 1");
    // The -1 fallback turns a missing "ShootInterval" into a failure.
    p.Require(Integer(e, "ShootInterval", -1) >= 0, where, "\"ShootInterval\" must be 0 or more");
}

// The per-class rules of one scene entry (after the prefab merge).
void CheckSceneEntry(const std::string& where, const Json& e, Problems& p)
{
    // Each class branch checks its own keys. A class with no branch, such as a GameObject without
    // the StageObject bit, is not checked here.
    const std::string cls = Text(e, "ClassName");
    const int tag = Integer(e, "Tag");
    if (cls == "Player") {
        const double radius = Number(e, "Radius", 2.0), center = Number(e, "CenterHight");
        const double bulletRadius = Number(ReadJson("Data/Json/BulletLight.json"), "Radius", 2.0);
        // Both the Player (0x02) and AttackHit (0x08) bits must be set; other bits may be present
        // too.
        p.Require((tag & (TagPlayer | TagAttackHit)) == (TagPlayer | TagAttackHit), where,
                  "\"Tag\" needs Player and AttackHit");
        p.Require(Number(e, "MaxSpeed") > 0, where, "\"MaxSpeed\" must be positive");
        p.Require(Number(e, "Speed") > 0 && Number(e, "Speed") <= Number(e, "MaxSpeed"), where,
                  "\"Speed\" must be in (0, MaxSpeed]");
        // The -1 fallback makes an absent "SlowDown" fail the lower bound.
        p.Require(Number(e, "SlowDown", -1) >= 0 && Number(e, "SlowDown") < 1, where, "\"SlowDown\" must be in [0, 1)");
        p.Require(Integer(e, "HP") >= 1, where, "\"HP\" must be at least 1");
        p.Require(center >= radius, where, "\"CenterHight\" below \"Radius\"");
        // The body sphere sits at height "CenterHight" with radius "Radius". A bullet at height 1,
        // or at the feet (height 0), must overlap it. Example: radius 2, bullet radius 0.5 and
        // center 2 give |1 - 2| = 1 <= 2.5 and 2 <= 2.5, which passes. A center of 3 fails the
        // feet test. The 1e-6 absorbs rounding.
        p.Require(std::fabs(1.0 - center) <= radius + bulletRadius + 1e-6 && center <= radius + bulletRadius + 1e-6,
                  where, "the body sphere misses bullets at 1 unit or at the feet");
        p.Require(Text(e, "ModelFileName") == ElementModel(e, "Data/Player/PlayerLight/player.gltf"), where,
                  "\"ModelFileName\" must be the fixed player model of the starting element");
        for (const char* key : {"ChargeGageBackTexName", "ChargeGageTexName", "RedTexName", "ReticleTexName"}) {
            p.Require(!Text(e, key).empty(), where, std::string("no \"") + key + "\"");
        }
        // An absent "IsActive" counts as active.
        p.Require(!Has(e, "IsActive") || e.at("IsActive") == true, where, "the player must start active");
    } else if (cls == "WalkEnemy" || cls == "ShieldEnemy") {
        CheckEnemyKeys(where, e, false, p);
        if (cls == "ShieldEnemy") {
            const int shield = Integer(e, "ShieldElemnt");
            p.Require(shield == 0 || shield == 1, where, "\"ShieldElemnt\" must be 0 or 1");
        }
    } else if (cls == "FlyEnemy") {
        CheckEnemyKeys(where, e, true, p);
        // "MoveToY" is compared with the start height taken from "Pos".
        p.Require(Number(e, "MoveToY") >= Position(e).y, where, "\"MoveToY\" is an absolute height above the start");
    } else if (kBosses.count(cls)) {
        CheckBossKeys(where, e, p);
    } else if (cls == "Lift") {
        const Vector3 from = Position(e);
        // "MoveTo" counts only as an array of exactly three elements.
        const bool hasMoveTo = Has(e, "MoveTo") && e.at("MoveTo").is_array() && e.at("MoveTo").size() == 3;
        // 20 is TagStageObject (0x04) | TagLift (0x10).
        p.Require(tag == (TagStageObject | TagLift), where, "\"Tag\" must be 20");
        // The key must be present and false; an absent key fails.
        p.Require(Has(e, "IsActive") && e.at("IsActive") == false, where, "\"IsActive\" must be false");
        p.Require(hasMoveTo, where, "\"MoveTo\" must be [x, y, z]");
        const double speed = Number(e, "Speed");
        p.Require(speed > 0 && speed <= 1, where, "\"Speed\" must be in (0, 1]");
        if (hasMoveTo) {
            const double dy = std::fabs(e.at("MoveTo")[1].get<double>() - from.y);
            // 1.5708 is about pi/2. Example: |dY| 4 at Speed 0.01 gives 0.063 and passes, while
            // Speed 0.02 gives 0.126 and fails.
            p.Require(dy * speed * 1.5708 < 0.1, where, "a rider loses the ground: |dY| x Speed x pi/2 >= 0.1");
        }
    } else if (cls == "Cannon" || cls == "SpinCannon") {
        // 41 is TagCharacter (0x01) | TagAttackHit (0x08) | TagInvincible (0x20).
        p.Require(tag == 0 || tag == (TagCharacter | TagAttackHit | TagInvincible), where, "\"Tag\" must be 41 or 0");
        p.Require(Integer(e, "ShootInterval", -1) >= 0, where, "\"ShootInterval\" must be 0 or more");
        if (cls == "SpinCannon")
            CheckSpinCannonKeys(where, e, p);
    } else if (cls == "ElementFloor") {
        const Vector3 pos = Position(e);
        const double w = Number(e, "SizeW"), h = Number(e, "SizeH");
        p.Require(tag == TagElementArea, where, "\"Tag\" must be 64");
        // With the -1 fallback, an absent "Element" fails instead of reading as 0.
        p.Require(Integer(e, "Element", -1) == 0 || Integer(e, "Element", -1) == 1, where,
                  "\"Element\" must be 0 or 1");
        // A half-size that is a whole number means an even size. For example, 6 passes and 5 fails
        // (half is 2.5).
        p.Require(w > 0 && h > 0 && IsInteger(w / 2) && IsInteger(h / 2), where,
                  "sizes must be positive even integers");
        p.Require(IsInteger(pos.x) && IsInteger(pos.z), where, "x and z must be integers (the area test truncates)");
        p.Require(!Has(e, "Rot") && !Has(e, "Scale") && !Has(e, "ModelFileName"), where, "no Rot, Scale or model");
    } else if (cls == "SkySphere") {
        p.Require(tag == 0, where, "\"Tag\" must be 0");
        p.Require(!Text(e, "ModelFileName").empty(), where, "no \"ModelFileName\"");
    } else if (cls == "FloatingBox") {
        // 4 makes it cover that stops bullets; where it may hang is checked with the stages.
        p.Require(tag == 0 || tag == TagStageObject, where, "\"Tag\" must be 0 or 4");
        p.Require(!Text(e, "ModelFileName").empty(), where, "no \"ModelFileName\"");
    } else if (cls == "GameObject" && (tag & TagStageObject)) {
        const Vector3 pos = Position(e);
        // Exact comparison: any non-zero offset, however small, fails.
        p.Require(pos.x == 0 && pos.y == 0 && pos.z == 0, where, "stage geometry must not be translated");
        p.Require(!Text(e, "ModelFileName").empty(), where, "stage geometry without a model");
    } else if (cls == "ActionGameProcess") {
        p.Require(!Text(e, "ClickToTex").empty() && !Text(e, "ClearTex").empty(), where,
                  "needs \"ClickToTex\" and \"ClearTex\"");
    }
}

}  // namespace

// ReadJson discards a failed parse, so a broken file shows up as a non-object and its error text
// is printed.
TEST(DataJson, EveryFileParsesAsStrictJsonObject)
{
    const std::vector<std::string> files = FilesUnder("Data/Json", ".json");
    // Without any files, the per-file checks below would pass vacuously.
    ASSERT_FALSE(files.empty()) << "no JSON under Data/Json";
    for (const std::string& file : files) {
        std::string error;
        Json value = ReadJson(file, &error);
        EXPECT_TRUE(value.is_object()) << file << " " << error;
    }
}

// Every string anywhere in the JSON that starts with "Data/" is treated as a file path, whatever
// its key.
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
            // rfind from position 0 matches only at the start, so this is a prefix test.
            if (value.rfind("Data/", 0) != 0) {
                continue;
            }
            const std::string where = file + " \"" + key + "\"";
            // Allows bytes 0x21 to 0x7E only. Spaces, control bytes and non-ASCII bytes (negative
            // where char is signed) all fail.
            const bool ascii = std::all_of(value.begin(), value.end(), [](char c) { return c > 0x20 && c < 0x7F; });
            p.Require(ascii && value.find('\\') == std::string::npos && value.find("//") == std::string::npos, where,
                      "\"" + value + "\" must be a plain ASCII path with single forward slashes");
            p.Require(FileExists(value), where, "\"" + value + "\" does not exist");
            // Model and texture keys must also appear in their preload lists. Other "Data/" paths
            // only need to exist.
            if (IsModelKey(key))
                p.Require(models.count(value) == 1, where, value + " is not in ModelLoad.json");
            if (IsTextureKey(key))
                p.Require(textures.count(value) == 1, where, value + " is not in TextureLoadJson.json");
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
        // A "Dark" file needs a "Light" partner. Here every "Dark" in the full path is replaced,
        // directories included.
        if (name.find("Dark") != std::string::npos) {
            p.Require(FileExists(Replace(file, "Dark", "Light")), file, "has no Light partner");
        }
        if (name.find("Light") == std::string::npos) {
            continue;
        }
        // The dark partner is built by replacing only within the file name, so directories named
        // "Light" are left as they are.
        const std::string darkFile = file.substr(0, file.rfind('/') + 1) + Replace(name, "Light", "Dark");
        Json light = ReadJson(file);
        Json dark = ReadJson(darkFile);
        // A missing or unparsable partner comes back from ReadJson as a non-object.
        if (!dark.is_object()) {
            p.Require(false, file, "has no readable Dark partner " + darkFile);
            continue;
        }
        ++pairs;
        p.Require(Has(light, "Element") && light.at("Element") == 0, file, "\"Element\" must be 0");
        p.Require(Has(dark, "Element") && dark.at("Element") == 1, darkFile, "\"Element\" must be 1");
        // Every "Light" in the dumped light JSON, in keys and values alike, becomes "Dark". Then
        // Element is set to 1 if present, and the result must equal the dark file exactly. For
        // example, {"Element":0,"M":"Data/Light/a.gltf"} expects
        // {"Element":1,"M":"Data/Dark/a.gltf"}.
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
        // The comparison result (true or false) is added as 1 or 0.
        processes += Text(e, "ClassName") == "TitleGameProcess";
    }
    EXPECT_EQ(processes, 1) << "the title needs exactly one TitleGameProcess";

    std::string error;
    const std::vector<std::string> stages = StageChain(&error);
    EXPECT_TRUE(error.empty()) << error;
    // ASSERT stops the test here, so bosses[i] below is never indexed past three stages.
    ASSERT_EQ(stages.size(), 3u) << "three stages between the title and the return to it";
    const char* bosses[3] = {"Boss1st", "Boss2nd", "Boss3rd"};
    for (size_t i = 0; i < stages.size(); ++i) {
        std::vector<std::string> found;
        for (const Json& e : LoadScene(stages[i]).entries) {
            if (kBosses.count(Text(e, "ClassName")))
                found.push_back(Text(e, "ClassName"));
        }
        // Stage i must hold exactly one boss entry, and it must be the i-th boss.
        EXPECT_EQ(found, std::vector<std::string>{bosses[i]}) << stages[i];
    }
}

TEST(DataScenes, EntriesComeInTheOrderTheGameNeeds)
{
    std::string error;
    const std::vector<std::string> stages = StageChain(&error);
    // ASSERT ends the test when the chain yields no stages, with StageChain's error as the
    // message.
    ASSERT_FALSE(stages.empty()) << error;
    Problems p;
    for (const std::string& path : stages) {
        const Scene scene = LoadScene(path);
        // An index of -1 means that class has not been seen yet in this scene.
        int playerIndex = -1, processIndex = -1, playerTags = 0, processes = 0, geometry = 0;
        for (size_t i = 0; i < scene.entries.size(); ++i) {
            const Json& e = scene.entries[i];
            const std::string cls = Text(e, "ClassName");
            const std::string where = path + " entry " + std::to_string(i) + " (" + cls + ")";
            p.Require(kClassNames.count(cls) == 1, where, "unknown \"ClassName\"");
            // Any class carrying bit 0x02 counts, not only "Player".
            if (Integer(e, "Tag") & TagPlayer)
                ++playerTags;
            // Only the first Player's index is kept. Later entries are compared with it.
            if (cls == "Player" && playerIndex < 0)
                playerIndex = static_cast<int>(i);
            // The index is overwritten each time, so with processes == 1 it is the sole process.
            if (cls == "ActionGameProcess") {
                processIndex = static_cast<int>(i);
                ++processes;
            }
            if (cls == "GameObject" && (Integer(e, "Tag") & TagStageObject))
                ++geometry;
            if (cls == "SkySphere")
                p.Require(i == 0, where, "the sky must come first");
            if (cls == "Lift")
                p.Require(playerIndex < 0, where, "lifts must come before the player");
            if (kNeedPlayerFirst.count(cls))
                p.Require(playerIndex >= 0, where, "must come after the player");
        }
        p.Require(playerTags == 1, path, "exactly one object may carry the Player tag");
        // Exactly one process, and it must be the final entry.
        p.Require(processes == 1 && processIndex == static_cast<int>(scene.entries.size()) - 1, path,
                  "one ActionGameProcess, last");
        p.Require(geometry >= 1, path, "no stage geometry");
    }
    EXPECT_TRUE(p.list.empty()) << p.Text();
}

TEST(DataJson, ValuesRespectTheGameRules)
{
    Problems p;
    // Integer keys anywhere must be whole numbers, and no scale may be 0.
    for (const std::string& file : FilesUnder("Data/Json", ".json")) {
        // A std::function lets the lambda call itself. It descends into every array and object and
        // checks each object it meets.
        std::function<void(const Json&)> walk = [&](const Json& v) {
            if (v.is_array()) {
                for (const Json& item : v)
                    walk(item);
                return;
            }
            if (!v.is_object())
                return;
            for (const char* key : kIntegerKeys) {
                // A number written with a fraction, even 3.0, parses as a float and fails.
                p.Require(!Has(v, key) || v.at(key).is_number_integer(), file,
                          std::string("\"") + key + "\" must be an integer");
            }
            if (Has(v, "Scale") && v.at("Scale").is_array()) {
                for (const Json& s : v.at("Scale"))
                    p.Require(s.is_number() && s.get<double>() != 0, file, "zero \"Scale\"");
            }
            for (auto it = v.begin(); it != v.end(); ++it)
                walk(it.value());
        };
        walk(ReadJson(file));
    }

    std::string error;
    // The chain's error is reported by the scene tests. Here only the stages it returns are
    // checked.
    for (const std::string& path : StageChain(&error)) {
        const Scene scene = LoadScene(path);
        for (size_t i = 0; i < scene.entries.size(); ++i) {
            CheckSceneEntry(path + " entry " + std::to_string(i) + " (" + Text(scene.entries[i], "ClassName") + ")",
                            scene.entries[i], p);
        }
    }

    // The files objects load by element. Both of each pair are checked by the pair test.
    for (const char* element : {"Light", "Dark"}) {
        const std::string e = element;
        const std::string bulletFile = "Data/Json/Bullet" + e + ".json";
        const Json bullet = ReadJson(bulletFile);
        const double speed = Number(bullet, "Speed"), radius = Number(bullet, "Radius", 2.0);
        // The per-step move may not exceed the bullet's diameter. For example, Radius 0.5 allows
        // Speed up to 1.
        p.Require(Has(bullet, "Radius") && speed > 0 && speed <= 2 * radius, bulletFile,
                  "\"Speed\" must be in (0, 2 x Radius] and \"Radius\" set");
        // The reach, Speed x LifeSpan, must be at least 60. For example, 1 x 60 passes.
        p.Require(speed * Integer(bullet, "LifeSpan") >= 60, bulletFile, "range below the cannons' 60");
        p.Require(Integer(bullet, "Tag") == 0, bulletFile, "\"Tag\" must be 0");

        const std::string swordFile = "Data/Json/SwordBullet" + e + ".json";
        const Json sword = ReadJson(swordFile);
        p.Require(Integer(sword, "LifeSpan") > 180, swordFile, "\"LifeSpan\" must exceed 180 to hover");
        p.Require(!Text(sword, "ModelFileName").empty() && Integer(sword, "Tag") == 0, swordFile,
                  "needs a model and Tag 0");
        p.Require(!Has(sword, "IsActive") || sword.at("IsActive") == true, swordFile,
                  "a sword with IsActive false is stuck");
        // The homing step may be at most Radius + 0.6. For example, Radius 1 allows up to 1.6.
        p.Require(Has(sword, "Radius") && Number(sword, "HormingSpeed") > 0 &&
                      Number(sword, "HormingSpeed") <= Number(sword, "Radius") + 0.6,
                  swordFile, "\"HormingSpeed\" must stay within one hit distance");

        const std::string aoeFile = "Data/Json/AoeBullet" + e + ".json";
        const Json aoe = ReadJson(aoeFile);
        const double fall = Number(aoe, "Speed");
        // Speed is the fall per step, so it must be negative. Its size is capped at the bullet's
        // diameter.
        p.Require(Has(aoe, "Radius") && fall < 0 && -fall <= 2 * Number(aoe, "Radius", 2.0), aoeFile,
                  "\"Speed\" must be negative and at most 2 x Radius");
        // The `fall < 0` check runs first, so the division never sees zero. For example, Speed
        // -0.5 needs LifeSpan >= 16 to cover 8 units.
        p.Require(fall < 0 && Integer(aoe, "LifeSpan") >= 8 / -fall, aoeFile, "dies before reaching the ground");

        for (const std::string& shieldFile :
             {"Data/Json/Shield" + e + ".json", "Data/Json/Boss3rdShield" + e + ".json"}) {
            const Json shield = ReadJson(shieldFile);
            // 136 is TagAttackHit (0x08) | TagShield (0x80).
            p.Require(Integer(shield, "Tag") == (TagAttackHit | TagShield), shieldFile, "\"Tag\" must be 136");
            p.Require(Has(shield, "Radius") && Integer(shield, "HP") >= 1 && !Text(shield, "ModelFileName").empty(),
                      shieldFile, "needs \"Radius\", \"HP\" and a model");
        }
    }
    const Json effect = ReadJson("Data/Json/ShieldEffect.json");
    p.Require(Integer(effect, "Tag") == 0, "ShieldEffect.json", "\"Tag\" must be 0");
    // The effect's own "Element" chooses the light or dark shield path through ElementModel.
    p.Require(Text(effect, "ModelFileName") == ElementModel(effect, "Data/Shield/Light/Shield.gltf"),
              "ShieldEffect.json", "the model must be the fixed shield of its element");

    const Json cannons = ReadJson("Data/Json/BossSpinCannon.json");
    // "GameObjects" must be a non-empty array.
    p.Require(Has(cannons, "GameObjects") && cannons.at("GameObjects").is_array() && !cannons.at("GameObjects").empty(),
              "BossSpinCannon.json", "no \"GameObjects\"");
    if (Has(cannons, "GameObjects")) {
        for (const Json& c : cannons.at("GameObjects")) {
            // Problems are labelled by each cannon's "Name".
            const std::string where = "BossSpinCannon.json " + Text(c, "Name");
            CheckSpinCannonKeys(where, c, p);
            // These cannons must start inactive and carry an explicit "Pos", and their Tag follows
            // the same 41-or-0 rule as scene cannons.
            p.Require(Has(c, "IsActive") && c.at("IsActive") == false, where, "\"IsActive\" must be false");
            p.Require(Has(c, "Pos"), where, "needs an absolute \"Pos\"");
            p.Require(Integer(c, "Tag") == 0 || Integer(c, "Tag") == (TagCharacter | TagAttackHit | TagInvincible),
                      where, "\"Tag\" must be 41 or 0");
        }
    }
    // All problems from the three sections above are reported together.
    EXPECT_TRUE(p.list.empty()) << p.Text();
}
