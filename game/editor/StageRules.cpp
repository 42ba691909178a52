// The rules a stage's scene file must keep, shared by the data tests and the editor's checks
// on save: known classes and keys, numbers in range, files that exist, the order of entries,
// and placement (things stand on a floor, lifts meet ledges).
#include "game/editor/StageRules.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "game/core/GameObject.h"
#include "game/core/ObjectFactory.h"
#include "game/editor/EntryValues.h"
#include "game/editor/StageGeometry.h"

namespace {

using nlohmann::json;
using Problems = std::vector<std::string>;

// Its "Speed", "LifeSpan" and "Radius" set the enemy homing limit and the player's hit-sphere
// check.
const char* const kBulletFile = "Data/Json/BulletLight.json";
const char* const kBossCannonFile = "Data/Json/BossSpinCannon.json";
// Model and texture paths must appear in these preload lists.
const char* const kModelList = "Data/Json/ModelLoad.json";
const char* const kTextureList = "Data/Json/TextureLoadJson.json";

// Classes that look for the player while they are loaded.
const std::set<std::string> kNeedPlayerFirst = {"WalkEnemy", "FlyEnemy", "ShieldEnemy", "Boss1st",          "Boss2nd",
                                                "Boss3rd",   "Cannon",   "SpinCannon",  "ActionGameProcess"};
const std::set<std::string> kBosses = {"Boss1st", "Boss2nd", "Boss3rd"};
// Characters and cannons, which must stand on the stage.
const std::set<std::string> kGrounded = {"Player",  "WalkEnemy", "ShieldEnemy", "Boss1st",
                                         "Boss2nd", "Boss3rd",   "Cannon",      "SpinCannon"};

// Only failures are recorded, each as "where: what". Every check runs, so one call can report many
// problems.
void Require(Problems& problems, bool ok, const std::string& where, const std::string& what)
{
    if (!ok) {
        problems.push_back(where + ": " + what);
    }
}

bool Has(const json& e, const char* key)
{
    return EntryValues::Has(e, key);
}
double Number(const json& e, const char* key, double fallback = 0.0)
{
    return EntryValues::Number(e, key, fallback);
}
int Integer(const json& e, const char* key, int fallback = 0)
{
    return EntryValues::Integer(e, key, fallback);
}
std::string Text(const json& e, const char* key)
{
    return EntryValues::Text(e, key);
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement is never searched again.
    // "Data/LightLight.gltf" becomes "Data/DarkDark.gltf".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

bool IsInteger(double v)
{
    // The 1e-9 tolerance accepts values with float noise, such as 3.0000000001.
    return std::fabs(v - std::round(v)) < 1e-9;
}

// The model a character shows first must be the one of its starting element.
std::string ElementModel(const json& e, const std::string& lightPath)
{
    // Every "Light" in the path is replaced: "Data/Player/PlayerLight/player.gltf" becomes
    // "Data/Player/PlayerDark/player.gltf" for a Dark start.
    return Integer(e, "Element") == Element::Dark ? Replace(lightPath, "Light", "Dark") : lightPath;
}

void CheckEnemyKeys(const std::string& where, const json& e, bool flying, double bulletRange, Problems& p)
{
    Require(p, Integer(e, "Tag") == static_cast<int>(Tag::Character | Tag::AttackHit), where, "\"Tag\" must be 9");
    Require(p, Integer(e, "HP") >= 1, where, "\"HP\" must be at least 1");
    Require(p, Integer(e, "ShootInterval") > 60, where, "\"ShootInterval\" must be above 60 (1 or more to load)");
    Require(p, Number(e, "HormingMin") < Number(e, "HormingMax"), where, "\"HormingMin\" must be below \"HormingMax\"");
    // Range is bullet speed x life span, so homing past it chases targets a bullet cannot reach.
    Require(p, Number(e, "HormingMax") <= bulletRange, where, "\"HormingMax\" beyond the bullet range");
    Require(p, !Text(e, "ModelFileName").empty(), where, "no \"ModelFileName\"");
    if (!flying) {
        // Fliers skip this check, because their height comes from "MoveToY" and placement checks
        // it instead.
        Require(p, Number(e, "CenterHight") >= Number(e, "Radius", 2.0), where, "\"CenterHight\" below \"Radius\"");
    }
}

void CheckBossKeys(const std::string& where, const json& e, Problems& p)
{
    Require(p, Integer(e, "Tag") == static_cast<int>(Tag::Character | Tag::AttackHit), where, "\"Tag\" must be 9");
    Require(p, Integer(e, "HP") >= 1, where, "\"HP\" must be at least 1");
    Require(p, Integer(e, "ShootInterval") >= 1, where, "\"ShootInterval\" must be at least 1");
    Require(p, Number(e, "CenterHight") >= Number(e, "Radius", 2.0), where, "\"CenterHight\" below \"Radius\"");
    // A missing key reads as the fallback 0 and fails here, like any non-positive value.
    Require(p, Number(e, "HormingMax") > 0, where, "\"HormingMax\" must be positive or the boss never wakes");
    const std::string light = Text(e, "LigntModelName");
    const std::string dark = Text(e, "DarkModelName");
    // The dark name must be exactly the light name with each "Light" made "Dark", so both halves
    // of the pair come from one file name.
    Require(p, !light.empty() && dark == Replace(light, "Light", "Dark"), where,
            "\"LigntModelName\" / \"DarkModelName\" must be a Light/Dark pair");
    // The model shown at start must be the one of the element the boss starts in, dark or light.
    Require(p, Text(e, "ModelFileName") == (Integer(e, "Element") == Element::Dark ? dark : light), where,
            "\"ModelFileName\" must be the model of the starting element");
    Require(p, !Text(e, "HPGageBackTexName").empty() && !Text(e, "HPGageTexName").empty(), where,
            "both HP gauge textures are needed");
    // Boss2nd has spin and burst timings in place of the melee keys the other bosses need.
    if (Text(e, "ClassName") == "Boss2nd") {
        Require(p, Number(e, "SpinSpeed") > 0, where, "\"SpinSpeed\" must be positive or the spin never ends");
        Require(p, Integer(e, "BurstWait", -1) >= 0 && Integer(e, "AoeWait", -1) >= 0, where,
                "\"BurstWait\" and \"AoeWait\" must be 0 or more");
    } else {
        Require(p, Number(e, "MeleeRadius") > 0, where, "\"MeleeRadius\" must be positive");
        Require(p, Number(e, "Speed") > 0, where, "\"Speed\" must be positive");
    }
}

// Each string is paired with the key of the nearest enclosing object: {"Tex":["a","b"]} gives
// (Tex, a) and (Tex, b). A bare top-level string has the key "".
void CollectStrings(const json& value, std::vector<std::pair<std::string, std::string>>& out,
                    const std::string& key = "")
{
    if (value.is_string()) {
        out.emplace_back(key, value.get<std::string>());
    } else if (value.is_array()) {
        for (const json& item : value) {
            CollectStrings(item, out, key);
        }
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            CollectStrings(it.value(), out, it.key());
        }
    }
}

std::set<std::string> ListedPaths(const json& list, const char* array, const char* key)
{
    std::set<std::string> paths;
    // A list without the array gives an empty set, so every listed-path check then fails.
    if (Has(list, array) && list.at(array).is_array()) {
        for (const json& entry : list.at(array)) {
            paths.insert(Text(entry, key));
        }
    }
    return paths;
}

}  // namespace

