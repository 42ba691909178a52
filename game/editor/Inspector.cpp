// The inspector's body: one widget per key the entry's class reads (element, tag boxes,
// numbers, vectors, angles, scale, files), the element switch that swaps paired files, and
// the read-only view of objects no scene entry made.
#include "game/editor/Inspector.h"

#include <cmath>

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include "framework/math/Vector3.h"
#include "game/core/GameObject.h"
#include "game/core/Json.h"
#include "game/editor/DataFileList.h"
#include "game/editor/SceneEntryText.h"

namespace {

using nlohmann::ordered_json;

// Width of each widget's input area, pushed around every field.
constexpr float kFieldWidth = 200.0f;
// Colour of the warning under a file key whose path does not exist.
const ImVec4 kMissingColor(1.0f, 0.35f, 0.3f, 1.0f);

struct TagBox {
    const char* label;
    uint32_t bit;
};
// One checkbox per tag bit, shown in this order.
const TagBox kTagBoxes[] = {
    {"Character", Tag::Character},     {"Player", Tag::Player}, {"StageObject", Tag::StageObject},
    {"AttackHit", Tag::AttackHit},     {"Lift", Tag::Lift},     {"Invincible", Tag::Invincible},
    {"ElementArea", Tag::ElementArea}, {"Shield", Tag::Shield},
};

// A non-number (string, null, array) gives the fallback.
double NumberOf(const ordered_json& value, double fallback)
{
    return value.is_number() ? value.get<double>() : fallback;
}

// Anything that is not three entries gives the default Vector3; non-numbers inside count as 0.
Vector3 TripleOf(const ordered_json& value)
{
    Vector3 v;
    if (value.is_array() && value.size() == 3) {
        // + 0 turns -0 (angles read back from a matrix) into 0, which is shown as "0.0".
        v.x = static_cast<float>(NumberOf(value[0], 0.0)) + 0.0f;
        v.y = static_cast<float>(NumberOf(value[1], 0.0)) + 0.0f;
        v.z = static_cast<float>(NumberOf(value[2], 0.0)) + 0.0f;
    }
    return v;
}

ordered_json TripleJson(const Vector3& v)
{
    return ordered_json::array({SceneDocument::Number(v.x), SceneDocument::Number(v.y), SceneDocument::Number(v.z)});
}

// Replaces every occurrence of from with to; example "Shot/LightBall.json" from "Light" to "Dark"
// gives "Shot/DarkBall.json".
std::string Swapped(const std::string& text, const std::string& from, const std::string& to)
{
    std::string result = text;
    // The search resumes after the inserted text, so a replacement that contains from is not
    // rescanned.
    for (size_t at = result.find(from); at != std::string::npos; at = result.find(from, at + to.size())) {
        result.replace(at, from.size(), to);
    }
    return result;
}

}  // namespace

// Switches an entry's element and swaps its file paths to the paired files.
void Inspector::SetElement(SceneDocument::Entry& entry, int element)
{
    // Any value other than Dark counts as Light, so Dark is replaced with Light.
    const std::string from = element == Element::Dark ? "Light" : "Dark";
    const std::string to = element == Element::Dark ? "Dark" : "Light";
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        // A key named for one element ("LigntModelName", "DarkModelName") keeps its file.
        const std::string& key = it.key();
        // "Lignt" is matched as written in the game's keys.
        const bool ownElement = key.find("Light") != std::string::npos || key.find("Lignt") != std::string::npos ||
                                key.find("Dark") != std::string::npos;
        if (!it->is_string() || ownElement) {
            continue;
        }
        const std::string path = it->get<std::string>();
        const std::string paired = Swapped(path, from, to);
        // A path is changed only when the swap altered it and the paired file exists; otherwise
        // the old path stays.
        if (paired != path && DataFileList::Exists(paired)) {
            *it = paired;
        }
    }
    // After the prefab moved: a value it already gives is left out.
    SceneDocument::SetKey(entry, "Element", ordered_json(element));
}

// Edits one text key; returns true and sets value only when the user leaves a changed field.
bool Inspector::TextField(const std::string& key, const std::string& shown, std::string& value)
{
    // While the field is typed in it keeps its own text; the entry takes it when the field is
    // left (or Enter pressed), so a half-typed path never reaches the object.
    std::string& text = typing[key];
    // When the field is not being typed in, the buffer is reset to the shown value, so undo or a
    // combo pick shows at once.
    if (ImGui::GetActiveID() != ImGui::GetID(key.c_str())) {
        text = shown;
    }
    ImGui::InputText(key.c_str(), &text);
    // Leaving the field with the same text as shown counts as no edit.
    if (ImGui::IsItemDeactivatedAfterEdit() && text != shown) {
        value = text;
        return true;
    }
    return false;
}

