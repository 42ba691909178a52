#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/editor/EditHistory.h"
#include "game/editor/EditedScene.h"
#include "game/editor/Inspector.h"

class GameObject;
struct RyInputSnapshot;

// The stage editor drawn over the running game. F1 opens and closes it in any scene; while it
// is open the game is paused (Play, Pause and Step run it), the debug overlay is on, and its
// two windows show the scene: "Scene" (play controls, the file, add, undo, the object list)
// and "Inspecter" (every key of the selected entry). A click in the view picks the object
// under the cursor and a drag moves it over the ground; F frames the editor camera on it.
// Every edit is made to the scene file's entries (see EditedScene), can be undone, and
// Ctrl+S writes the file back. Closing lets go of the selection, which runs again.
//
// The program calls Update once a frame, after handing the game the frame's input and before
// the scene's update; the windows are built only inside an ImGui frame.
class Editor {
public:
    static Editor& GetInstance();

    void Update();
    bool IsOpen() const;
    void Open();
    void Close();

    // What the buttons and keys do (also for tests and tools).
    bool Save();
    bool SaveAs(const std::string& path);
    // The file read again: every edit since the last save is dropped.
    void Reload();
    void Undo();
    void Redo();
    // A new entry of the prefab's class (the longest class name its file name starts with)
    // at the point of the stage in the middle of the view.
    void AddFromPrefab(const std::string& prefabPath);
    // The class a prefab file is for: the longest class name its file name starts with
    // (WalkEnemyLight.json makes a WalkEnemy, SpinCannonDark.json a SpinCannon), else
    // GameObject.
    static std::string ClassOfPrefab(const std::string& path);
    void DuplicateSelection();
    void DeleteSelection();
    // The editor camera on, looking at the selection.
    void FrameSelection();

    // The scene file being edited; adopts the scene loaded last first.
    EditedScene& Edited();
    // What the last save's checks found, and the last message for the user.
    const std::vector<std::string>& Problems() const { return problems; }
    const std::string& Message() const { return message; }
    bool HasUnsavedEdits() const { return !history.IsAtSaved(); }
    // The prefab files offered by "Add", sorted.
    const std::vector<std::string>& Prefabs() const { return prefabs; }
    // The entry of the selected object, -1 for none.
    int SelectedEntry();

    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

private:
    Editor() = default;

    void MakeCurrent();
    void HandleKeys(const RyInputSnapshot& input);
    void HandleView(const RyInputSnapshot& input);
    void BuildWindows();
    void SceneWindow();
    void ObjectList();
    void InspectorWindow();

    // Selects the entry's object (or nothing when it has none in the scene).
    void SelectEntry(int index);
    // An edit of one entry made live; the step for undo is recorded once it is finished
    // (the widget let go, the drag ended).
    void EditEntry(size_t index, SceneDocument::Entry entry);
    void FinishEdit();
    void Record(EditHistory::Step step);
    std::vector<std::string> CheckScene() const;
    // Where the cursor is in the picture, 0 to 1 each way; false without one.
    static bool CursorInView(float& u, float& v);

    EditHistory history;
    Inspector inspector;
    EditedScene edited;
    std::vector<std::string> problems;
    std::string message;
    std::vector<std::string> prefabs;
    int prefabChoice = 0;
    std::string search;
    bool showUntagged = false;
    std::string saveAsPath;
    bool cameraWhenClosed = false;

    // An inspector edit under way: the entry as it was before it.
    struct PendingEdit {
        bool active = false;
        size_t index = 0;
        SceneDocument::Entry before;
    } pending;
    // A drag of an entry's object over the level it was grabbed at.
    struct ViewDrag {
        bool active = false;
        size_t index = 0;
        float level = 0.0f;
        Vector3 grabbed;
        Vector3 startPosition;
        SceneDocument::Entry start;
    } drag;
};