StageRules::StageRules(std::string root) : root(std::move(root))
{
}

// Paths are relative to root. An unreadable file gives null json, and unparseable text gives a
// discarded value, because the parse does not throw.
json StageRules::ReadJson(const std::string& path) const
{
    std::ifstream in(root + path, std::ios::binary);
    if (!in) {
        return json();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false, false);
}

bool StageRules::Exists(const std::string& path) const
{
    std::error_code error;
    // The error_code overload reports failure as false instead of throwing.
    return std::filesystem::is_regular_file(root + path, error);
}

double StageRules::BulletRange() const
{
    const json bullet = ReadJson(kBulletFile);
    // Speed 2 and LifeSpan 60 give a range of 120. The file is read again on each call.
    return Number(bullet, "Speed") * Integer(bullet, "LifeSpan");
}

bool StageRules::IsModelKey(const std::string& key)
{
    return key == "ModelFileName" || key == "LigntModelName" || key == "DarkModelName";
}

bool StageRules::IsTextureKey(const std::string& key)
{
    // Any key ending in "TexName" counts, but not a key that is only "TexName" (size must exceed
    // 7).
    return key == "TrailTex" || key == "ClickToTex" || key == "ClearTex" ||
           (key.size() > 7 && key.compare(key.size() - 7, 7, "TexName") == 0);
}

