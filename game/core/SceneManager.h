#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/RyUnlitVertex.h"
#include "framework/math/Color.h"
#include "framework/math/Vector3.h"
#include "game/core/GameObject.h"
#include "game/core/ScenePasses.h"

class CameraComponent;
class EditorCamera;
class RyTexture;

// The running scene: the list of live objects (the only owning references), the camera
// the frame is drawn through, the fade between scenes, the frame's render passes, the
// debug lines and the editor state (its windows are the editor's own, in game/editor).
class SceneManager {
public:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 720;
    static constexpr const char* kTitleScenePath = "Data/Json/Scene/Title.json";
    static constexpr const char* kModelListPath = "Data/Json/ModelLoad.json";
    static constexpr const char* kTextureListPath = "Data/Json/TextureLoadJson.json";
    static constexpr const char* kBlackTexturePath = "Data/Texture/BlackTex.png";

    static SceneManager& GetInstance();

    // Preloads the listed models and textures, loads the title scene and creates the targets.
    void Init();
    // Point lights reset, every object's Update (objects added meanwhile included), removal of
    // dead objects, the fade and a pending scene change (none of these while paused), Escape,
    // and last the frame's view into the shaders' camera block (see CommitCamera). Reads the
    // frame's input from GameHost::Input, which the program sets first. While the player's
    // pause or the editor holds the game only the editor camera, Escape and the view run: the
    // objects, the fade and the point lights stay as they were.
    void Update();
    // The frame's passes (ScenePasses::Draw) through the view the update left, with this
    // scene's fade and, in debug mode, the debug overlay.
    void Draw();
    // The frame's passes and targets (the benchmark times the passes one at a time).
    ScenePasses& GetPasses() { return passes; }

    // Appends to the list; the object is updated later in the same walk when one is running.
    // A null pointer is ignored.
    void AddObject(std::shared_ptr<GameObject> object);
    // The live objects in list order, to read (traces, benchmarks, tools, tests). Game code
    // that looks for objects while the frame runs uses ForEachObject.
    const std::list<std::shared_ptr<GameObject>>& GetObjectList() const { return objects; }
    // Hands out the list itself to change; anything may change it, so the walk order below is
    // rebuilt.
    std::list<std::shared_ptr<GameObject>>& EditObjectList()
    {
        walkOrderStale = true;
        return objects;
    }
    // tagMask for ForEachObject: every object with any tag bit.
    static constexpr uint32_t kAnyTag = 0xFFFFFFFFu;
    // Calls visit(const std::shared_ptr<GameObject>&) for the objects that were in the list
    // when the call started, in list order, skipping those whose tag (as it is when the walk
    // reaches them) has no bit of tagMask. Hit tests walk the scene once per bullet per
    // frame, so this neither copies the list nor chases its links. Objects appended meanwhile
    // (an effect spawned by a hit) are left for later walks. Emptying the list (a scene load)
    // ends the visit; the objects it took out live on until the outermost visit returns.
    // Nothing may take single objects out of the list while a visit runs.
    template <typename Visit>
    void ForEachObject(uint32_t tagMask, Visit&& visit);
    void SetTargetCamera(std::shared_ptr<CameraComponent> camera);
    std::shared_ptr<CameraComponent> GetTargetCamera() const { return targetCamera.lock(); }

    // Fades out, then loads the scene under the black image and fades back in.
    void ChangeScene(const std::string& sceneJsonPath);
    // Replaces the scene at once. A missing or broken file gives an empty scene.
    void LoadScene(const std::string& path);
    // LoadScene from a scene already read (the editor's copy of the file), kept under path.
    void LoadSceneFrom(const Json& scene, const std::string& path);
    // The file of the scene loaded last ("" before the first).
    const std::string& GetScenePath() const { return scenePath; }
    // What the last load was made from (null for a missing or broken file).
    const Json& GetLoadedScene() const { return loadedScene; }
    // Counts the loads, so that whoever keeps something per scene can tell a new one came.
    unsigned GetLoadCount() const { return loadCount; }

    // What one entry of the scene file became: its object (none for an entry whose class is
    // unknown) and the objects its loading added to the list (a player's shields, an enemy's
    // shield, the first boss's cannons).
    struct LoadedEntry {
        std::weak_ptr<GameObject> object;
        std::vector<std::weak_ptr<GameObject>> spawned;
    };
    // The entries of the loaded scene file in file order, as the load left them.
    const std::vector<LoadedEntry>& GetLoadedEntries() const { return loadedEntries; }
    // One scene entry's object as a load makes it: created by its "ClassName", its prefab
    // merged, deserialized; not put in the list (what its loading added is, and is noted in
    // made.spawned). Null for an unknown class.
    static std::shared_ptr<GameObject> MakeEntryObject(const Json& entry, LoadedEntry& made);
    float GetFadeAlpha() const { return fadeAlpha; }
    bool IsChangeRequested() const { return changeRequested; }

