/*
 * Works out, for each scene class, which settings keys the editor's inspector shows and how each
 * one is edited. Of builds a throwaway object through the object factory and walks what its
 * Serialize writes. It types each key with KindOf, then sorts the list into inspector order with
 * Rank. The result is cached per class name for the rest of the run, and Names reads the same
 * cached list.
 */
#include "game/editor/ClassKeys.h"

#include <algorithm>
#include <map>

#include "game/core/GameObject.h"
#include "game/core/ObjectFactory.h"

namespace {

bool EndsWith(const std::string& text, const char* end)
{
    const std::string tail(end);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Where a key goes in the inspector; keys not named here follow by name.
int Rank(const std::string& key)
{
    // A key's index in this list is its rank; every other key shares the next rank and is then
    // ordered by name, so "Pos" comes before both "Alpha" and "Speed".
    static const char* const kFirst[] = {"Name", "Element", "Pos", "Rot", "Scale", "Tag", "IsActive"};
    for (size_t i = 0; i < std::size(kFirst); ++i) {
        if (key == kFirst[i]) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(std::size(kFirst));
}

}  // namespace

ClassKeys::Kind ClassKeys::KindOf(const std::string& key, const nlohmann::json& value, std::string& fileSuffix)
{
    fileSuffix.clear();
    // The name checks come before the value checks, so "Rot" and "Scale" are never typed by their
    // contents as a Vector or Other.
    if (key == "Tag") {
        return Kind::Tag;
    }
    if (key == "Element" || key == "ShieldElemnt") {
        return Kind::Element;
    }
    if (key == "Rot") {
        return Kind::Rotation;
    }
    if (key == "Scale") {
        return Kind::Scale;
    }
    if (value.is_boolean()) {
        return Kind::Bool;
    }
    // is_number is also true for integers, so this test must come first: 3 stays an Integer and
    // 3.5 becomes a Number.
    if (value.is_number_integer()) {
        return Kind::Integer;
    }
    if (value.is_number()) {
        return Kind::Number;
    }
    if (value.is_string()) {
        // For example, "PlayerModelName" gives ".gltf" and "FloorTex" gives ".png"; a string key
        // that matches no rule stays Text.
        if (key == "ModelFileName" || EndsWith(key, "ModelName")) {
            fileSuffix = ".gltf";
        } else if (EndsWith(key, "TexName") || EndsWith(key, "Tex")) {
            fileSuffix = ".png";
        } else if (key == "nextScene") {
            fileSuffix = ".json";
        }
        return fileSuffix.empty() ? Kind::Text : Kind::File;
    }
    if (value.is_array() && value.size() == 3 &&
        std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
        return Kind::Vector;
    }
    return Kind::Other;
}

const std::vector<ClassKeys::Key>& ClassKeys::Of(const std::string& className)
{
    // The cache lasts for the program's life, and returned references stay valid because std::map
    // never moves its elements on insertion.
    static std::map<std::string, std::vector<Key>> known;
    auto found = known.find(className);
    if (found != known.end()) {
        return found->second;
    }
    std::vector<Key> keys;
    // A fresh object's settings: every key its class reads, at the value it starts with.
    if (const std::shared_ptr<GameObject> object = ObjectFactory::CreateObject(className)) {
        const nlohmann::json settings = object->Serialize();
        for (auto it = settings.begin(); it != settings.end(); ++it) {
            Key key;
            key.name = it.key();
            key.kind = KindOf(key.name, it.value(), key.fileSuffix);
            // The value is round-tripped through its text to turn the json into an ordered_json.
            key.fallback = nlohmann::ordered_json::parse(it.value().dump());
            keys.push_back(std::move(key));
        }
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        const int rankA = Rank(a.name), rankB = Rank(b.name);
        return rankA != rankB ? rankA < rankB : a.name < b.name;
    });
    // An unknown class still caches its empty list, so the factory is not asked again.
    return known.emplace(className, std::move(keys)).first->second;
}

std::set<std::string> ClassKeys::Names(const std::string& className)
{
    std::set<std::string> names;
    for (const Key& key : Of(className)) {
        names.insert(key.name);
    }
    return names;
}