std::string StageRules::Where(const std::string& prefix, size_t index, const json& entry)
{
    // For example "stage1 entry 3 (Lift)", or "entry 3 (Lift)" without a prefix.
    return (prefix.empty() ? "" : prefix + " ") + "entry " + std::to_string(index) + " (" + Text(entry, "ClassName") +
           ")";
}

bool StageRules::IsStage(const Entries& entries)
{
    // Only a list holding the player or the game process is a stage. Other lists get the entry
    // checks without order or placement rules.
    return std::any_of(entries.begin(), entries.end(), [](const json& e) {
        const std::string cls = Text(e, "ClassName");
        return cls == "Player" || cls == "ActionGameProcess";
    });
}

std::vector<std::string> StageRules::Check(const Entries& entries, const std::string& prefix) const
{
    Problems problems;
    const bool stage = IsStage(entries);
    // CheckOrder already reports unknown classes, so only non-stage lists check them here, which
    // avoids a double report.
    if (stage) {
        CheckOrder(entries, prefix, problems);
    } else {
        const std::vector<std::string> classes = ObjectFactory::ClassNames();
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string cls = Text(entries[i], "ClassName");
            Require(problems, std::find(classes.begin(), classes.end(), cls) != classes.end(),
                    Where(prefix, i, entries[i]), "unknown \"ClassName\"");
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string where = Where(prefix, i, entries[i]);
        CheckEntry(where, entries[i], problems);
        CheckNumbers(where, entries[i], problems);
        CheckPaths(where, entries[i], problems);
    }
    // Placement needs stage geometry and a full stage, so it runs last and only for stages.
    if (stage) {
        CheckPlacement(entries, prefix, problems);
    }
    return problems;
}

void StageRules::CheckOrder(const Entries& entries, const std::string& prefix, Problems& p) const
{
    const std::vector<std::string> classes = ObjectFactory::ClassNames();
    const std::string scene = prefix.empty() ? "the scene" : prefix;
    int playerIndex = -1, processIndex = -1, playerTags = 0, processes = 0, geometry = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const json& e = entries[i];
        const std::string cls = Text(e, "ClassName");
        const std::string where = Where(prefix, i, e);
        Require(p, std::find(classes.begin(), classes.end(), cls) != classes.end(), where, "unknown \"ClassName\"");
        // Any entry with the Player bit counts, whatever its class.
        if (Integer(e, "Tag") & Tag::Player) {
            ++playerTags;
        }
        // Only the first Player is recorded, so later entries are judged against it.
        if (cls == "Player" && playerIndex < 0) {
            playerIndex = static_cast<int>(i);
        }
        if (cls == "ActionGameProcess") {
            // The index is overwritten each time, but with exactly one process it is that
            // process's index.
            processIndex = static_cast<int>(i);
            ++processes;
        }
        if (cls == "GameObject" && (Integer(e, "Tag") & Tag::StageObject)) {
            ++geometry;
        }
        if (cls == "SkySphere") {
            // The sky is accepted only at index 0.
            Require(p, i == 0, where, "the sky must come first");
        }
        if (cls == "Lift") {
            // Reported when a Player has already been seen earlier in the list.
            Require(p, playerIndex < 0, where, "lifts must come before the player");
        }
        if (kNeedPlayerFirst.count(cls)) {
            // Reported when no Player precedes these classes.
            Require(p, playerIndex >= 0, where, "must come after the player");
        }
    }
    Require(p, playerTags == 1, scene, "exactly one object may carry the Player tag");
    // With 5 entries the process must sit at index 4.
    Require(p, processes == 1 && processIndex == static_cast<int>(entries.size()) - 1, scene,
            "one ActionGameProcess, last");
    // Counts plain GameObject entries carrying the StageObject bit, the same test CheckPlacement
    // uses to gather floors.
    Require(p, geometry >= 1, scene, "no stage geometry");
}

