#include "game/editor/SceneFileWriter.h"

#include "framework/platform/RyAtomicFile.h"

namespace {

using nlohmann::ordered_json;

std::string Scalar(const ordered_json& value)
{
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool IsScalar(const ordered_json& value)
{
    return !value.is_array() && !value.is_object();
}

bool IsFlatArray(const ordered_json& value)
{
    if (!value.is_array()) {
        return false;
    }
    for (const ordered_json& item : value) {
        if (!IsScalar(item)) {
            return false;
        }
    }
    return true;
}

std::string Spaces(size_t count)
{
    return std::string(count, ' ');
}

std::string Value(const ordered_json& value, size_t indent);

// [a, b, c] for arrays of plain values.
std::string FlatArray(const ordered_json& value)
{
    std::string text = "[";
    bool first = true;
    for (const ordered_json& item : value) {
        text += (first ? "" : ", ") + Scalar(item);
        first = false;
    }
    return text + "]";
}

std::string Member(const std::string& key, const ordered_json& value, size_t indent)
{
    return Scalar(ordered_json(key)) + ": " + Value(value, indent);
}

// Everything but a one-line entry: objects and nested arrays on lines of their own.
std::string Value(const ordered_json& value, size_t indent)
{
    if (IsScalar(value)) {
        return Scalar(value);
    }
    if (IsFlatArray(value)) {
        return FlatArray(value);
    }
    if (value.empty()) {
        return value.is_array() ? "[]" : "{}";
    }
    std::string text = value.is_array() ? "[\n" : "{\n";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        text += first ? "" : ",\n";
        text += Spaces(indent + 2);
        text += value.is_array() ? Value(it.value(), indent + 2) : Member(it.key(), it.value(), indent + 2);
        first = false;
    }
    return text + "\n" + Spaces(indent) + (value.is_array() ? "]" : "}");
}

// { "ClassName": "Lift", "Pos": [0, 1, 2] } when every member is plain and the line fits.
std::string Entry(const ordered_json& entry, size_t indent)
{
    if (entry.is_object() && !entry.empty()) {
        std::string line = "{ ";
        bool flat = true;
        bool first = true;
        for (auto it = entry.begin(); it != entry.end() && flat; ++it) {
            flat = IsScalar(it.value()) || IsFlatArray(it.value());
            line += (first ? "" : ", ") + Scalar(ordered_json(it.key())) + ": " + Value(it.value(), indent);
            first = false;
        }
        line += " }";
        if (flat && indent + line.size() <= SceneFileWriter::kLineWidth) {
            return line;
        }
    }
    return Value(entry, indent);
}

}  // namespace

std::string SceneFileWriter::Text(const ordered_json& scene)
{
    if (!scene.is_object() || scene.empty()) {
        return Value(scene, 0) + "\n";
    }
    std::string text = "{\n";
    bool first = true;
    for (auto it = scene.begin(); it != scene.end(); ++it) {
        text += first ? "" : ",\n";
        first = false;
        if (it.key() == "GameObjects" && it->is_array() && !it->empty()) {
            text += "  \"GameObjects\": [\n";
            bool firstEntry = true;
            for (const ordered_json& entry : *it) {
                text += (firstEntry ? "" : ",\n") + Spaces(4) + Entry(entry, 4);
                firstEntry = false;
            }
            text += "\n  ]";
        } else {
            text += "  " + Member(it.key(), it.value(), 2);
        }
    }
    return text + "\n}\n";
}

bool SceneFileWriter::Save(const std::string& path, const ordered_json& scene, std::string& error)
{
    return RyAtomicFile::WriteKeepingBackup(path, Text(scene), path + ".bak", error);
}
