#include "game/editor/SceneEntryText.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "game/core/GameObject.h"

namespace {

// One decimal, always with a point: to_chars ignores the locale, and a buffer of 64 holds
// even the largest float written out in full (39 digits).
std::string OneDecimal(float value)
{
    if (!std::isfinite(value)) {
        return "null";
    }
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}

std::string Triple(const char* key, const Vector3& v)
{
    return std::string("\"") + key + "\":[" + OneDecimal(v.x) + "," + OneDecimal(v.y) + "," + OneDecimal(v.z) + "],\n";
}

}  // namespace

std::string SceneEntryText::TagLine(uint32_t tag)
{
    return "\"Tag\":" + std::to_string(static_cast<int32_t>(tag));
}

std::string SceneEntryText::TransformLines(const Vector3& position, const Vector3& rotationDegrees)
{
    return Triple("Pos", position) + Triple("Rot", rotationDegrees);
}

std::string SceneEntryText::Entry(const GameObject& object)
{
    // With its class, the text is a whole scene entry.
    nlohmann::json json = object.Serialize();
    json["ClassName"] = object.ClassName();
    return json.dump(4);
}
