#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The keys a scene class reads, as its Serialize writes them, each with the kind of value it
// holds (which widget edits it) and the value an object of the class has when its entry
// leaves the key out.
class ClassKeys {
public:
    enum class Kind {
        Text,     // a string
        File,     // a path under Data/ (suffix says which files)
        Tag,      // the tag bits
        Element,  // 0 Light, 1 Dark
        Bool,
        Integer,
        Number,
        Vector,    // three numbers: a place
        Rotation,  // three angles in degrees
        Scale,     // three factors
        Other,     // anything else, shown as JSON text
    };
    struct Key {
        std::string name;
        Kind kind = Kind::Other;
        nlohmann::ordered_json fallback;  // the class's own value
        std::string fileSuffix;           // ".gltf", ".png" or ".json" for a File
    };

    // In the inspector's order: the name, the element, the placement and the tag first, then
    // the rest by name. Empty for a class the object factory does not know.
    static const std::vector<Key>& Of(const std::string& className);
    static std::set<std::string> Names(const std::string& className);
    // The kind of the key, judged by its name and by the kind of its value.
    static Kind KindOf(const std::string& key, const nlohmann::json& value, std::string& fileSuffix);
};