// Draws one key's widget from shown; on a change it returns true and writes the new JSON to value,
// which is otherwise left alone.
bool Inspector::Field(const ClassKeys::Key& key, const ordered_json& shown, ordered_json& value)
{
    const char* label = key.name.c_str();
    switch (key.kind) {
    case ClassKeys::Kind::Text:
    case ClassKeys::Kind::File: {
        const std::string current = shown.is_string() ? shown.get<std::string>() : std::string();
        std::string typed;
        bool edited = TextField(key.name, current, typed);
        if (edited) {
            value = typed;
        }
        if (key.kind == ClassKeys::Kind::File) {
            ImGui::PushID(label);
            ImGui::SameLine();
            // The combo's id is scoped by PushID(label), so each file key gets its own list.
            if (ImGui::BeginCombo("##files", "", ImGuiComboFlags_NoPreview | ImGuiComboFlags_HeightLarge)) {
                if (ImGui::IsWindowAppearing()) {
                    // The file list is re-read only when the popup opens and cached per suffix in
                    // files.
                    files[key.fileSuffix] = DataFileList::Under("Data", key.fileSuffix);
                }
                for (const std::string& file : files[key.fileSuffix]) {
                    if (ImGui::Selectable(file.c_str(), file == current)) {
                        value = file;
                        edited = true;
                    }
                }
                ImGui::EndCombo();
            }
            ImGui::PopID();
            // An empty path gets no warning.
            if (!current.empty() && !DataFileList::Exists(current)) {
                ImGui::TextColored(kMissingColor, "  no such file");
            }
        }
        return edited;
    }
    case ClassKeys::Kind::Tag: {
        // The number is read as signed and its bits are taken as they are, so -2147483648 becomes
        // bit 31 set.
        uint32_t tag = static_cast<uint32_t>(static_cast<int32_t>(NumberOf(shown, 0.0)));
        bool edited = false;
        if (ImGui::TreeNodeEx("Tag", ImGuiTreeNodeFlags_DefaultOpen)) {
            for (const TagBox& box : kTagBoxes) {
                edited |= ImGui::CheckboxFlags(box.label, &tag, box.bit);
            }
            if (ImGui::Button("JSONテキストコピー")) {
                ImGui::SetClipboardText(SceneEntryText::TagLine(tag).c_str());
            }
            ImGui::TreePop();
        }
        if (edited) {
            // Written back signed, matching how the scene files store tags.
            value = static_cast<int32_t>(tag);
        }
        return edited;
    }
    case ClassKeys::Kind::Element: {
        const int element = static_cast<int>(NumberOf(shown, 0.0));
        bool edited = false;
        ImGui::PushID(label);
        // RadioButton also reports a click on the already chosen button; the second check keeps
        // that from counting as an edit.
        if (ImGui::RadioButton("Light", element == Element::Light) && element != Element::Light) {
            value = Element::Light;
            edited = true;
        }
        ImGui::SameLine();
        if (ImGui::RadioButton("Dark", element == Element::Dark) && element != Element::Dark) {
            value = Element::Dark;
            edited = true;
        }
        ImGui::PopID();
        ImGui::SameLine();
        ImGui::TextUnformatted(label);
        return edited;
    }
    case ClassKeys::Kind::Bool: {
        bool on = shown.is_boolean() && shown.get<bool>();
        if (ImGui::Checkbox(label, &on)) {
            value = on;
            return true;
        }
        return false;
    }
    case ClassKeys::Kind::Integer: {
        int number = static_cast<int>(NumberOf(shown, 0.0));
        // A drag speed of 0.2 changes the value by one every five pixels.
        if (ImGui::DragInt(label, &number, 0.2f)) {
            value = number;
            return true;
        }
        return false;
    }
    case ClassKeys::Kind::Number: {
        float number = static_cast<float>(NumberOf(shown, 0.0));
        if (ImGui::DragFloat(label, &number, 0.01f, 0.0f, 0.0f, "%.3f")) {
            // Stored through SceneDocument::Number, like the other float values this inspector
            // writes.
            value = SceneDocument::Number(number);
            return true;
        }
        return false;
    }
    case ClassKeys::Kind::Vector:
    case ClassKeys::Kind::Rotation: {
        Vector3 v = TripleOf(shown);
        const bool angles = key.kind == ClassKeys::Kind::Rotation;
        // Angles drag by 0.5 and show one decimal; other vectors drag by 0.05 and show three.
        if (ImGui::DragFloat3(label, &v.x, angles ? 0.5f : 0.05f, 0.0f, 0.0f, angles ? "%.1f" : "%.3f")) {
            value = TripleJson(v);
            return true;
        }
        return false;
    }
    case ClassKeys::Kind::Scale: {
        // An entry with no scale shows (1, 1, 1).
        Vector3 v = shown.is_array() ? TripleOf(shown) : Vector3(1.0f, 1.0f, 1.0f);
        bool edited = ImGui::DragFloat3(label, &v.x, 0.01f, 0.0f, 0.0f, "%.3f");
        // One factor for all three axes.
        float all = v.x;
        ImGui::PushID(label);
        // Starts from x; example: (2, 1, 1) dragged to 2.1 becomes (2.1, 2.1, 2.1).
        if (ImGui::DragFloat("Scale (all)", &all, 0.01f, 0.0f, 0.0f, "%.3f")) {
            v = Vector3(all, all, all);
            edited = true;
        }
        ImGui::PopID();
        if (edited) {
            value = TripleJson(v);
        }
        return edited;
    }
    // Kinds without a widget are shown as JSON text and never edited.
    case ClassKeys::Kind::Other: ImGui::Text("%s: %s", label, shown.dump().c_str()); return false;
    }
    return false;
}

