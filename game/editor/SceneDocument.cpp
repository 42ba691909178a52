/*
 * Holds a scene file as ordered JSON: the whole root object, a working copy of its "GameObjects"
 * entries, and one writer layout per entry. Load and Parse reset all of it. They leave the
 * document valid only for missing text or a JSON object. ToJson puts the entries back under
 * "GameObjects", and ToSavedJson trims each one against its prefab. The static helpers carry the
 * prefab rule: Prefab reads the named prefab through the resource factory, Merged lays the entry
 * over it, and SetKey and Trimmed drop values the prefab already gives.
 */
#include "game/editor/SceneDocument.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "game/core/ResourceFactory.h"
#include "game/editor/ClassKeys.h"

namespace {

const char* const kEntriesKey = "GameObjects";

}  // namespace

SceneDocument::LoadResult SceneDocument::Load(const std::string& filePath)
{
    struct stat info {};
    // A path that stat cannot see is handled as no file yet: Parse with empty text gives Missing
    // and a valid empty scene.
    if (::stat(filePath.c_str(), &info) != 0) {
        return Parse("", filePath);
    }
    std::ifstream in(filePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A path that exists but is no regular file (a directory), or that cannot be read, is Broken.
    // Every field is reset so that nothing of the previous document survives.
    if (!in || !S_ISREG(info.st_mode)) {
        path = filePath;
        valid = false;
        root = nlohmann::ordered_json::object();
        entries.clear();
        layouts.clear();
        return LoadResult::Broken;
    }
    // An empty file is no JSON: broken, not missing.
    const std::string bytes = text.str();
    if (bytes.empty()) {
        path = filePath;
        valid = false;
        root = nlohmann::ordered_json::object();
        entries.clear();
        layouts.clear();
        return LoadResult::Broken;
    }
    return Parse(bytes, filePath);
}

SceneDocument::LoadResult SceneDocument::Parse(const std::string& text, const std::string& filePath)
{
    path = filePath;
    root = nlohmann::ordered_json::object();
    entries.clear();
    layouts.clear();
    // Missing stays valid so that a save can create the file from the empty scene.
    if (text.empty()) {
        valid = true;
        return LoadResult::Missing;
    }
    // The game's own reading first, so that what the game would refuse is refused here too.
    valid = false;
    if (!Json::Parse(text).IsObject()) {
        return LoadResult::Broken;
    }
    // Non-throwing parse with comments not allowed: bad text yields a discarded value instead of
    // an exception.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return LoadResult::Broken;
    }
    root = std::move(parsed);
    // A missing or non-array "GameObjects" gives no entries. ToJson later writes the entry list
    // under that key in any case.
    auto found = root.find(kEntriesKey);
    if (found != root.end() && found->is_array()) {
        for (const Entry& entry : *found) {
            entries.push_back(entry);
        }
    }
    layouts = SceneFileWriter::LayoutOf(text);
    // Entries and layouts are indexed together, so a scan that disagrees on the count falls back
    // to the default layout for every entry.
    if (layouts.size() != entries.size()) {
        layouts.assign(entries.size(), SceneFileWriter::EntryLayout());
    }
    valid = true;
    return LoadResult::Read;
}

void SceneDocument::Insert(size_t index, Entry entry)
{
    // Insert and Erase change both vectors at the same index so that layout i keeps describing
    // entry i. The index must lie within the vectors.
    entries.insert(entries.begin() + index, std::move(entry));
    layouts.insert(layouts.begin() + index, SceneFileWriter::EntryLayout());
}

void SceneDocument::Erase(size_t index)
{
    entries.erase(entries.begin() + index);
    layouts.erase(layouts.begin() + index);
}

nlohmann::ordered_json SceneDocument::ToJson() const
{
    // Copying root keeps the other keys and their order. Assigning "GameObjects" replaces it in
    // place, or appends it when the file had none.
    nlohmann::ordered_json scene = root;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Entry& entry : entries) {
        list.push_back(entry);
    }
    scene[kEntriesKey] = std::move(list);
    return scene;
}

nlohmann::ordered_json SceneDocument::ToSavedJson() const
{
    nlohmann::ordered_json scene = ToJson();
    for (Entry& entry : scene[kEntriesKey]) {
        entry = Trimmed(entry);
    }
    return scene;
}

SceneDocument::Entry SceneDocument::Prefab(const Entry& entry)
{
    if (!entry.is_object()) {
        return Entry();
    }
    auto named = entry.find("Prefab");
    if (named == entry.end() || !named->is_string() || named->get<std::string>().empty()) {
        return Entry();
    }
    const Json prefab = ResourceFactory::GetInstance().GetJson(named->get<std::string>());
    if (!prefab.IsObject()) {
        return Entry();
    }
    // The game's Json is turned into ordered_json through its dumped text. If that text fails to
    // parse, the discarded result is not an object, and callers treat it as no prefab.
    return nlohmann::ordered_json::parse(prefab.Dump(), nullptr, false, false);
}

SceneDocument::Entry SceneDocument::Merged(const Entry& entry)
{
    Entry merged = Prefab(entry);
    if (!merged.is_object()) {
        return entry;
    }
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        // Entry keys override the prefab's. Merged keys come in the prefab's order, followed by
        // keys only the entry has.
        merged[it.key()] = it.value();
    }
    return merged;
}

SceneDocument::Entry SceneDocument::Number(float value)
{
    const nlohmann::json shortest = Json::Number(value);
    if (!shortest.is_number()) {
        return Entry();
    }
    const double number = shortest.get<double>();
    // Whole floats this small are exact as integers.
    if (std::fabs(number) < 1e9 && number == std::trunc(number)) {
        return Entry(static_cast<int64_t>(number));
    }
    return Entry(number);
}

void SceneDocument::SetKey(Entry& entry, const std::string& key, const Entry& value)
{
    const Entry prefab = Prefab(entry);
    // Only an equal prefab value drops the key, so the prefab's value shows through. A missing
    // prefab or key always writes it.
    if (prefab.is_object() && prefab.contains(key) && prefab.at(key) == value) {
        entry.erase(key);
    } else {
        entry[key] = value;
    }
}

SceneDocument::Entry SceneDocument::Trimmed(const Entry& entry)
{
    const Entry prefab = Prefab(entry);
    if (!prefab.is_object()) {
        return entry;
    }
    // Only keys the class reads are trimmed. Any other key is kept even when it equals the
    // prefab's.
    const std::set<std::string> read = ClassKeys::Names(ClassName(entry));
    Entry trimmed = Entry::object();
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const bool same = read.count(it.key()) == 1 && prefab.contains(it.key()) && prefab.at(it.key()) == it.value();
        if (!same) {
            trimmed[it.key()] = it.value();
        }
    }
    return trimmed;
}

std::string SceneDocument::ClassName(const Entry& entry)
{
    // Reading the class from the merged entry lets an entry take its "ClassName" from its prefab
    // alone.
    const Entry merged = Merged(entry);
    auto found = merged.is_object() ? merged.find("ClassName") : merged.end();
    return found != merged.end() && found->is_string() ? found->get<std::string>() : std::string();
}

Json SceneDocument::ToGameJson(const nlohmann::ordered_json& value)
{
    return Json(ToPlainJson(value));
}

nlohmann::json SceneDocument::ToPlainJson(const nlohmann::ordered_json& value)
{
    // The dump replaces invalid UTF-8 instead of throwing, and the parse does not throw either.
    // Plain json keeps its keys in sorted order, so the file's key order is lost here.
    return nlohmann::json::parse(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), nullptr,
                                 false, false);
}