void StageRules::CheckSpinCannonKeys(const std::string& where, const json& e, Problems& p)
{
    Require(p, Integer(e, "ShootWayNum") >= 1, where, "\"ShootWayNum\" must be at least 1");
    // The fallback -1 makes a missing key fail, while 0 is allowed.
    Require(p, Integer(e, "ShootInterval", -1) >= 0, where, "\"ShootInterval\" must be 0 or more");
}

void StageRules::CheckEntry(const std::string& where, const json& e, Problems& p) const
{
    const std::string cls = Text(e, "ClassName");
    const int tag = Integer(e, "Tag");
    if (cls == "Player") {
        const double radius = Number(e, "Radius", 2.0), center = Number(e, "CenterHight");
        // The player's sphere is checked against the bullet's radius from its own file, with 2 as
        // the fallback.
        const double bulletRadius = Number(ReadJson(kBulletFile), "Radius", 2.0);
        // Both bits must be set. Any other bits are allowed.
        Require(p, (tag & (Tag::Player | Tag::AttackHit)) == (Tag::Player | Tag::AttackHit), where,
                "\"Tag\" needs Player and AttackHit");
        Require(p, Number(e, "MaxSpeed") > 0, where, "\"MaxSpeed\" must be positive");
        Require(p, Number(e, "Speed") > 0 && Number(e, "Speed") <= Number(e, "MaxSpeed"), where,
                "\"Speed\" must be in (0, MaxSpeed]");
        // The fallback -1 makes a missing "SlowDown" fail the lower bound.
        Require(p, Number(e, "SlowDown", -1) >= 0 && Number(e, "SlowDown") < 1, where,
                "\"SlowDown\" must be in [0, 1)");
        Require(p, Integer(e, "HP") >= 1, where, "\"HP\" must be at least 1");
        Require(p, center >= radius, where, "\"CenterHight\" below \"Radius\"");
        // For example, radius 2, bullet radius 0.5 and centre 2 pass (|1 - 2| = 1 and 2 are both ≤
        // 2.5), while centre 3 fails the feet test (3 > 2.5).
        Require(p, std::fabs(1.0 - center) <= radius + bulletRadius + 1e-6 && center <= radius + bulletRadius + 1e-6,
                where, "the body sphere misses bullets at 1 unit or at the feet");
        Require(p, Text(e, "ModelFileName") == ElementModel(e, "Data/Player/PlayerLight/player.gltf"), where,
                "\"ModelFileName\" must be the fixed player model of the starting element");
        for (const char* key : {"ChargeGageBackTexName", "ChargeGageTexName", "RedTexName", "ReticleTexName"}) {
            Require(p, !Text(e, key).empty(), where, std::string("no \"") + key + "\"");
        }
        // A missing "IsActive" passes. Only an explicit value other than true fails.
        Require(p, !Has(e, "IsActive") || e.at("IsActive") == true, where, "the player must start active");
    } else if (cls == "WalkEnemy" || cls == "ShieldEnemy") {
        CheckEnemyKeys(where, e, false, BulletRange(), p);
        if (cls == "ShieldEnemy") {
            const int shield = Integer(e, "ShieldElemnt");
            Require(p, shield == 0 || shield == 1, where, "\"ShieldElemnt\" must be 0 or 1");
        }
    } else if (cls == "FlyEnemy") {
        CheckEnemyKeys(where, e, true, BulletRange(), p);
        // Start 5 with "MoveToY" 8 passes. "MoveToY" 3 fails, since it is an absolute height below
        // the start.
        Require(p, Number(e, "MoveToY") >= EntryValues::Position(e).y, where,
                "\"MoveToY\" is an absolute height above the start");
    } else if (kBosses.count(cls)) {
        CheckBossKeys(where, e, p);
    } else if (cls == "Lift") {
        const Vector3 from = EntryValues::Position(e);
        // "MoveTo" must be an array of exactly three items. Only its y is used further here.
        const bool hasMoveTo = Has(e, "MoveTo") && e.at("MoveTo").is_array() && e.at("MoveTo").size() == 3;
        Require(p, tag == static_cast<int>(Tag::StageObject | Tag::Lift), where, "\"Tag\" must be 20");
        Require(p, Has(e, "IsActive") && e.at("IsActive") == false, where, "\"IsActive\" must be false");
        Require(p, hasMoveTo, where, "\"MoveTo\" must be [x, y, z]");
        const double speed = Number(e, "Speed");
        // A speed of 0 never moves the lift, and the upper bound of 1 keeps the ride check below
        // meaningful.
        Require(p, speed > 0 && speed <= 1, where, "\"Speed\" must be in (0, 1]");
        if (hasMoveTo && e.at("MoveTo")[1].is_number()) {
            const double dy = std::fabs(e.at("MoveTo")[1].get<double>() - from.y);
            // For example, |dY| 4 at speed 0.01 gives 0.063 and passes, while speed 0.02 gives
            // 0.126 and fails.
            Require(p, dy * speed * 1.5708 < 0.1, where, "a rider loses the ground: |dY| x Speed x pi/2 >= 0.1");
        }
    } else if (cls == "Cannon" || cls == "SpinCannon") {
        // Tag 0 makes the cannon inert, and 41 is the full value the message names. No partial set
        // of those bits is accepted.
        Require(p, tag == 0 || tag == static_cast<int>(Tag::Character | Tag::AttackHit | Tag::Invincible), where,
                "\"Tag\" must be 41 or 0");
        Require(p, Integer(e, "ShootInterval", -1) >= 0, where, "\"ShootInterval\" must be 0 or more");
        if (cls == "SpinCannon") {
            CheckSpinCannonKeys(where, e, p);
        }
    } else if (cls == "ElementFloor") {
        const Vector3 pos = EntryValues::Position(e);
        const double w = Number(e, "SizeW"), h = Number(e, "SizeH");
        Require(p, tag == static_cast<int>(Tag::ElementArea), where, "\"Tag\" must be 64");
        Require(p, Integer(e, "Element", -1) == 0 || Integer(e, "Element", -1) == 1, where,
                "\"Element\" must be 0 or 1");
        // Halves must be whole: 6 passes (3), while 5 fails (2.5) and so do 0 and negative sizes.
        Require(p, w > 0 && h > 0 && IsInteger(w / 2) && IsInteger(h / 2), where,
                "sizes must be positive even integers");
        // Only x and z must be whole. The height is free, and placement checks it against the
        // floor.
        Require(p, IsInteger(pos.x) && IsInteger(pos.z), where, "x and z must be integers (the area test truncates)");
        Require(p, !Has(e, "Rot") && !Has(e, "Scale") && !Has(e, "ModelFileName"), where, "no Rot, Scale or model");
    } else if (cls == "SkySphere") {
        Require(p, tag == 0, where, "\"Tag\" must be 0");
        Require(p, !Text(e, "ModelFileName").empty(), where, "no \"ModelFileName\"");
    } else if (cls == "FloatingBox") {
        // 4 makes it cover that stops bullets; where it may hang is checked with the placement.
        Require(p, tag == 0 || tag == Tag::StageObject, where, "\"Tag\" must be 0 or 4");
        Require(p, !Text(e, "ModelFileName").empty(), where, "no \"ModelFileName\"");
    } else if (cls == "GameObject" && (tag & Tag::StageObject)) {
        const Vector3 pos = EntryValues::Position(e);
        // The test uses exact comparison, so any offset, however small, fails.
        Require(p, pos.x == 0 && pos.y == 0 && pos.z == 0, where, "stage geometry must not be translated");
        Require(p, !Text(e, "ModelFileName").empty(), where, "stage geometry without a model");
    } else if (cls == "ActionGameProcess") {
        Require(p, !Text(e, "ClickToTex").empty() && !Text(e, "ClearTex").empty(), where,
                "needs \"ClickToTex\" and \"ClearTex\"");
    }
}

