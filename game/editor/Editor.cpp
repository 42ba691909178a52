// The stage editor: opening and closing it, the scene file it edits, its keys and the clicks
// and drags in the view, its two windows, and the edits themselves (undo, saving, adding).
//
// Index of this file:
// [SECTION] Opening, closing and the edited file
// [SECTION] Keys and the view
// [SECTION] The windows
// [SECTION] Edits, undo and saving
#include "game/editor/Editor.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "framework/math/WorldBox.h"
#include "framework/platform/RyInputSnapshot.h"
#include "framework/platform/RyKeyCodes.h"
#include "game/core/GameHost.h"
#include "game/core/GameObject.h"
#include "game/core/ModelComponent.h"
#include "game/core/ObjectFactory.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "game/editor/DataFileList.h"
#include "game/editor/EditorCamera.h"
#include "game/editor/EntryValues.h"
#include "game/editor/ObjectPicker.h"
#include "game/editor/SceneFileWriter.h"
#include "game/editor/StageRules.h"

namespace {

using nlohmann::ordered_json;

// Listed again on each Open to fill the Add combo.
const char* const kPrefabFolder = "Data/Json/Prefab";
// Where something added goes when the middle of the view shows no stage.
constexpr float kAddDistance = 10.0f;
// Placements made with the mouse are kept to hundredths.
constexpr float kPlacesPerUnit = 100.0f;
// A copy stands this far to the side of its original.
constexpr float kDuplicateOffset = 2.0f;
const ImVec4 kSpawnedColor(0.6f, 0.6f, 0.6f, 1.0f);
const ImVec4 kProblemColor(1.0f, 0.55f, 0.3f, 1.0f);

bool Pressed(const RyInputSnapshot& input, int key)
{
    // A key code outside the snapshot's range counts as not pressed instead of indexing past the
    // array; only the PressedBit of the key's flags is tested.
    return key >= 0 && key < RyInputSnapshot::kKeyCount && (input.keys[key] & RyKey::PressedBit) != 0;
}

// Divided last, so that the float is the one nearest the hundredth and is written as such
// (multiplying by 0.01 would give -3.6799998 for -3.68).
float Snap(float value)
{
    // For instance -3.6812 becomes -368.12, rounds to -368, and gives -3.68.
    return std::round(value * kPlacesPerUnit) / kPlacesPerUnit;
}

ordered_json PositionJson(const Vector3& p)
{
    // Each coordinate is snapped on its own and stored as a SceneDocument number.
    return ordered_json::array(
        {SceneDocument::Number(Snap(p.x)), SceneDocument::Number(Snap(p.y)), SceneDocument::Number(Snap(p.z))});
}

Vector3 EntryPosition(const SceneDocument::Entry& entry)
{
    // The position is read from SceneDocument::Merged of the entry, not from the entry as written.
    return EntryValues::Position(SceneDocument::ToPlainJson(SceneDocument::Merged(entry)));
}

std::string FileStem(const std::string& path)
{
    // "Data/Json/Prefab/Lift.json" gives "Lift"; a name without a dot is kept whole, and with
    // several dots only the last suffix goes, so "a.b.json" gives "a.b".
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

std::string Editor::ClassOfPrefab(const std::string& path)
{
    const std::string stem = FileStem(path);
    std::string best = "GameObject";
    size_t bestLength = 0;
    // The longest class name the stem starts with wins: were both A and AB names, the stem AB2
    // would give AB; with no match the class is GameObject.
    for (const std::string& name : ObjectFactory::ClassNames()) {
        if (stem.compare(0, name.size(), name) == 0 && name.size() > bestLength) {
            best = name;
            bestLength = name.size();
        }
    }
    return best;
}

namespace {

// The box of the object's meshes in the world, or one of its collision radius.
WorldBox BoxOf(const GameObject& object)
{
    WorldBox box = WorldBox::Empty();
    if (object.modelComponent) {
        for (const RyModelNode& node : object.modelComponent->GetNodes()) {
            if (node.Mesh) {
                box.Include(WorldBox::AroundPlaced(node.Mesh->GetBoundingBox(), node.Transform * object.worldMatrix));
            }
        }
    }
    // An empty box has min above max, so this branch runs only when no mesh node added anything;
    // the box is then a cube of the collision radius around the position raised by centerHeight.
    if (box.min.x > box.max.x) {
        const Vector3 center = object.worldMatrix.Translation() + Vector3(0.0f, object.centerHeight, 0.0f);
        const Vector3 reach(object.radius, object.radius, object.radius);
        box.Include(center - reach);
        box.Include(center + reach);
    }
    return box;
}

}  // namespace

// [SECTION] Opening, closing and the edited file

Editor& Editor::GetInstance()
{
    // A function-local static, built on the first call and shared by every caller.
    static Editor instance;
    return instance;
}

bool Editor::IsOpen() const
{
    // Whether the editor is open is the scene manager's debug mode, not a field of the editor.
    return SceneManager::GetInstance().IsDebugMode();
}

void Editor::Open()
{
    SceneManager& scene = SceneManager::GetInstance();
    scene.SetDebugMode(true);
    // The editor always opens with the game paused, with the camera mode it had when it was last
    // closed.
    scene.SetEditorPaused(true);
    scene.SetEditorCameraMode(cameraWhenClosed);
    prefabs = DataFileList::Under(kPrefabFolder, ".json");
    // Keeps the choice inside the fresh list: with 5 prefabs a choice of 7 becomes 4, and with
    // none it becomes 0.
    prefabChoice = std::min(prefabChoice, std::max(0, static_cast<int>(prefabs.size()) - 1));
}

void Editor::Close()
{
    // A widget edit still in progress becomes its own step before the editor goes.
    FinishEdit();
    drag.active = false;
    SceneManager& scene = SceneManager::GetInstance();
    // Remembered so the next Open puts the same camera mode back.
    cameraWhenClosed = scene.IsEditorCamera();
    scene.SetEditorCameraMode(false);
    scene.SetDebugMode(false);
    GameHost::GetInstance().SetEditorViewHasMouse(false);
}

EditedScene& Editor::Edited()
{
    // Callers get the edited scene adopted again if another scene was loaded meanwhile.
    MakeCurrent();
    return edited;
}

void Editor::MakeCurrent()
{
    if (edited.IsCurrent()) {
        return;
    }
    // Read before Clear, which marks the empty history as saved.
    const bool lostEdits = !history.IsAtSaved();
    // The pending edit and the drag name entry indices of the old document, so both are dropped.
    pending.active = false;
    drag.active = false;
    history.Clear();
    problems.clear();
    // Every scene's list starts whole.
    search.clear();
    showUntagged = false;
    const SceneDocument::LoadResult result = edited.Adopt();
    const std::string& path = edited.Document().Path();
    saveAsPath = path;
    switch (result) {
    case SceneDocument::LoadResult::Read: message.clear(); break;
    case SceneDocument::LoadResult::Missing:
        // An empty path means the scene came from no file; otherwise the file does not exist yet.
        message = path.empty() ? "This scene has no file." : "No file " + path + " yet: saving makes it.";
        break;
    case SceneDocument::LoadResult::Broken:
        message = "The file " + path + " cannot be read as a scene: it cannot be edited or saved.";
        break;
    }
    if (lostEdits) {
        message = "Another scene was loaded; the unsaved edits were dropped. " + message;
    }
}

// [SECTION] Keys and the view

void Editor::Update()
{
    GameHost& host = GameHost::GetInstance();
    const RyInputSnapshot& input = host.Input();
    // Tested before the open check, so F1 can both open and close the editor.
    if (Pressed(input, RyKey::F1)) {
        if (IsOpen()) {
            Close();
        } else {
            Open();
        }
    }
    if (!IsOpen()) {
        // A closed editor never keeps the mouse for its view.
        host.SetEditorViewHasMouse(false);
        return;
    }
    MakeCurrent();
    // Skipped while an editor field has the keyboard, so typing F or pressing Delete in a field
    // neither frames nor deletes.
    if (!host.IsKeyboardTakenByEditor()) {
        HandleKeys(input);
    }
    HandleView(input);
    // Windows are built only when ImGui has a context and the host has an editor frame open.
    const bool windows = ImGui::GetCurrentContext() != nullptr && host.IsEditorFrameOpen();
    if (windows && IsOpen()) {
        BuildWindows();
    }
    // An edit with a widget is one step once the widget is let go.
    if (pending.active && !(windows && ImGui::IsAnyItemActive())) {
        FinishEdit();
    }
    // Set after the windows, since the DebugMode checkbox can close the editor in between.
    host.SetEditorViewHasMouse(IsOpen() && SceneManager::GetInstance().IsEditorCamera());
}

void Editor::HandleKeys(const RyInputSnapshot& input)
{
    const bool control = input.Held(RyKey::Control);
    // Only one of the Control combinations acts per frame, in this order; F acts only without
    // Control, Delete with or without it.
    if (control && Pressed(input, 'Z')) {
        Undo();
    } else if (control && Pressed(input, 'Y')) {
        Redo();
    } else if (control && Pressed(input, 'S')) {
        Save();
    }
    if (!control && Pressed(input, 'F')) {
        FrameSelection();
    }
    if (Pressed(input, RyKey::Delete)) {
        DeleteSelection();
    }
}

bool Editor::CursorInView(float& u, float& v)
{
    if (ImGui::GetCurrentContext() == nullptr) {
        return false;
    }
    const ImGuiIO& io = ImGui::GetIO();
    // A negative mouse position means the mouse is not over the display.
    if (io.DisplaySize.x <= 0.0f || io.DisplaySize.y <= 0.0f || io.MousePos.x < 0.0f || io.MousePos.y < 0.0f) {
        return false;
    }
    // Fractions of the display: the mouse at (640, 360) on a 1280 by 720 display gives u = v =
    // 0.5.
    u = io.MousePos.x / io.DisplaySize.x;
    v = io.MousePos.y / io.DisplaySize.y;
    return u <= 1.0f && v <= 1.0f;
}

void Editor::HandleView(const RyInputSnapshot& input)
{
    SceneManager& scene = SceneManager::GetInstance();
    float u = 0.0f, v = 0.0f;
    const bool inView = CursorInView(u, v);
    if (drag.active) {
        // The drag ends on release or when its entry no longer exists; the index is tested again
        // before the entry is read.
        if (!input.Held(RyKey::LButton) || drag.index >= edited.Document().Size()) {
            // Let go: the whole drag is one step.
            if (drag.index < edited.Document().Size() && edited.Document().At(drag.index) != drag.start) {
                // One Set step from the entry at the drag's start to its final form; a drag that
                // ends where it began records nothing.
                Record({SceneEdit{SceneEdit::Kind::Set, drag.index, drag.start, edited.Document().At(drag.index)}});
            }
            drag.active = false;
            return;
        }
        Vector3 point;
        // The ray meets the flat plane at the grabbed height and only x and z move: grabbed at (1,
        // 0.5, 2), now at (3, 0.5, 5), a start of (10, 0, 10) becomes (12, 0, 13).
        if (inView && ObjectPicker::OnLevel(ObjectPicker::FrameRay(u, v), drag.level, point)) {
            const Vector3 moved = point - drag.grabbed;
            const Vector3 position = drag.startPosition + Vector3(moved.x, 0.0f, moved.z);
            // Rebuilt from drag.start each frame, so only Pos differs and rounding does not pile
            // up over frames.
            SceneDocument::Entry entry = drag.start;
            SceneDocument::SetKey(entry, "Pos", PositionJson(position));
            // No rebuild while the snapped position stays the same.
            if (entry != edited.Document().At(drag.index)) {
                edited.Set(drag.index, entry);
                // Set made a new object, so the selection is moved onto it.
                SelectEntry(static_cast<int>(drag.index));
            }
        }
        return;
    }
    // The view picks while the game stands still or the editor camera shows it.
    const bool viewIsTheEditors = scene.IsEditorPaused() || scene.IsEditorCamera();
    // A click over the editor's windows belongs to the windows.
    if (!inView || !viewIsTheEditors || GameHost::GetInstance().IsMouseOverEditorWindows() ||
        !Pressed(input, RyKey::LButton)) {
        return;
    }
    Vector3 hit;
    const std::shared_ptr<GameObject> picked = ObjectPicker::Pick(
        ObjectPicker::FrameRay(u, v), scene.GetObjectList(),
        [this](const GameObject& object) { return object.tag != 0 || showUntagged; }, &hit);
    // A click that hits nothing clears the selection.
    scene.SetSelectedObject(picked);
    const int index = edited.EntryOf(picked.get());
    // Only an object made by an entry of a readable document can be dragged.
    if (picked && index >= 0 && edited.Document().IsValid()) {
        // A pending inspector edit becomes its own step before the drag starts.
        FinishEdit();
        drag.active = true;
        drag.index = static_cast<size_t>(index);
        drag.level = hit.y;
        drag.grabbed = hit;
        drag.start = edited.Document().At(drag.index);
        drag.startPosition = EntryPosition(drag.start);
    }
}

// [SECTION] The windows

void Editor::BuildWindows()
{
    SceneWindow();
    // The DebugMode checkbox in the scene window can close the editor, and then no inspector is
    // drawn.
    if (IsOpen()) {
        InspectorWindow();
    }
}

void Editor::SceneWindow()
{
    SceneManager& scene = SceneManager::GetInstance();
    // New windows all open at the same place; on a first run (no saved layout) the inspector
    // would cover the object list.
    ImGui::SetNextWindowPos(ImVec2(20.0f, 20.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300.0f, 680.0f), ImGuiCond_FirstUseEver);
    // Begin gives false for a collapsed window, yet End must still be called.
    if (!ImGui::Begin("Scene")) {
        ImGui::End();
        return;
    }
    if (ImGui::Button("Play")) {
        scene.SetEditorPaused(false);
    }
    ImGui::SameLine();
    if (ImGui::Button("Pause")) {
        scene.SetEditorPaused(true);
    }
    ImGui::SameLine();
    if (ImGui::Button("Step")) {
        scene.SetEditorPaused(true);
        scene.StepEditorFrame();
    }
    ImGui::SameLine();
    ImGui::TextDisabled(scene.IsEditorPaused() ? "paused" : "playing");

    // Drawn ticked every time, since the window only shows while the editor is open; unticking is
    // the only change it can report.
    bool debug = true;
    if (ImGui::Checkbox("DebugMode", &debug) && !debug) {
        // Unticked, the editor closes; F1 brings it back.
        Close();
        // End is still owed after Close; the rest of the window is not drawn for a closed editor.
        ImGui::End();
        return;
    }
    ImGui::SameLine();
    bool camera = scene.IsEditorCamera();
    if (ImGui::Checkbox("EditorCamera", &camera)) {
        scene.SetEditorCameraMode(camera);
    }

    ImGui::Separator();
    const SceneDocument& document = edited.Document();
    ImGui::TextWrapped("%s%s", document.Path().empty() ? "(no file)" : document.Path().c_str(),
                       HasUnsavedEdits() ? "  (unsaved)" : "");
    // Every file and edit button is greyed out while the document cannot be read, up to
    // EndDisabled below.
    ImGui::BeginDisabled(!document.IsValid());
    if (ImGui::Button("Save")) {
        Save();
    }
    ImGui::SameLine();
    if (ImGui::Button("Reload")) {
        Reload();
    }
    ImGui::SameLine();
    if (ImGui::Button("Undo")) {
        Undo();
    }
    ImGui::SameLine();
    if (ImGui::Button("Redo")) {
        Redo();
    }
    ImGui::PushItemWidth(190.0f);
    ImGui::InputText("##saveas", &saveAsPath);
    ImGui::PopItemWidth();
    ImGui::SameLine();
    if (ImGui::Button("Save As")) {
        SaveAs(saveAsPath);
    }

    // prefabChoice was kept inside the list by Open.
    const std::string preview = prefabs.empty() ? std::string() : FileStem(prefabs[prefabChoice]);
    ImGui::PushItemWidth(190.0f);
    if (ImGui::BeginCombo("##prefab", preview.c_str(), ImGuiComboFlags_HeightLarge)) {
        for (size_t i = 0; i < prefabs.size(); ++i) {
            if (ImGui::Selectable(FileStem(prefabs[i]).c_str(), static_cast<int>(i) == prefabChoice)) {
                prefabChoice = static_cast<int>(i);
            }
        }
        ImGui::EndCombo();
    }
    ImGui::PopItemWidth();
    ImGui::SameLine();
    // Button is called first, so the button is drawn even with an empty list.
    if (ImGui::Button("Add") && !prefabs.empty()) {
        AddFromPrefab(prefabs[prefabChoice]);
    }
    if (ImGui::Button("Duplicate")) {
        DuplicateSelection();
    }
    ImGui::SameLine();
    if (ImGui::Button("Delete")) {
        DeleteSelection();
    }
    ImGui::EndDisabled();

    if (!message.empty()) {
        ImGui::TextWrapped("%s", message.c_str());
    }
    if (!problems.empty()) {
        // The ###checks part gives the header a fixed ID, so its open state stays while the count
        // in its label changes.
        const std::string title = "Checks: " + std::to_string(problems.size()) + " to look at###checks";
        if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            for (const std::string& problem : problems) {
                ImGui::PushStyleColor(ImGuiCol_Text, kProblemColor);
                ImGui::TextWrapped("%s", problem.c_str());
                ImGui::PopStyleColor();
            }
        }
    }
    if (ImGui::CollapsingHeader("ObjectList", ImGuiTreeNodeFlags_DefaultOpen)) {
        ObjectList();
    }
    ImGui::End();
}

void Editor::ObjectList()
{
    SceneManager& scene = SceneManager::GetInstance();
    ImGui::PushItemWidth(150.0f);
    ImGui::InputText("Search", &search);
    ImGui::PopItemWidth();
    ImGui::SameLine();
    ImGui::Checkbox("Untagged", &showUntagged);

    std::string wanted = search;
    // Both the search text and each label are lowered, making the match case-blind; the unsigned
    // char keeps tolower defined for bytes above 127.
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::shared_ptr<GameObject> selected = scene.GetSelectedObject();
    for (const auto& object : scene.GetObjectList()) {
        // Untagged objects (the sky, scenery, the game-flow processes) only when asked for.
        if (object->tag == 0 && !showUntagged) {
            continue;
        }
        const std::string className = object->ClassName();
        std::string label = object->name + "  [" + className + "]";
        std::string lower = label;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!wanted.empty() && lower.find(wanted) == std::string::npos) {
            continue;
        }
        // Objects that no entry made (shields, bullets) are shown dimmed: they are not saved.
        const bool fromFile = edited.EntryOf(object.get()) >= 0;
        if (!fromFile) {
            ImGui::PushStyleColor(ImGuiCol_Text, kSpawnedColor);
        }
        // Pushing the object's address as the ID keeps two objects with the same name and class
        // apart.
        ImGui::PushID(object.get());
        if (ImGui::Selectable(label.c_str(), object == selected)) {
            scene.SetSelectedObject(object);
        }
        ImGui::PopID();
        if (!fromFile) {
            ImGui::PopStyleColor();
        }
    }
}

