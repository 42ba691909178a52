/*
 * Renders an ordered JSON scene as text in the hand-written style and reads the per-entry layout
 * back out of existing text. Text writes top-level keys at two spaces and the "GameObjects"
 * entries at four through Entry, which picks one line or several as the layout says. Everything
 * else goes through Value, which recurses two spaces deeper per level and keeps flat arrays on one
 * line. LayoutOf scans the raw characters, tracking depth and line breaks, to record for each
 * entry whether a blank line precedes it and whether it spanned lines. SceneDocument keeps these
 * so that a save reproduces the file's layout.
 */
#include "game/editor/SceneFileWriter.h"

#include "framework/platform/RyAtomicFile.h"

namespace {

using nlohmann::ordered_json;

std::string Scalar(const ordered_json& value)
{
    // Indent -1 gives compact output. ensure_ascii false keeps non-ASCII text as it is, and
    // replace turns invalid UTF-8 into U+FFFD instead of throwing.
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool IsScalar(const ordered_json& value)
{
    return !value.is_array() && !value.is_object();
}

// An empty array counts as flat and comes out as "[]".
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
    // The key goes through Scalar so that quotes and escapes in it are written as JSON.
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
    // Without this guard an empty container would print as an opening bracket, a blank line and a
    // closing bracket.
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

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// { "ClassName": "Lift", "Pos": [0, 1, 2] } when every member is plain and the layout allows
// one line.
std::string Entry(const ordered_json& entry, size_t indent, SceneFileWriter::EntryLayout::Form form)
{
    using Form = SceneFileWriter::EntryLayout::Form;
    if (form == Form::Lines) {
        return Value(entry, indent);
    }
    if (entry.is_object() && !entry.empty()) {
        std::string line = "{ ";
        bool flat = true;
        bool first = true;
        // The loop stops at the first member that is neither plain nor a flat array. The partly
        // built line is then dropped below.
        for (auto it = entry.begin(); it != entry.end() && flat; ++it) {
            flat = IsScalar(it.value()) || IsFlatArray(it.value());
            line += (first ? "" : ", ") + Scalar(ordered_json(it.key())) + ": " + Value(it.value(), indent);
            first = false;
        }
        line += " }";
        // OneLine is kept at any width, while Fit must fit with its indent: indent 4 plus a
        // 137-character line is 141 > 140, which goes to lines.
        if (flat && (form == Form::OneLine || indent + line.size() <= SceneFileWriter::kLineWidth)) {
            return line;
        }
    }
    // A non-object, an empty object, or a one-line attempt that did not qualify is written out in
    // full.
    return Value(entry, indent);
}

}  // namespace

std::vector<SceneFileWriter::EntryLayout> SceneFileWriter::LayoutOf(const std::string& text)
{
    std::vector<EntryLayout> layouts;
    int depth = 0;
    bool inArray = false;      // inside the top-level "GameObjects" array
    bool expectEntry = false;  // the next value inside it starts an entry
    int breaksBefore = 0;      // line breaks since the array's last ',' or its '['
    int breaksInside = 0;      // line breaks inside the entry object being read
    std::string lastKey;       // the last key read at depth 1
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A string is skipped whole, escapes included, so brackets, commas and quotes inside it
        // never count. At depth 1 it is remembered as the last key only when a ':' follows.
        if (c == '"') {
            const size_t start = i + 1;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // A backslash skips the character after it, so \" does not end the string.
                i += text[i] == '\\' ? 1 : 0;
            }
            size_t next = i + 1;
            while (next < text.size() && IsSpace(text[next])) {
                ++next;
            }
            if (depth == 1) {
                lastKey = next < text.size() && text[next] == ':' ? text.substr(start, i - start) : std::string();
            }
        }
        // The first non-space character after the array's '[' or after a ',' starts an entry. Two
        // or more breaks since then mean a blank line stood before it.
        if (inArray && expectEntry && !IsSpace(c) && c != ']') {
            layouts.push_back({breaksBefore >= 2, EntryLayout::Form::Fit});
            expectEntry = false;
            breaksInside = 0;
        }
        if (c == '\n') {
            ++breaksBefore;
            // Depth counts the root (1), the array (2) and the entry object (3), so only breaks
            // inside an entry make it multi-line.
            breaksInside += depth >= 3 ? 1 : 0;
        } else if (c == '{' || c == '[') {
            // Only a "GameObjects" array directly in the root starts the scan, and only once.
            if (depth == 1 && c == '[' && lastKey == "GameObjects" && !inArray && layouts.empty()) {
                inArray = true;
                expectEntry = true;
                breaksBefore = 0;
            }
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
            // Closing an entry's object back to depth 2 fixes that entry's form from the breaks
            // seen inside it.
            if (inArray && depth == 2 && c == '}' && !layouts.empty()) {
                layouts.back().form = breaksInside > 0 ? EntryLayout::Form::Lines : EntryLayout::Form::OneLine;
            }
            if (inArray && depth == 1) {
                // Returning at the array's end leaves the rest of the file unscanned. A '}' at
                // that depth means the brackets do not match, so no layout is trusted.
                return c == ']' ? layouts : std::vector<EntryLayout>();
            }
        } else if (c == ',' && inArray && depth == 2) {
            expectEntry = true;
            breaksBefore = 0;
        }
    }
    // Text without a closed "GameObjects" array gives no layouts. SceneDocument then falls back to
    // defaults.
    return {};
}

std::string SceneFileWriter::Text(const ordered_json& scene, const std::vector<EntryLayout>& layouts)
{
    // A scene that is not an object, or is empty, has no entries to lay out and is written
    // plainly.
    if (!scene.is_object() || scene.empty()) {
        return Value(scene, 0) + "\n";
    }
    std::string text = "{\n";
    bool first = true;
    for (auto it = scene.begin(); it != scene.end(); ++it) {
        text += first ? "" : ",\n";
        first = false;
        // An empty "GameObjects" falls to Member below and comes out as "[]".
        if (it.key() == "GameObjects" && it->is_array() && !it->empty()) {
            text += "  \"GameObjects\": [\n";
            for (size_t i = 0; i < it->size(); ++i) {
                text += i == 0 ? "" : ",\n";
                // Entries past the recorded layouts, such as newly added ones, get the default
                // Fit.
                const EntryLayout layout = i < layouts.size() ? layouts[i] : EntryLayout();
                text += layout.blankLineBefore ? "\n" : "";
                text += Spaces(4) + Entry((*it)[i], 4, layout.form);
            }
            text += "\n  ]";
        } else {
            text += "  " + Member(it.key(), it.value(), 2);
        }
    }
    return text + "\n}\n";
}

bool SceneFileWriter::Save(const std::string& path, const ordered_json& scene, std::string& error,
                           const std::vector<EntryLayout>& layouts)
{
    // The text is built in full before anything is written, so a failure in Text touches no file.
    return RyAtomicFile::WriteKeepingBackup(path, Text(scene, layouts), path + ".bak", error);
}
