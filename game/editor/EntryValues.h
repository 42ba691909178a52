#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"

// Reading one scene entry (or any settings object) the way the game's classes read it: a key
// counts when it is there and not null, numbers of the wrong kind give the fallback, and the
// transform is built from "Pos", "Rot" and "Scale" as GameObject::Deserialize builds it.
// The stage rules and the data checks read entries through these.
class EntryValues {
public:
    static bool Has(const nlohmann::json& object, const char* key);
    static double Number(const nlohmann::json& object, const char* key, double fallback = 0.0);
    // Truncated towards zero, as the game reads integers.
    static int Integer(const nlohmann::json& object, const char* key, int fallback = 0);
    // The empty string unless the value is a string.
    static std::string Text(const nlohmann::json& object, const char* key);
    // The three numbers under key, false (and out untouched) unless it is exactly three numbers.
    static bool Triple(const nlohmann::json& object, const char* key, Vector3& out);
    // "Pos", or (0, 0, 0).
    static Vector3 Position(const nlohmann::json& object);
    // Scale x Rot (X, then Y, then Z, degrees) x Pos.
    static Matrix WorldMatrix(const nlohmann::json& object);
    // "(1.00, 2.50, -3.00)", for messages.
    static std::string Describe(const Vector3& v);
};
