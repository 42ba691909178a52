#pragma once

#include <memory>
#include <string>
#include <vector>

class GameObject;

// Creates scene objects by the class name a scene file gives ("ClassName").
class ObjectFactory {
public:
    // A new object of the class whose name matches exactly (case-sensitive), or null for a
    // name the game does not know. Bullets, effects and shields are never created this way.
    static std::shared_ptr<GameObject> CreateObject(const std::string& className);
    // The names CreateObject knows, in the order it tries them.
    static std::vector<std::string> ClassNames();
};
