/*
 * Reads values from scene entries with the game's own leniency. A missing, null or mistyped key
 * gives the fallback instead of an error. Triple reads three-number arrays, and Position and
 * WorldMatrix build on it to rebuild an entry's transform.
 */
#include "game/editor/EntryValues.h"

#include <cstdio>

#include "framework/math/EulerTransform.h"

bool EntryValues::Has(const nlohmann::json& object, const char* key)
{
    // A non-object yields false, so every reader below falls back on it.
    return object.is_object() && object.contains(key) && !object.at(key).is_null();
}

double EntryValues::Number(const nlohmann::json& object, const char* key, double fallback)
{
    // A string such as "3" is not a number and gives the fallback.
    return Has(object, key) && object.at(key).is_number() ? object.at(key).get<double>() : fallback;
}

int EntryValues::Integer(const nlohmann::json& object, const char* key, int fallback)
{
    // Example: 2.9 gives 2 and -2.9 gives -2.
    return Has(object, key) && object.at(key).is_number() ? static_cast<int>(object.at(key).get<double>()) : fallback;
}

std::string EntryValues::Text(const nlohmann::json& object, const char* key)
{
    return Has(object, key) && object.at(key).is_string() ? object.at(key).get<std::string>() : std::string();
}

bool EntryValues::Triple(const nlohmann::json& object, const char* key, Vector3& out)
{
    // [1,2] or [1,2,3,4] fail here; [1,"x",3] fails in the loop.
    if (!Has(object, key) || !object.at(key).is_array() || object.at(key).size() != 3) {
        return false;
    }
    const nlohmann::json& a = object.at(key);
    for (int i = 0; i < 3; ++i) {
        if (!a[i].is_number()) {
            return false;
        }
    }
    out = Vector3(a[0].get<float>(), a[1].get<float>(), a[2].get<float>());
    return true;
}

Vector3 EntryValues::Position(const nlohmann::json& object)
{
    Vector3 p;
    Triple(object, "Pos", p);
    return p;
}

Matrix EntryValues::WorldMatrix(const nlohmann::json& object)
{
    Matrix s, r, t;
    Vector3 v;
    // A missing or malformed part leaves its factor as a default-constructed Matrix.
    if (Triple(object, "Pos", v)) {
        t = Matrix::Translation(v);
    }
    if (Triple(object, "Rot", v)) {
        r = EulerTransform::Rotation(v);
    }
    if (Triple(object, "Scale", v)) {
        s = Matrix::Scale(v);
    }
    // Row-vector order: scale, then rotation, then the move to Pos.
    return s * r * t;
}

std::string EntryValues::Describe(const Vector3& v)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}