// Recurses through arrays and objects, so integer keys and scales nested anywhere in an entry are
// checked at every object level.
void StageRules::CheckNumbers(const std::string& where, const json& value, Problems& p)
{
    // Keys read as integers: a fraction there would silently truncate.
    static const char* const kIntegerKeys[] = {"Tag",       "Element",        "HP",           "ShootInterval",
                                               "LifeSpan",  "InvincibleTime", "ShieldElemnt", "ShootWayNum",
                                               "BurstWait", "AoeWait"};
    if (value.is_array()) {
        for (const json& item : value) {
            CheckNumbers(where, item, p);
        }
        return;
    }
    if (!value.is_object()) {
        return;
    }
    for (const char* key : kIntegerKeys) {
        // is_number_integer is false for 1.0, so a whole number written with a point fails too.
        Require(p, !Has(value, key) || value.at(key).is_number_integer(), where,
                std::string("\"") + key + "\" must be an integer");
    }
    if (Has(value, "Scale") && value.at("Scale").is_array()) {
        for (const json& s : value.at("Scale")) {
            // Each scale component must be a number other than 0. A string or null fails as well.
            Require(p, s.is_number() && s.get<double>() != 0, where, "zero \"Scale\"");
        }
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        CheckNumbers(where, it.value(), p);
    }
}