// Draws the whole inspector for one entry and applies edits to it in place; returns true when any
// key was set or reset this frame.
bool Inspector::EditEntry(SceneDocument::Entry& entry, const GameObject* object)
{
    const std::string className = SceneDocument::ClassName(entry);
    const SceneDocument::Entry prefab = SceneDocument::Prefab(entry);
    // Values are shown from the merged entry, so a key the entry leaves out can still show a
    // value.
    const SceneDocument::Entry merged = SceneDocument::Merged(entry);
    const auto& keys = ClassKeys::Of(className);

    ImGui::Text("%s", className.empty() ? "(no class)" : className.c_str());
    if (prefab.is_object()) {
        ImGui::TextDisabled("Prefab: %s", entry.value("Prefab", std::string()).c_str());
    }
    if (object != nullptr && ImGui::Button("JSON全体コピー")) {
        // Every setting the object's class writes, ready to paste as a scene entry's keys.
        ImGui::SetClipboardText(SceneEntryText::Entry(*object).c_str());
    }
    if (keys.empty()) {
        ImGui::TextWrapped("The game knows no class \"%s\": this entry makes no object.", className.c_str());
    }
    ImGui::Separator();

    bool changed = false;
    Vector3 position;
    Vector3 rotation;
    for (const ClassKeys::Key& key : keys) {
        const auto found = merged.is_object() ? merged.find(key.name) : merged.end();
        // A key that is missing or null shows the class's fallback.
        const ordered_json& shown = (found != merged.end() && !found->is_null()) ? *found : key.fallback;
        ImGui::PushItemWidth(kFieldWidth);
        ordered_json value;
        const bool edited = Field(key, shown, value);
        ImGui::PopItemWidth();
        // Position is captured for the transform copy button below, which gets it only if "Pos"
        // comes before "Rot" in the class's keys.
        if (key.name == "Pos") {
            position = TripleOf(edited ? value : shown);
        }
        // The entry sets this key over its prefab: it can go back to the prefab's value.
        if (!edited && prefab.is_object() && prefab.contains(key.name) && entry.contains(key.name) &&
            key.kind != ClassKeys::Kind::Tag) {
            ImGui::SameLine();
            ImGui::PushID(key.name.c_str());
            if (ImGui::SmallButton("reset")) {
                // Erasing the key lets the prefab's value apply again.
                entry.erase(key.name);
                changed = true;
            }
            ImGui::PopID();
        }
        if (key.name == "Rot") {
            rotation = TripleOf(edited ? value : shown);
            // The label differs from the tag button's (a hyphen for the long-vowel mark) so
            // that the two buttons have different identifiers.
            if (ImGui::Button("JSONテキストコピ-")) {
                ImGui::SetClipboardText(SceneEntryText::TransformLines(position, rotation).c_str());
            }
        }
        if (edited) {
            // Only the key named "Element" swaps paired files; other element keys are set plainly.
            if (key.kind == ClassKeys::Kind::Element && key.name == "Element") {
                SetElement(entry, value.get<int>());
            } else {
                SceneDocument::SetKey(entry, key.name, value);
            }
            changed = true;
        }
    }

    // What the class does not read stays in the file as it is.
    bool heading = false;
    // Runs after the edits, so it lists the entry as it now stands.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        // ClassName and Prefab are skipped, as are keys the class reads; the heading is printed
        // once, before the first remaining key.
        if (it.key() == "ClassName" || it.key() == "Prefab" || ClassKeys::Names(className).count(it.key()) == 1) {
            continue;
        }
        if (!heading) {
            ImGui::Separator();
            ImGui::TextDisabled("Kept as written (not read by %s):", className.c_str());
            heading = true;
        }
        ImGui::TextWrapped("%s: %s", it.key().c_str(), it.value().dump().c_str());
    }
    return changed;
}

// Read-only view of an object with no scene entry: its serialized settings, one line per key, plus
// a copy button.
void Inspector::ShowObject(const GameObject& object)
{
    ImGui::Text("%s", object.ClassName().c_str());
    ImGui::TextWrapped("Made while the game ran, not by the scene file: nothing here is saved.");
    if (ImGui::Button("JSON全体コピー")) {
        ImGui::SetClipboardText(SceneEntryText::Entry(object).c_str());
    }
    ImGui::Separator();
    const nlohmann::json settings = object.Serialize();
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        ImGui::TextWrapped("%s: %s", it.key().c_str(), it.value().dump().c_str());
    }
}
