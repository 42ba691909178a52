#pragma once

#include <string>

#include <nlohmann/json.hpp>

// Writes scene files the way they are written by hand: two-space indent, keys in the order
// given, each entry of "GameObjects" on one line when it fits (short arrays of numbers stay
// on one line everywhere), and the file replaced safely.
class SceneFileWriter {
public:
    static constexpr size_t kLineWidth = 140;

    // The file's text, ending in a line break.
    static std::string Text(const nlohmann::ordered_json& scene);
    // Writes the text over path atomically, keeping the file as it was as path + ".bak". False
    // with the reason when anything fails; the file at path is then as it was.
    static bool Save(const std::string& path, const nlohmann::ordered_json& scene, std::string& error);
};