void StageRules::CheckPaths(const std::string& where, const json& entry, Problems& p) const
{
    std::vector<std::pair<std::string, std::string>> strings;
    CollectStrings(entry, strings);
    for (const auto& [key, value] : strings) {
        // Only strings starting with "Data/" are treated as file paths.
        if (value.rfind("Data/", 0) == 0) {
            CheckPath(where + " \"" + key + "\"", key, value, p);
        }
    }
}

void StageRules::CheckPath(const std::string& where, const std::string& key, const std::string& value,
                           Problems& p) const
{
    // The two preload lists are read once per StageRules object and then reused by every later
    // call.
    if (!listsRead) {
        preloadedModels = ListedPaths(ReadJson(kModelList), "GameModels", "ModelFileName");
        preloadedTextures = ListedPaths(ReadJson(kTextureList), "GameTextures", "TextureName");
        listsRead = true;
    }
    // Only printable ASCII without spaces passes: each character must lie strictly between 0x20
    // and 0x7F.
    const bool ascii = std::all_of(value.begin(), value.end(), [](char c) { return c > 0x20 && c < 0x7F; });
    Require(p, ascii && value.find('\\') == std::string::npos && value.find("//") == std::string::npos, where,
            "\"" + value + "\" must be a plain ASCII path with single forward slashes");
    // Exists resolves the path against root, as the game would from its working directory.
    Require(p, Exists(value), where, "\"" + value + "\" does not exist");
    // Keys that name both a model and a texture are checked against both lists.
    if (IsModelKey(key)) {
        Require(p, preloadedModels.count(value) == 1, where, value + " is not in ModelLoad.json");
    }
    if (IsTextureKey(key)) {
        Require(p, preloadedTextures.count(value) == 1, where, value + " is not in TextureLoadJson.json");
    }
}

