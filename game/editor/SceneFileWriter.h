#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Writes scene files the way they are written by hand: two-space indent, keys in the order
// given, each entry of "GameObjects" on one line when it fits (short arrays of numbers stay
// on one line everywhere) or as the file had it, blank lines between groups of entries kept,
// and the file replaced safely.
class SceneFileWriter {
public:
    static constexpr size_t kLineWidth = 140;

    // How a file lays out one entry of "GameObjects", kept so that saving changes no more of
    // the text than the edits do.
    struct EntryLayout {
        enum class Form {
            Fit,      // one line when it fits in kLineWidth (an entry the file did not have)
            OneLine,  // one line, as the file had it
            Lines,    // a key a line, as the file had it
        };
        bool blankLineBefore = false;  // set apart from the entry before it
        Form form = Form::Fit;
    };
    // The layout of each entry of the top-level "GameObjects" array in a file's text; empty
    // when the text shows no such array plainly.
    static std::vector<EntryLayout> LayoutOf(const std::string& text);

    // The file's text, ending in a line break; entry i is laid out as layouts[i] says (Fit
    // past the end of layouts).
    static std::string Text(const nlohmann::ordered_json& scene, const std::vector<EntryLayout>& layouts = {});
    // Writes the text over path atomically, keeping the file as it was as path + ".bak". False
    // with the reason when anything fails; the file at path is then as it was.
    static bool Save(const std::string& path, const nlohmann::ordered_json& scene, std::string& error,
                     const std::vector<EntryLayout>& layouts = {});
};
