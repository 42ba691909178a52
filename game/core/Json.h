#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/math/Vector3.h"

// A read-only JSON value with forgiving reads, the way every object's settings are read:
// - a missing key, an index past the end, or a lookup in something that is not an object or
//   array reads as null;
// - asking a value of the wrong kind gives 0, false or the empty string;
// - every number is a double; IntValue truncates it towards zero;
// - text that does not parse reads as null.
// Copies are cheap: they share the parsed document, which never changes once made.
class Json {
public:
    using Object = std::map<std::string, Json>;

    // Null.
    Json() = default;
    // Takes over a value built elsewhere (prefab merging, tests).
    explicit Json(nlohmann::json value);
    // An object made of the given members (in key order).
    explicit Json(const Object& members);

    // Standard JSON only: comments, trailing commas, trailing text, a NUL byte anywhere or
    // arrays and objects nested deeper than kMaxDepth give null. Never throws.
    static Json Parse(const std::string& text);
    static constexpr int kMaxDepth = 512;

    bool IsNull() const;
    bool IsNumber() const;
    bool IsBool() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    double NumberValue() const;
    // Truncated towards zero; numbers beyond the int range are clamped to it.
    int IntValue() const;
    bool BoolValue() const;
    const std::string& StringValue() const;
    // Empty unless an array / object.
    std::vector<Json> ArrayItems() const;
    Object ObjectItems() const;
    // Element count of an array, 0 for anything else.
    size_t ArraySize() const;
    // The three numbers of a three-element array ("Pos", "Rot", "Scale"); false, and out
    // untouched, for anything else.
    bool ReadVector3(Vector3& out) const;

    Json operator[](const std::string& key) const;
    Json operator[](size_t index) const;

    // The value itself (a null value for null); for writing out and for the editor.
    const nlohmann::json& Raw() const;
    // Compact text of the value ("null" for null).
    std::string Dump() const;

    // For writing settings out: the shortest decimal that reads back as the same float, as a
    // JSON number, so that 0.3f is written 0.3 and not 0.30000001192092896. Not finite: null.
    static nlohmann::json Number(float value);
    // [x, y, z], each written as Number writes it.
    static nlohmann::json Array(const Vector3& value);

    // Notes every key looked up by name in one object (present or not) while it lives: which
    // keys a reader asks for, whatever the object holds. Logs nest; the innermost one listens.
    class KeyLog {
    public:
        explicit KeyLog(const Json& object);
        ~KeyLog();
        KeyLog(const KeyLog&) = delete;
        KeyLog& operator=(const KeyLog&) = delete;
        const std::set<std::string>& Keys() const { return keys; }

    private:
        friend class Json;
        const nlohmann::json* watched;
        std::set<std::string> keys;
        KeyLog* outer;
    };

    friend bool operator==(const Json& a, const Json& b) { return a.Raw() == b.Raw(); }
    friend bool operator!=(const Json& a, const Json& b) { return !(a == b); }

private:
    Json(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* value);

    // Keeps the whole document alive; value points into it (null pointer = null value).
    std::shared_ptr<const nlohmann::json> document;
    const nlohmann::json* value = nullptr;
};
