// Every settings object the game ships, loaded as the game loads it (the prefab merged for
// scene entries): what the object's Serialize writes holds every key its class asked for
// while it was read, at the value read, and reads back to the same settings.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/math/EulerTransform.h"
#include "game/bullets/AoeBullet.h"
#include "game/bullets/Bullet.h"
#include "game/bullets/SwordBullet.h"
#include "game/bosses/BossSpinCannon.h"
#include "game/core/GameObject.h"
#include "game/core/Json.h"
#include "game/core/ObjectFactory.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "game/editor/Editor.h"
#include "game/effects/Shield.h"
#include "game/effects/ShieldEffect.h"

namespace {

using Maker = std::function<std::shared_ptr<GameObject>()>;

// One case: where names its source in failure messages, make builds a fresh object of the class
// that reads it, and json is the settings handed to that object's Deserialize.
struct Settings {
    std::string where;
    Maker make;
    Json json;
};

// Takes only the .json files directly inside folder, each prefixed with the folder path, and sorts
// them so cases run and are named in the same order each time; directory_iterator throws if the
// folder cannot be opened.
std::vector<std::string> JsonFiles(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") {
            files.push_back(folder + "/" + entry.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The lambda keeps its own copy of className and creates nothing until it is called, so each call
// gives a new object; a null result is reported by the test as "no class".
Maker ByClass(const std::string& className)
{
    return [className] { return ObjectFactory::CreateObject(className); };
}

// For files that carry no class name of their own, the class is fixed here instead.
template <class T>
Maker Make()
{
    return [] { return std::make_shared<T>(); };
}

// Everything shipped: scene entries, prefabs, and the files objects load for what they spawn.
std::vector<Settings> Shipped()
{
    ResourceFactory& factory = ResourceFactory::GetInstance();
    std::vector<Settings> all;
    for (const std::string& scene : JsonFiles("Data/Json/Scene")) {
        // Each scene entry is copied before MergePrefab, so the merge changes only this case;
        // where reads as, say, "Data/Json/Scene/Stage1.json entry 3".
        const std::vector<Json> entries = factory.GetJson(scene)["GameObjects"].ArrayItems();
        for (size_t i = 0; i < entries.size(); ++i) {
            Json merged = entries[i];
            factory.MergePrefab(merged);
            // The class comes from the merged entry, so a ClassName supplied only by the prefab
            // still counts.
            all.push_back({scene + " entry " + std::to_string(i), ByClass(merged["ClassName"].StringValue()), merged});
        }
    }
    for (const std::string& prefab : JsonFiles("Data/Json/Prefab")) {
        // A prefab file names no class the test can read directly, so Editor::ClassOfPrefab
        // supplies it.
        all.push_back({prefab, ByClass(Editor::ClassOfPrefab(prefab)), factory.GetJson(prefab)});
    }
    const std::pair<const char*, Maker> spawned[] = {
        {"Data/Json/BulletLight.json", Make<Bullet>()},
        {"Data/Json/BulletDark.json", Make<Bullet>()},
        {"Data/Json/SwordBulletLight.json", Make<SwordBullet>()},
        {"Data/Json/SwordBulletDark.json", Make<SwordBullet>()},
        {"Data/Json/AoeBulletLight.json", Make<AoeBullet>()},
        {"Data/Json/AoeBulletDark.json", Make<AoeBullet>()},
        {"Data/Json/ShieldLight.json", Make<Shield>()},
        {"Data/Json/ShieldDark.json", Make<Shield>()},
        {"Data/Json/Boss3rdShieldLight.json", Make<Shield>()},
        {"Data/Json/Boss3rdShieldDark.json", Make<Shield>()},
        {"Data/Json/ShieldEffect.json", Make<ShieldEffect>()},
    };
    for (const auto& [file, make] : spawned) {
        all.push_back({file, make, factory.GetJson(file)});
    }
    // This file holds an array of cannon settings rather than one object, so each element becomes
    // its own case tagged with its index.
    const std::vector<Json> cannons = factory.GetJson("Data/Json/BossSpinCannon.json")["GameObjects"].ArrayItems();
    for (size_t i = 0; i < cannons.size(); ++i) {
        all.push_back({"Data/Json/BossSpinCannon.json entry " + std::to_string(i), Make<BossSpinCannon>(), cannons[i]});
    }
    return all;
}

// Equal as the class reads them: numbers as floats, angles as the rotation they make.
bool SameValue(const std::string& key, const nlohmann::json& read, const nlohmann::json& written)
{
    // Rot is compared as the rotation matrices the two Euler triples produce, so two triples that
    // make the same rotation count as equal.
    if (key == "Rot") {
        Vector3 a, b;
        if (!Json(read).ReadVector3(a) || !Json(written).ReadVector3(b)) {
            return false;
        }
        const Matrix ma = EulerTransform::Rotation(a), mb = EulerTransform::Rotation(b);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                // Each of the nine matrix elements may differ by at most 1e-5.
                if (std::fabs(ma(r, c) - mb(r, c)) > 1e-5f) {
                    return false;
                }
            }
        }
        return true;
    }
    if (read.is_number() && written.is_number()) {
        // Both numbers are narrowed to float and allowed a relative error of 1e-6, never less than
        // 1e-6 absolute: for a = 1000 the tolerance is 1e-3, for a = 0.02 it is 1e-6.
        const float a = static_cast<float>(read.get<double>()), b = static_cast<float>(written.get<double>());
        return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::fabs(a));
    }
    // Same-size arrays are compared element by element with an empty key, so Pos is compared as
    // numbers and not as a rotation.
    if (read.is_array() && written.is_array() && read.size() == written.size()) {
        for (size_t i = 0; i < read.size(); ++i) {
            if (!SameValue("", read[i], written[i])) {
                return false;
            }
        }
        return true;
    }
    // Everything else, such as strings, booleans, or arrays of different length, must match
    // exactly.
    return read == written;
}

}  // namespace