void Editor::InspectorWindow()
{
    ImGui::SetNextWindowPos(ImVec2(860.0f, 20.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(400.0f, 680.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspecter")) {
        const std::shared_ptr<GameObject> selected = SceneManager::GetInstance().GetSelectedObject();
        const int index = edited.EntryOf(selected.get());
        // Only an entry of a readable document can be edited; any other selected object goes to
        // ShowObject.
        if (selected && index >= 0 && edited.Document().IsValid()) {
            ImGui::TextDisabled("entry %d of %s", index, edited.Document().Path().c_str());
            SceneDocument::Entry entry = edited.Document().At(static_cast<size_t>(index));
            // The inspector works on a copy; the document changes only when EditEntry reports a
            // change.
            if (inspector.EditEntry(entry, selected.get())) {
                EditEntry(static_cast<size_t>(index), entry);
            }
        } else if (selected) {
            inspector.ShowObject(*selected);
        } else {
            ImGui::PushTextWrapPos(0.0f);
            ImGui::TextDisabled("Nothing selected: click an object in the view or in the list.");
            ImGui::PopTextWrapPos();
        }
    }
    ImGui::End();
}

// [SECTION] Edits, undo and saving

int Editor::SelectedEntry()
{
    // Goes through Edited(), so a scene loaded meanwhile is adopted first.
    return Edited().EntryOf(SceneManager::GetInstance().GetSelectedObject().get());
}

void Editor::SelectEntry(int index)
{
    // ObjectOf gives null for an entry with no object in the scene, which clears the selection.
    SceneManager::GetInstance().SetSelectedObject(index >= 0 ? edited.ObjectOf(static_cast<size_t>(index)) : nullptr);
}

void Editor::EditEntry(size_t index, SceneDocument::Entry entry)
{
    // Edits to one entry in a row merge into one step that keeps the first before; an edit to
    // another entry closes the old step first.
    if (pending.active && pending.index != index) {
        FinishEdit();
    }
    if (!pending.active) {
        pending.active = true;
        pending.index = index;
        pending.before = edited.Document().At(index);
    }
    edited.Set(index, std::move(entry));
    // Set made a new object, so the selection follows it.
    SelectEntry(static_cast<int>(index));
}

void Editor::FinishEdit()
{
    if (!pending.active) {
        return;
    }
    pending.active = false;
    // No step when the entry is gone or has come back to its starting value.
    if (pending.index < edited.Document().Size() && edited.Document().At(pending.index) != pending.before) {
        Record({SceneEdit{SceneEdit::Kind::Set, pending.index, pending.before, edited.Document().At(pending.index)}});
    }
}

void Editor::Record(EditHistory::Step step)
{
    history.Push(std::move(step));
}

void Editor::Undo()
{
    MakeCurrent();
    // A pending edit is recorded first, so it becomes the newest step and is the one undone.
    FinishEdit();
    drag.active = false;
    const EditHistory::Step* step = history.Undo();
    if (step == nullptr) {
        message = "Nothing to undo.";
        return;
    }
    int select = -1;
    // Backwards, last edit first; the selection ends on the step's first edit, and on nothing when
    // that edit was an Insert, since undoing it removed the entry.
    for (auto it = step->rbegin(); it != step->rend(); ++it) {
        edited.Apply(*it, false);
        select = it->kind == SceneEdit::Kind::Insert ? -1 : static_cast<int>(it->index);
    }
    SelectEntry(select);
    message = "Undone.";
}

void Editor::Redo()
{
    MakeCurrent();
    FinishEdit();
    drag.active = false;
    const EditHistory::Step* step = history.Redo();
    if (step == nullptr) {
        message = "Nothing to redo.";
        return;
    }
    int select = -1;
    // In order; a redone Remove leaves nothing to select.
    for (const SceneEdit& edit : *step) {
        edited.Apply(edit, true);
        select = edit.kind == SceneEdit::Kind::Remove ? -1 : static_cast<int>(edit.index);
    }
    SelectEntry(select);
    message = "Redone.";
}

std::vector<std::string> Editor::CheckScene() const
{
    StageRules::Entries entries;
    const SceneDocument& document = edited.Document();
    for (size_t i = 0; i < document.Size(); ++i) {
        // The rules see each entry merged and as plain JSON, in the document's order.
        entries.push_back(SceneDocument::ToPlainJson(SceneDocument::Merged(document.At(i))));
    }
    return StageRules().Check(entries);
}

bool Editor::Save()
{
    MakeCurrent();
    FinishEdit();
    const SceneDocument& document = edited.Document();
    // Neither an unreadable document nor one without a path is written.
    if (!document.IsValid() || document.Path().empty()) {
        message = "Not saved: this scene has no file that can be written.";
        return false;
    }
    // The checks only report: a scene half-way to done is still worth keeping.
    problems = CheckScene();
    std::string error;
    if (!SceneFileWriter::Save(document.Path(), document.ToSavedJson(), error, document.Layouts())) {
        message = "Not saved: " + error;
        return false;
    }
    // Marked only once writing succeeded.
    history.MarkSaved();
    // Later loads of the scene read what was written.
    ResourceFactory::GetInstance().ForgetJson(document.Path());
    message = "Saved " + document.Path() + " (the previous file is " + document.Path() + ".bak).";
    if (!problems.empty()) {
        message += problems.size() == 1
                       ? " The checks found one thing to look at."
                       : " The checks found " + std::to_string(problems.size()) + " things to look at.";
    }
    return true;
}

bool Editor::SaveAs(const std::string& path)
{
    MakeCurrent();
    // A path ending in a slash names a folder, not a file.
    if (path.empty() || path.back() == '/') {
        message = "Not saved: give the new file's path, such as Data/Json/Scene/MyStage.json.";
        return false;
    }
    const std::string previous = edited.Document().Path();
    // Save writes to the document's own path, so the new path is set first and the old one put
    // back if saving fails.
    edited.Document().SetPath(path);
    if (!Save()) {
        edited.Document().SetPath(previous);
        return false;
    }
    saveAsPath = path;
    return true;
}

void Editor::Reload()
{
    MakeCurrent();
    pending.active = false;
    drag.active = false;
    const std::string path = edited.Document().Path();
    SceneDocument fresh;
    // Only a file that cannot be read as a scene stops the reload; the current document then stays
    // as it was.
    if (fresh.Load(path) == SceneDocument::LoadResult::Broken) {
        message = "Not reloaded: " + path + " cannot be read as a scene.";
        return;
    }
    ResourceFactory::GetInstance().ForgetJson(path);
    edited.Document() = std::move(fresh);
    edited.Reload();
    // Steps name indices of the dropped document; clearing also counts the reloaded state as
    // saved.
    history.Clear();
    problems.clear();
    message = "Reloaded " + path + ".";
}

void Editor::AddFromPrefab(const std::string& prefabPath)
{
    MakeCurrent();
    FinishEdit();
    SceneDocument& document = edited.Document();
    if (!document.IsValid()) {
        return;
    }
    const std::string className = ClassOfPrefab(prefabPath);

    // Where the middle of the view meets the stage.
    const RayInfo ray = ObjectPicker::FrameRay(0.5f, 0.5f);
    // The place starts kAddDistance along the ray from the view's middle; Pick is handed it for
    // the point where the ray meets an object tagged as stage.
    Vector3 place = ray.pos + ray.dir * kAddDistance;
    ObjectPicker::Pick(
        ray, SceneManager::GetInstance().GetObjectList(),
        [](const GameObject& object) { return (object.tag & Tag::StageObject) != 0; }, &place);

    SceneDocument::Entry entry = SceneDocument::Entry::object();
    entry["ClassName"] = className;
    entry["Prefab"] = prefabPath;
    SceneDocument::SetKey(entry, "Pos", PositionJson(place));
    // A lift without "MoveTo" would travel to the world's origin once ridden: a new one goes
    // nowhere until its target is set.
    if (className == "Lift" && !EntryValues::Has(SceneDocument::ToPlainJson(SceneDocument::Merged(entry)), "MoveTo")) {
        SceneDocument::SetKey(entry, "MoveTo", PositionJson(place));
    }

    // With its own class if there is one; else lifts before the player, the sky first, and
    // anything else before the stage's process, which stays last.
    size_t index = document.Size();
    int sameClass = -1, player = -1, process = -1;
    for (size_t i = 0; i < document.Size(); ++i) {
        const std::string name = SceneDocument::ClassName(document.At(i));
        // sameClass ends on the last entry of the class, player and process on the first entry of
        // theirs.
        sameClass = name == className ? static_cast<int>(i) : sameClass;
        player = name == "Player" && player < 0 ? static_cast<int>(i) : player;
        process = name == "ActionGameProcess" && process < 0 ? static_cast<int>(i) : process;
    }
    // For entries [SkySphere, Lift, Player, ActionGameProcess], a new Lift goes in at 2, after the
    // other lift, and a class not yet present goes in at 3, before the process.
    if (sameClass >= 0) {
        index = static_cast<size_t>(sameClass) + 1;
    } else if (className == "SkySphere") {
        index = 0;
    } else if (className == "Lift" && player >= 0) {
        index = static_cast<size_t>(player);
    } else if (process >= 0) {
        index = static_cast<size_t>(process);
    }
    edited.Insert(index, entry);
    // The step keeps the entry as built, so a redo inserts the same entry at the same index.
    Record({SceneEdit{SceneEdit::Kind::Insert, index, SceneDocument::Entry(), entry}});
    SelectEntry(static_cast<int>(index));
    message = "Added a " + className + " from " + prefabPath + ".";
}

void Editor::DuplicateSelection()
{
    const int index = SelectedEntry();
    if (index < 0) {
        return;
    }
    FinishEdit();
    SceneDocument::Entry copy = edited.Document().At(static_cast<size_t>(index));
    // The copy goes right after the original, moved along x: a Pos of [1, 0, 2] becomes [3, 0, 2].
    SceneDocument::SetKey(copy, "Pos", PositionJson(EntryPosition(copy) + Vector3(kDuplicateOffset, 0.0f, 0.0f)));
    const size_t at = static_cast<size_t>(index) + 1;
    edited.Insert(at, copy);
    Record({SceneEdit{SceneEdit::Kind::Insert, at, SceneDocument::Entry(), copy}});
    SelectEntry(static_cast<int>(at));
}

void Editor::DeleteSelection()
{
    const int index = SelectedEntry();
    if (index < 0) {
        return;
    }
    FinishEdit();
    const size_t at = static_cast<size_t>(index);
    // Kept so that undo can put the entry back at the same index.
    SceneDocument::Entry gone = edited.Document().At(at);
    edited.Erase(at);
    Record({SceneEdit{SceneEdit::Kind::Remove, at, gone, SceneDocument::Entry()}});
    // The entry's object left the scene with it, so nothing stays selected.
    SelectEntry(-1);
}

void Editor::FrameSelection()
{
    SceneManager& scene = SceneManager::GetInstance();
    const std::shared_ptr<GameObject> selected = scene.GetSelectedObject();
    // Nothing happens without a selection or an editor camera.
    if (!selected || !scene.GetEditorCamera()) {
        return;
    }
    const WorldBox box = BoxOf(*selected);
    const Vector3 center = (box.min + box.max) * 0.5f;
    const float size = (box.max - box.min).Length();
    // Frame is given 1.5 times the box's diagonal, at least 4: a diagonal of 2 gives 4, one of 10
    // gives 15.
    scene.GetEditorCamera()->Frame(center, std::max(4.0f, size * 1.5f));
    // Switches to the editor camera so the framing is what the view shows.
    scene.SetEditorCameraMode(true);
}