void StageRules::CheckPlacement(const Entries& entries, const std::string& prefix, Problems& problems) const
{
    const std::string scene = prefix.empty() ? "the scene" : prefix;
    std::vector<StageGeometry::Triangle> floors;
    // Floors are every stage-geometry GameObject's model, placed by its world matrix. A model that
    // fails to load adds nothing.
    for (const json& e : entries) {
        if (Text(e, "ClassName") == "GameObject" && (Integer(e, "Tag") & Tag::StageObject)) {
            if (const auto model = StageGeometry::LoadModel(root + Text(e, "ModelFileName"))) {
                StageGeometry::AppendTriangles(*model, EntryValues::WorldMatrix(e), floors);
            }
        }
    }
    // With no triangles every probe would miss, so placement is skipped after this single report.
    if (floors.empty()) {
        problems.push_back(scene + ": no stage geometry loads");
        return;
    }
    // The floor height below a point, from far above.
    auto floorBelow = [&](float x, float fromY, float z) {
        const float d = StageGeometry::DistanceDown(floors, Vector3(x, fromY, z));
        // A miss gives -1e9, so any height measured from it is enormous and fails the closeness
        // checks.
        return d < 0 ? -1e9f : fromY - d;
    };
    // The first boss's turrets are placed by absolute position in their own file.
    std::vector<json> placed = entries;
    const json turrets = ReadJson(kBossCannonFile);
    for (const json& e : entries) {
        if (Text(e, "ClassName") == "Boss1st" && Has(turrets, "GameObjects") && turrets.at("GameObjects").is_array()) {
            // Each turret is copied, so naming it "SpinCannon" leaves the file's data untouched.
            // They are added once for each Boss1st entry.
            for (json c : turrets.at("GameObjects")) {
                c["ClassName"] = "SpinCannon";
                placed.push_back(c);
            }
        }
    }
    const std::string lead = prefix.empty() ? "" : prefix + " ";
    for (const json& e : placed) {
        const std::string cls = Text(e, "ClassName");
        const Vector3 p = EntryValues::Position(e);
        // Names the object by class, "Name" and position, since placed turrets have no index in
        // the list.
        const std::string where = lead + cls + " \"" + Text(e, "Name") + "\" at " + EntryValues::Describe(p);
        if (kGrounded.count(cls)) {
            // The game's ground probe starts 0.8 above the feet and grounds below 0.9.
            const float d = StageGeometry::DistanceDown(floors, p + Vector3(0, 0.8f, 0));
            if (d < 0.7f || d >= 0.9f) {
                problems.push_back(where + ": not standing on the stage");
            }
            // Room for the body: nothing solid within 2.5 above the feet.
            const float up = StageGeometry::DistanceAlong(floors, p + Vector3(0, 0.05f, 0), Vector3(0, 1, 0));
            // A negative distance means nothing is above, so open sky passes.
            if (up >= 0.0f && up < 2.5f) {
                problems.push_back(where + ": placed inside or under geometry");
            }
        } else if (cls == "FlyEnemy") {
            const float floor = floorBelow(p.x, p.y, p.z);
            // Both the start height and the "MoveToY" target must clear the floor below the start,
            // by 0.9 and 1.0.
            if (p.y - floor < 0.9f || Number(e, "MoveToY") - floor < 1.0f) {
                problems.push_back(where + ": too close to the floor below, it would snap onto it");
            }
        } else if (cls == "ElementFloor") {
            // Corners are pulled 0.1 inward so an edge exactly over a drop still measures the
            // floor it covers: SizeW 4 gives a half-width of 1.9.
            const float w = static_cast<float>(Number(e, "SizeW")) * 0.5f - 0.1f;
            const float h = static_cast<float>(Number(e, "SizeH")) * 0.5f - 0.1f;
            for (const Vector3& corner :
                 {p, p + Vector3(-w, 0, -h), p + Vector3(w, 0, -h), p + Vector3(-w, 0, h), p + Vector3(w, 0, h)}) {
                // Probing from 0.5 above the floor's own height finds the surface just under it
                // rather than a ceiling higher up.
                const float gap = p.y - floorBelow(corner.x, p.y + 0.5f, corner.z);
                // The band is widened by 0.001 each way so 0.01 and 0.05 pass despite float
                // rounding.
                if (gap < 0.009f || gap > 0.051f) {
                    problems.push_back(where + ": must lie 0.01 to 0.05 above the floor over its whole area");
                    break;
                }
            }
        } else if (cls == "FloatingBox" && (Integer(e, "Tag") & Tag::StageObject)) {
            // A box that stops bullets is stage geometry that moves without a previous place
            // kept, so anything above it would be thrown about by its turns and bobs (the
            // ground probe moves whatever it finds below by the floor's movement). It may only
            // hang where nothing can ever be above it: no stage geometry within its reach at
            // any height (up to 10 above or below where it is placed, turning, up to twice its
            // 1.6 size), and no flier near enough to drift over it.
            constexpr float kReach = 4.0f;
            bool clear = true;
            // A 9 x 9 grid of vertical probes, one unit apart, across the box's reach.
            for (float dx = -kReach; dx <= kReach && clear; dx += 1.0f) {
                for (float dz = -kReach; dz <= kReach && clear; dz += 1.0f) {
                    // Probing down from 1000 finds geometry at any height, so any hit at all rules
                    // the spot out.
                    clear = StageGeometry::DistanceDown(floors, Vector3(p.x + dx, 1000.0f, p.z + dz)) < 0.0f;
                }
            }
            if (!clear) {
                problems.push_back(where + ": stage geometry within its reach, something could stand above it");
            }
            for (const json& other : placed) {
                const Vector3 q = EntryValues::Position(other);
                const float flat = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.z - p.z) * (q.z - p.z));
                // Compares horizontal distance only. The box itself is in the list but is no
                // FlyEnemy, so it never matches.
                if (Text(other, "ClassName") == "FlyEnemy" && flat < 40.0f) {
                    problems.push_back(where + ": a flier " + EntryValues::Describe(q) + " could drift over it");
                }
            }
        } else if (cls == "Lift") {
            // A lift must join floors: flush with a ledge beside it at both ends of its trip.
            const auto model = StageGeometry::LoadModel(root + Text(e, "ModelFileName"));
            Vector3 to;
            // A missing model or "MoveTo" is reported by the entry rules, so placement just skips
            // the lift.
            if (!model || !EntryValues::Triple(e, "MoveTo", to)) {
                continue;  // the entry rules name both
            }
            std::vector<StageGeometry::Triangle> pad;
            // Identity placement gives the pad's extents in its own model space.
            StageGeometry::AppendTriangles(*model, Matrix(), pad);
            // top is the highest vertex; halfX and halfZ are the largest absolute x and z, so the
            // pad is taken as symmetric about its origin.
            float top = -1e9f, halfX = 0, halfZ = 0;
            for (const StageGeometry::Triangle& t : pad) {
                for (const Vector3& v : {t.a, t.b, t.c}) {
                    top = std::max(top, v.y);
                    halfX = std::max(halfX, std::fabs(v.x));
                    halfZ = std::max(halfZ, std::fabs(v.z));
                }
            }
            // Checks both the start and the end of the trip.
            for (const Vector3& at : {p, to}) {
                const float surface = at.y + top;
                bool joined = false;
                for (const Vector3& side : {Vector3(halfX + 1, 0, 0), Vector3(-halfX - 1, 0, 0),
                                            Vector3(0, 0, halfZ + 1), Vector3(0, 0, -halfZ - 1)}) {
                    // Probes one unit past each of the four pad edges, from 3 above the top. For
                    // example, with the top at 6, a ledge at 5.7 joins and one at 5.4 does not.
                    joined |= std::fabs(floorBelow(at.x + side.x, surface + 3.0f, at.z + side.z) - surface) < 0.5f;
                }
                if (!joined) {
                    problems.push_back(where + ": no ledge level with the lift top at " + EntryValues::Describe(at));
                }
            }
        }
    }
}