TEST(SerializeRoundTrip, EveryShippedSettingWritesBackEveryKeyItsClassReads)
{
    SceneManager& scene = SceneManager::GetInstance();
    const std::vector<Settings> all = Shipped();
    // Guards against the data folders yielding almost no cases, which would let the loop pass on
    // nothing.
    ASSERT_GT(all.size(), 40u);
    for (const Settings& settings : all) {
        // Each case starts from the empty scene, so objects left from the previous case do not
        // carry over.
        scene.LoadScene("");
        const std::shared_ptr<GameObject> object = settings.make();
        ASSERT_TRUE(object) << settings.where << ": no class";
        std::set<std::string> read;
        {
            // The log lives only for this block, so the keys it collects are those touched by
            // Deserialize and not by the Serialize call below.
            Json::KeyLog log(settings.json);
            object->Deserialize(settings.json);
            read = log.Keys();
        }
        const nlohmann::json written = object->Serialize();
        // An empty read set would make the key loop below pass without checking anything.
        EXPECT_FALSE(read.empty()) << settings.where;
        for (const std::string& key : read) {
            // ASSERT stops here because indexing a const nlohmann::json with a missing key is not
            // allowed.
            ASSERT_TRUE(written.contains(key))
                << settings.where << ": " << object->ClassName() << " reads \"" << key << "\" but does not write it";
            const Json value = settings.json[key];
            // A null value is not compared; such a key is only required to be written.
            if (!value.IsNull()) {
                EXPECT_TRUE(SameValue(key, value.Raw(), written[key]))
                    << settings.where << " \"" << key << "\": read " << value.Dump() << ", written "
                    << written[key].dump();
            }
        }
        // And what was written reads back to the same settings.
        scene.LoadScene("");
        // Second half: what was written is read by a fresh object and written again, and every
        // written key must come back at the same value.
        const std::shared_ptr<GameObject> again = settings.make();
        again->Deserialize(Json(written));
        const nlohmann::json rewritten = again->Serialize();
        for (auto it = written.begin(); it != written.end(); ++it) {
            // value() with a null default lets the message print null for a missing key instead of
            // indexing it.
            EXPECT_TRUE(rewritten.contains(it.key()) && SameValue(it.key(), it.value(), rewritten[it.key()]))
                << settings.where << " \"" << it.key() << "\": " << it.value().dump() << " came back as "
                << rewritten.value(it.key(), nlohmann::json()).dump();
        }
    }
    // Leaves the empty scene for whatever test runs next.
    scene.LoadScene("");
}

TEST(SerializeRoundTrip, WhatAClassDoesNotReadItDoesNotWrite)
{
    // The processes read no base keys: a copy of theirs pasted elsewhere must not bring any.
    for (const char* className : {"TitleGameProcess", "ActionGameProcess"}) {
        const std::shared_ptr<GameObject> object = ObjectFactory::CreateObject(className);
        // The settings hold the base keys Name and Tag beside nextScene; every key the process
        // writes must be one it read from them.
        const Json json = Json::Parse(R"({"nextScene": "Data/Json/Scene/Stage1.json", "Name": "Flow", "Tag": 4})");
        Json::KeyLog log(json);
        object->Deserialize(json);
        const nlohmann::json written = object->Serialize();
        for (auto it = written.begin(); it != written.end(); ++it) {
            // Keys() is a set, so the count is 0 or 1.
            EXPECT_EQ(log.Keys().count(it.key()), 1u) << className << " writes \"" << it.key() << "\" it never reads";
        }
        EXPECT_EQ(written["nextScene"], "Data/Json/Scene/Stage1.json");
    }
    SceneManager::GetInstance().LoadScene("");
}
