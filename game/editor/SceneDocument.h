#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Json.h"
#include "game/editor/SceneFileWriter.h"

// The scene file being edited, as the file has it: its entries in file order with their keys
// in the order written, and any other top-level keys. It knows the prefab rule (an entry's
// "Prefab" lends its keys as defaults), so that it can show an entry whole and write an edited
// key back as a difference from the prefab.
class SceneDocument {
public:
    using Entry = nlohmann::ordered_json;

    enum class LoadResult {
        Read,     // the file's scene
        Missing,  // no file there yet: an empty scene that saving will create
        Broken,   // a file that is no scene (not JSON, or no object): nothing to edit or save
    };
    // Reads the file at path the way the game does (a broken file is null to it).
    LoadResult Load(const std::string& path);
    // A document made from text, for path (Load's rules).
    LoadResult Parse(const std::string& text, const std::string& path);

    // False after a Broken load: the document cannot stand in for the file.
    bool IsValid() const { return valid; }
    const std::string& Path() const { return path; }
    void SetPath(const std::string& value) { path = value; }

    size_t Size() const { return entries.size(); }
    const Entry& At(size_t index) const { return entries[index]; }
    void Set(size_t index, Entry entry) { entries[index] = std::move(entry); }
    void Insert(size_t index, Entry entry);
    void Erase(size_t index);
    // How the file laid out each entry (blank lines between groups, one line or several), one
    // per entry; an added entry has the default layout.
    const std::vector<SceneFileWriter::EntryLayout>& Layouts() const { return layouts; }

    // The whole scene: the other top-level keys as they were, "GameObjects" the entries.
    nlohmann::ordered_json ToJson() const;
    // What is written: ToJson with each entry Trimmed.
    nlohmann::ordered_json ToSavedJson() const;

    // The entry's prefab, or null when it names none or the file cannot be read.
    static Entry Prefab(const Entry& entry);
    // The entry with its prefab's keys as defaults, as a scene load merges them.
    static Entry Merged(const Entry& entry);
    // key := value in the entry; when the prefab already gives that value the key is left out.
    static void SetKey(Entry& entry, const std::string& key, const Entry& value);
    // The entry as written: the keys its class reads are left out where they equal the
    // prefab's; every other key stays as it is.
    static Entry Trimmed(const Entry& entry);
    // A number as a hand-written file has it: the shortest text that reads back as the same
    // float, whole numbers without a point ("0", not "0.0"); null for infinities and NaN.
    static Entry Number(float value);
    // The entry's merged "ClassName".
    static std::string ClassName(const Entry& entry);
    // Conversions to the game's reader.
    static Json ToGameJson(const nlohmann::ordered_json& value);
    static nlohmann::json ToPlainJson(const nlohmann::ordered_json& value);

private:
    std::string path;
    bool valid = false;
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    std::vector<Entry> entries;
    std::vector<SceneFileWriter::EntryLayout> layouts;
};