    // While paused an update changes nothing (no object, no fade, no random number, not the
    // lights nor the view); Escape still ends the game.
    void SetPaused(bool value) { paused = value; }
    bool IsPaused() const { return paused; }

    void SetGameOver() { gameOver = true; }
    bool IsGameOver() const { return gameOver; }
    void SetGameClear() { gameClear = true; }
    bool IsGameClear() const { return gameClear; }

    // Debug mode is the editor being on: its windows, the debug overlay, the free cursor.
    bool IsDebugMode() const { return debugMode; }
    bool IsEditorCamera() const { return editorCameraMode; }
    // The game never switches these on; the editor (its key, its check boxes) and a start-up
    // option do. Switching debug mode off lets go of the selection, which runs again.
    void SetDebugMode(bool value);
    void SetEditorCameraMode(bool value) { editorCameraMode = value; }
    // The editor's pause: while debug mode is on and this is set, the objects are not
    // updated. StepEditorFrame lets the next update run once all the same.
    bool IsEditorPaused() const { return editorPaused; }
    void SetEditorPaused(bool value) { editorPaused = value; }
    void StepEditorFrame() { editorStep = true; }
    // The editor's free camera; null before Init.
    const std::shared_ptr<EditorCamera>& GetEditorCamera() const { return editorCamera; }
    std::shared_ptr<GameObject> GetSelectedObject() const { return selectedObject.lock(); }
    void SetSelectedObject(const std::shared_ptr<GameObject>& object) { selectedObject = object; }

    // Empties the list (shut-down).
    void Release();

    // Line-list vertices for the debug overlay, drawn and emptied by the next Draw in debug
    // mode. Axes: red x, green y, blue z from pos. Sphere: three circles of 33 segments.
    void AddDebugAxes(const Vector3& pos, float length);
    void AddDebugSphere(const Vector3& center, float radius, const Color& color);
    const std::vector<RyUnlitVertex>& GetDebugLines() const { return debugLines; }

    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

private:
    SceneManager();
    ~SceneManager();

    // The point lights reset, the objects' updates, the removal of the dead and the fade.
    void UpdateObjects();
    void UpdateFade();
    // Puts the frame's view (the editor camera's or the target camera's) into the shaders'
    // camera block, drawn frame or not: once the target camera is gone (the player died),
    // the picture keeps the last view it had.
    void CommitCamera();
    void AddDebugLine(const Vector3& from, const Vector3& to, const Color& color);
    void DrawDebugOverlay();
    // The selected object's outline in the highlight colour and a box around its meshes.
    void DrawSelection(const GameObject& selected);

    std::string nextScenePath;
    bool changeRequested = false;
    std::shared_ptr<EditorCamera> editorCamera;
    bool editorCameraMode = false;
    std::weak_ptr<GameObject> selectedObject;
    std::list<std::shared_ptr<GameObject>> objects;
    std::weak_ptr<CameraComponent> targetCamera;
    std::vector<RyUnlitVertex> debugLines;
    bool debugMode = false;
    bool gameOver = false;
    bool gameClear = false;
    bool paused = false;
    ScenePasses passes;
    std::shared_ptr<RyTexture> blackTexture;
    float fadeAlpha = 0.0f;

    std::string scenePath;
    Json loadedScene;
    unsigned loadCount = 0;
    std::vector<LoadedEntry> loadedEntries;
    bool editorPaused = false;
    bool editorStep = false;
    // Changes whenever the list is emptied, so that a walk over it can tell it went away.
    unsigned listGeneration = 0;
    // The list's objects in order, for ForEachObject: kept in step by AddObject and rebuilt
    // after anything else changed the list. An entry points at the list's own node.
    struct WalkEntry {
        GameObject* object;
        const std::shared_ptr<GameObject>* owner;
    };
    void RebuildWalkOrder();
    void AppendToList(std::shared_ptr<GameObject> object);
    std::vector<WalkEntry> walkOrder;
    bool walkOrderStale = true;
    // Nesting of ForEachObject calls, and what Release took out while one ran.
    int visitDepth = 0;
    std::list<std::shared_ptr<GameObject>> releasedDuringVisit;
};

template <typename Visit>
void SceneManager::ForEachObject(uint32_t tagMask, Visit&& visit)
{
    if (walkOrderStale) {
        RebuildWalkOrder();
    }
    // Indices, not iterators: appending during a visit may move the entries.
    const size_t count = walkOrder.size();
    const unsigned generation = listGeneration;
    ++visitDepth;
    for (size_t i = 0; i < count; ++i) {
        const WalkEntry entry = walkOrder[i];
        if ((entry.object->tag & tagMask) == 0) {
            continue;
        }
        visit(*entry.owner);
        if (generation != listGeneration) {
            break;
        }
    }
    if (--visitDepth == 0) {
        releasedDuringVisit.clear();
    }
}
