// The scene's editor windows under a scripted mouse: the object list and selection, the
// inspector's copy buttons and transform edits, when nothing is shown, and input the
// editor takes kept away from the game.
#include <gtest/gtest.h>

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "framework/math/EulerTransform.h"
#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyKeyState.h"
#include "game/core/ActionPlayerInputComponent.h"
#include "game/core/GameHost.h"
#include "game/core/GameObject.h"
#include "game/core/SceneManager.h"
#include "game/core/TitlePlayerInputComponent.h"
#include "game/editor/Editor.h"
#include "game/editor/SceneEntryText.h"
#include "tests/support/HeadlessImGui.h"
#include "tests/support/KeyEvents.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Counts its Update calls so the tests can see which objects the scene updated; name and tag come
// straight from the constructor.
class Counter : public GameObject {
public:
    Counter(const std::string& label, uint32_t bits)
    {
        name = label;
        tag = bits;
    }
    void Update() override { ++updates; }
    int updates = 0;
};

using support::ClearInput;
using support::Key;
using support::LeftButton;
using support::PushInput;

// ImGui takes a position of -FLT_MAX as no mouse, so frames with it hover nothing.
const ImVec2 kNoMouse(-FLT_MAX, -FLT_MAX);

// An ImGui context without back ends, driven frame by frame with a scripted mouse, around
// the editor's windows. The "Scene" window is kept at (0, 0) and the "Inspecter" beside it.
class EditorWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from a fresh headless context, no held keys or pushed input, an empty
        // scene, debug mode on so the windows are shown, the game running and the game camera in
        // use.
        support::CreateHeadlessImGui();
        RyKeyState::GetInstance().Reset();
        ClearInput();
        Scene().LoadScene("");
        Scene().SetDebugMode(true);
        Scene().SetEditorPaused(false);
        Scene().SetEditorCameraMode(false);
    }
    void TearDown() override
    {
        // The singletons outlive the test, so every flag it may have set is reset; the end-request
        // callback is dropped because one test's callback captures a local by reference.
        Scene().LoadScene("");
        Scene().SetDebugMode(false);
        Scene().SetEditorCameraMode(false);
        RyKeyState::GetInstance().Reset();
        GameHost::GetInstance().SetEndRequest(nullptr);
        GameHost::GetInstance().SetEditorViewHasMouse(false);
        ClearInput();
        ImGui::DestroyContext();
    }

    static SceneManager& Scene() { return SceneManager::GetInstance(); }

    std::shared_ptr<Counter> Add(const std::string& label, uint32_t bits)
    {
        // Added straight to the scene, with no scene-file entry behind it.
        auto object = std::make_shared<Counter>(label, bits);
        Scene().AddObject(object);
        return object;
    }

    // A scene file of one entry, loaded: its object has an entry to edit.
    std::shared_ptr<GameObject> LoadOne(const std::string& entry)
    {
        // Written to the scratch folder and loaded, so the object has a document entry for the
        // inspector's edits; null is returned when the load made nothing.
        const std::string path = scratch.Write("Scene.json", R"({"GameObjects": [)" + entry + "]}");
        Scene().LoadScene(path);
        EXPECT_EQ(Scene().GetObjectList().size(), 1u);
        return Scene().GetObjectList().empty() ? nullptr : Scene().GetObjectList().front();
    }

    // One editor frame with the mouse at `mouse`, the left button down or up.
    void Frame(ImVec2 mouse = kNoMouse, bool down = false)
    {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        GameHost::GetInstance().SetEditorFrameOpen(true);
        // Position and size are set before Editor::Update opens the windows, every frame, so every
        // sweep and click uses the same coordinates.
        ImGui::SetWindowPos("Scene", ImVec2(0.0f, 0.0f));
        ImGui::SetWindowSize("Scene", ImVec2(300.0f, 700.0f));
        ImGui::SetWindowPos("Inspecter", ImVec2(400.0f, 0.0f));
        ImGui::SetWindowSize("Inspecter", ImVec2(500.0f, 700.0f));
        Editor::GetInstance().Update();
        GameHost::GetInstance().SetEditorFrameOpen(false);
        ImGui::Render();
    }

    // Every item the mouse finds going down a column of the window, and where it was found.
    std::map<ImGuiID, ImVec2> Sweep(const char* windowName, float column = 50.0f)
    {
        // Two empty frames first, so the windows exist and have laid out their items before their
        // Pos and Size are read.
        Frame();
        Frame();
        std::map<ImGuiID, ImVec2> found;
        ImGuiWindow* window = ImGui::FindWindowByName(windowName);
        if (window == nullptr || !window->Active) {
            return found;
        }
        const ImVec2 pos = window->Pos;
        const ImVec2 size = window->Size;
        // Steps of 2 pixels from the top edge hit any item at least 2 pixels tall; only the first
        // place each ID is hovered is kept.
        for (float y = pos.y + 1.0f; y < pos.y + size.y; y += 2.0f) {
            const ImVec2 at(pos.x + column, y);
            Frame(at);
            // HoveredId is 0 when nothing is hovered.
            if (GImGui->HoveredId != 0 && found.count(GImGui->HoveredId) == 0) {
                found[GImGui->HoveredId] = at;
            }
        }
        // A last frame without mouse leaves nothing hovered before the caller clicks.
        Frame();
        return found;
    }

    // Clicks the item; false when the mouse cannot find it.
    bool Click(const char* windowName, ImGuiID id, float column = 50.0f)
    {
        const auto found = Sweep(windowName, column);
        const auto it = found.find(id);
        if (it == found.end()) {
            return false;
        }
        // Pressed one frame and released the next at the same spot, a full click on the item.
        Frame(it->second, true);
        Frame(it->second, false);
        return true;
    }

    // The identifiers the windows give their items.
    static ImGuiID WindowId(const char* windowName) { return ImHashStr(windowName); }
    // The list's label is the name, two spaces and the class in brackets, under an ID pushed from
    // the object's address, so two objects with the same name still get different IDs.
    static ImGuiID ListItemId(const GameObject& object)
    {
        const void* address = &object;
        const std::string label = object.name + "  [" + object.ClassName() + "]";
        return ImHashStr(label.c_str(), 0, ImHashData(&address, sizeof(address), WindowId("Scene")));
    }
    static ImGuiID SceneId(const char* label) { return ImHashStr(label, 0, WindowId("Scene")); }
    static ImGuiID InspectorId(const char* label) { return ImHashStr(label, 0, WindowId("Inspecter")); }
    static ImGuiID InspectorId(const char* node, const char* label)
    {
        // The label's ID inside the section pushed as `node` within the Inspecter window.
        return ImHashStr(label, 0, ImHashStr(node, 0, WindowId("Inspecter")));
    }
    // The first of the three fields of a DragFloat3.
    static ImGuiID FirstFieldId(const char* label)
    {
        // A DragFloat3 pushes each component's int index under its own label's ID, so index 0
        // gives the x field.
        const int first = 0;
        return ImHashData(&first, sizeof(first), InspectorId(label));
    }

    support::ScratchFolder scratch;
};

}  // namespace

TEST_F(EditorWindows, TheListShowsTaggedObjectsAndAClickSelectsAndFreezesOne)
{
    // Tags are bit flags: Character and StageObject show in the list, a tag of 0 does not.
    auto a = Add("Twin", Tag::Character);
    auto b = Add("Twin", Tag::StageObject);  // same name: still its own entry
    auto sky = Add("Sky", 0);

    auto found = Sweep("Scene");
    EXPECT_EQ(found.count(ListItemId(*a)), 1u);
    EXPECT_EQ(found.count(ListItemId(*b)), 1u);
    EXPECT_EQ(found.count(ListItemId(*sky)), 0u) << "untagged objects are not listed";

    // After b is picked, two scene updates run a and sky twice each but skip b.
    ASSERT_TRUE(Click("Scene", ListItemId(*b)));
    EXPECT_EQ(Scene().GetSelectedObject(), b);
    Scene().Update();
    Scene().Update();
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(b->updates, 0) << "the selected object is frozen";
    EXPECT_EQ(sky->updates, 2);

    // Picking a moves the freeze to it: a stays at 2 after the next update while b reaches 1.
    ASSERT_TRUE(Click("Scene", ListItemId(*a)));
    EXPECT_EQ(Scene().GetSelectedObject(), a);
    Scene().Update();
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(b->updates, 1) << "runs again once another object is picked";

    // Untagged objects can be asked for.
    ASSERT_TRUE(Click("Scene", SceneId("Untagged"), 225.0f));
    found = Sweep("Scene");
    EXPECT_EQ(found.count(ListItemId(*sky)), 1u);
}

TEST_F(EditorWindows, TheSearchBoxFiltersTheListByNameOrClass)
{
    auto crate = Add("Crate", Tag::StageObject);
    auto wall = Add("Wall", Tag::StageObject);
    // The click focuses the box, so the characters queued next are typed into it on the following
    // frame.
    ASSERT_TRUE(Click("Scene", SceneId("Search")));
    ImGui::GetIO().AddInputCharacter('c');
    ImGui::GetIO().AddInputCharacter('R');
    Frame();
    auto found = Sweep("Scene");
    EXPECT_EQ(found.count(ListItemId(*crate)), 1u);
    EXPECT_EQ(found.count(ListItemId(*wall)), 0u) << "the filter ignores case and keeps what matches";
}

TEST_F(EditorWindows, ASceneChangeClearsTheSelection)
{
    const std::string path =
        scratch.Write("Next.json", R"({"GameObjects": [{"ClassName": "GameObject", "Name": "Next", "Tag": 4}]})");
    auto a = Add("Picked", Tag::Character);
    ASSERT_TRUE(Click("Scene", ListItemId(*a)));
    ASSERT_EQ(Scene().GetSelectedObject(), a);

    // The change goes through a fade, so the loop updates until the path switches, stopping after
    // 500 frames.
    Scene().ChangeScene(path);
    int frames = 0;
    while (Scene().GetScenePath() != path && frames < 500) {
        Scene().Update();
        ++frames;
        if (Scene().GetScenePath() != path) {
            ASSERT_EQ(Scene().GetSelectedObject(), a) << "still picked (and frozen) during the fade";
        }
    }
    // Frozen through the whole fade, the picked object was never updated.
    EXPECT_EQ(a->updates, 0);
    EXPECT_EQ(Scene().GetSelectedObject(), nullptr);
    ASSERT_EQ(Scene().GetObjectList().size(), 1u);
    a.reset();
    Frame();  // the inspector of an empty selection shows nothing and does not fail
    Scene().Update();
    EXPECT_EQ(Scene().GetObjectList().front()->name, "Next");
}

TEST_F(EditorWindows, InspectorCopiesTagTransformAndEverySettingAsSceneFileText)
{
    auto object =
        LoadOne(R"({"ClassName": "GameObject", "Name": "Player", "Tag": 3, "Pos": [1, 2.5, -3], "Rot": [0, 30, 0]})");
    ASSERT_TRUE(object);
    Scene().SetSelectedObject(object);

    // The Tag section's button copies just the tag as one key and value.
    ASSERT_TRUE(Click("Inspecter", InspectorId("Tag", "JSONテキストコピー")));
    EXPECT_STREQ(ImGui::GetClipboardText(), "\"Tag\":3");

    // Pos and Rot each on their own line with a trailing comma, whole numbers written with .0;
    // Scale, absent from the entry, is not copied.
    ASSERT_TRUE(Click("Inspecter", InspectorId("JSONテキストコピ-")));
    EXPECT_STREQ(ImGui::GetClipboardText(), "\"Pos\":[1.0,2.5,-3.0],\n\"Rot\":[0.0,30.0,0.0],\n");

    ASSERT_TRUE(Click("Inspecter", InspectorId("JSON全体コピー")));
    // The whole-entry copy must equal SceneEntryText::Entry for the same object.
    EXPECT_EQ(ImGui::GetClipboardText(), SceneEntryText::Entry(*object));
}

TEST_F(EditorWindows, ATickedTagBoxEditsTheEntryAndRemakesItsObject)
{
    auto object = LoadOne(R"({"ClassName": "GameObject", "Name": "Crate", "Tag": 3, "Unread": [1, "two"]})");
    ASSERT_TRUE(object);
    Scene().SetSelectedObject(object);

    // Ticking Invincible adds its bit to the tag: 3 (Player and Character, as the undo check
    // shows) becomes 35, so the Invincible bit is 32.
    ASSERT_TRUE(Click("Inspecter", InspectorId("Tag", "Invincible")));
    const SceneDocument& document = Editor::GetInstance().Edited().Document();
    ASSERT_EQ(document.Size(), 1u);
    EXPECT_EQ(document.At(0)["Tag"], 35);
    EXPECT_EQ(document.At(0)["Unread"], nlohmann::ordered_json::parse(R"([1, "two"])")) << "kept as it was";
    ASSERT_EQ(Scene().GetObjectList().size(), 1u);
    const std::shared_ptr<GameObject> remade = Scene().GetObjectList().front();
    // The object is built again from its edited entry, so the pointer differs from the loaded one.
    EXPECT_NE(remade, object) << "made again from its entry";
    EXPECT_EQ(remade->tag, Tag::Player | Tag::Character | Tag::Invincible);
    EXPECT_EQ(Scene().GetSelectedObject(), remade) << "the selection follows it";
    EXPECT_TRUE(Editor::GetInstance().HasUnsavedEdits());

    // Undo puts the entry back and rebuilds the object once more; with the only edit undone,
    // nothing counts as unsaved.
    Editor::GetInstance().Undo();
    EXPECT_EQ(document.At(0)["Tag"], 3);
    EXPECT_EQ(Scene().GetObjectList().front()->tag, Tag::Player | Tag::Character);
    EXPECT_FALSE(Editor::GetInstance().HasUnsavedEdits());
}

TEST_F(EditorWindows, DraggingTheRotationKeepsTheScaleAndIsOneStep)
{
    auto object =
        LoadOne(R"({"ClassName": "GameObject", "Name": "Box", "Tag": 4, "Pos": [1, 2, 3], "Scale": [2, 2, 2]})");
    ASSERT_TRUE(object);
    Scene().SetSelectedObject(object);

    const auto found = Sweep("Inspecter");
    const auto it = found.find(FirstFieldId("Rot"));
    ASSERT_NE(it, found.end());
    ImVec2 at = it->second;
    // A press on the Rot x field, four 10-pixel moves with the button held, then the release and
    // an empty frame: one 40-pixel drag.
    Frame(at, true);
    for (int step = 0; step < 4; ++step) {
        at.x += 10.0f;
        Frame(at, true);
    }
    Frame(at, false);
    Frame();

    const Matrix& m = Scene().GetSelectedObject()->worldMatrix;
    // Rows 0 and 2 still have length 2, so rebuilding the matrix with the new angles kept the
    // scale of 2.
    EXPECT_NEAR(Vector3(m(0, 0), m(0, 1), m(0, 2)).Length(), 2.0f, 1e-4f) << "the scale stays";
    EXPECT_NEAR(Vector3(m(2, 0), m(2, 1), m(2, 2)).Length(), 2.0f, 1e-4f);
    EXPECT_GT(std::fabs(EulerTransform::AnglesDegrees(m).x), 1.0f) << "the drag turned the object";
    // Translation x and z are compared exactly: the drag must not touch Pos.
    EXPECT_EQ(m.Translation().x, 1.0f);
    EXPECT_EQ(m.Translation().z, 3.0f);

    // The whole drag comes back with one undo.
    Editor::GetInstance().Undo();
    // After one undo the entry again has no Rot key, as in the loaded file, so all four drag
    // frames made a single step.
    EXPECT_FALSE(Editor::GetInstance().Edited().Document().At(0).contains("Rot"));
    EXPECT_NEAR(EulerTransform::AnglesDegrees(Scene().GetObjectList().front()->worldMatrix).x, 0.0f, 1e-4f);
}

TEST_F(EditorWindows, NothingIsShownOutsideDebugModeOrOutsideAFrameAndUntickingCloses)
{
    auto box = Add("Box", Tag::StageObject);
    // With no ImGui frame open, Update has nothing to build in and must return without failing.
    Editor::GetInstance().Update();  // no frame open: nothing to build in, nothing fails

    // With debug mode off neither window is created in the context at all.
    Scene().SetDebugMode(false);
    Frame();
    EXPECT_EQ(ImGui::FindWindowByName("Scene"), nullptr);
    EXPECT_EQ(ImGui::FindWindowByName("Inspecter"), nullptr);

    Scene().SetDebugMode(true);
    Scene().SetSelectedObject(box);
    // Unticking DebugMode turns the editor off and drops the selection, yet the scene keeps its
    // object.
    ASSERT_TRUE(Click("Scene", SceneId("DebugMode")));
    EXPECT_FALSE(Scene().IsDebugMode()) << "the box switches the editor off";
    EXPECT_EQ(Scene().GetSelectedObject(), nullptr) << "and lets go of the selection";
    ASSERT_TRUE(Scene().GetObjectList().size() == 1);

    Scene().SetDebugMode(true);
    // The EditorCamera box sits further right, so the sweep goes down column 150.
    ASSERT_TRUE(Click("Scene", SceneId("EditorCamera"), 150.0f));
    EXPECT_TRUE(Scene().IsEditorCamera());
}

TEST_F(EditorWindows, InputTheEditorTakesDoesNotReachTheGame)
{
    auto object = LoadOne(R"({"ClassName": "GameObject", "Name": "Name", "Tag": 1})");
    ASSERT_TRUE(object);
    Scene().SetSelectedObject(object);
    GameObject player;
    // Both readers serve the same player; the end request is counted so Escape can be checked
    // without ending anything.
    ActionPlayerInputComponent action(&player);
    TitlePlayerInputComponent title(&player);
    int endRequests = 0;
    GameHost::GetInstance().SetEndRequest([&endRequests] { ++endRequests; });
    // The game's side of a frame: the input pushed, then the readers.
    auto game = [](auto&... readers) {
        PushInput(0, true);
        (readers.Update(), ...);
    };

    // Typing into the name field: the keys are the field's.
    ASSERT_TRUE(Click("Inspecter", InspectorId("Name")));
    // The typed W goes into the focused name field while W and Space are also held at key level.
    ImGui::GetIO().AddInputCharacter('W');
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_TRUE(GameHost::GetInstance().IsKeyboardTakenByEditor());
    game(action);
    // Neither the held W nor Space reaches the player's axis or button 0.
    EXPECT_EQ(action.GetAxis(0).y, 0.0f);
    EXPECT_EQ(action.GetButton(0), 0);
    // The scene's update runs with Escape held, yet no end request comes and the object stays.
    Key(SDL_SCANCODE_ESCAPE, true);
    game(Scene());
    EXPECT_EQ(endRequests, 0) << "Escape in the field only leaves the field";
    EXPECT_EQ(Scene().GetObjectList().size(), 1u);
    Key(SDL_SCANCODE_ESCAPE, false);

    // Away from the field the same keys move the player again, and the name is taken.
    Frame(ImVec2(1000.0f, 600.0f), true);
    Frame(ImVec2(1000.0f, 600.0f), false);
    Frame(ImVec2(1000.0f, 600.0f), false);
    EXPECT_FALSE(GameHost::GetInstance().IsKeyboardTakenByEditor());
    EXPECT_EQ(Scene().GetObjectList().front()->name, "NameW");
    game(action);
    // Now W gives axis y of 1 and Space presses button 0.
    EXPECT_EQ(action.GetAxis(0).y, 1.0f);
    EXPECT_NE(action.GetButton(0) & InputComponent::Press, 0);
    Key(SDL_SCANCODE_W, false);
    Key(SDL_SCANCODE_SPACE, false);

    // A click on a window is the window's; a click beside it is the game's.
    Frame(ImVec2(100.0f, 100.0f));
    Frame(ImVec2(100.0f, 100.0f));
    ASSERT_TRUE(GameHost::GetInstance().IsMouseTakenByEditor());
    LeftButton(true);
    game(title, action);
    // Button 1 is the left click for both readers, and neither sees it.
    EXPECT_EQ(title.GetButton(1), 0);
    EXPECT_EQ(action.GetButton(1), 0);
    LeftButton(false);
    // The release is fed to the title reader, so its next press starts from a released button.
    game(title);
    // Over no window the same left press reaches the title reader.
    Frame(ImVec2(1000.0f, 600.0f));
    ASSERT_FALSE(GameHost::GetInstance().IsMouseTakenByEditor());
    LeftButton(true);
    game(title);
    EXPECT_NE(title.GetButton(1) & InputComponent::Press, 0);
    LeftButton(false);

    // With the editor camera on, the view is the editor's: the wheel and the buttons there
    // are the camera's and the picking's.
    Scene().SetEditorCameraMode(true);
    // With the editor camera on, even the spot outside the windows counts as the editor's.
    Frame(ImVec2(1000.0f, 600.0f));
    EXPECT_TRUE(GameHost::GetInstance().IsMouseTakenByEditor());
    // The right button and a 120 wheel step are both held while the action reader updates; it
    // reports neither.
    RyKeyState::GetInstance().SetMouseButtons(SDL_BUTTON_RMASK);
    PushInput(120, true);
    action.Update();
    EXPECT_EQ(action.GetButton(5), 0) << "no swords";
    EXPECT_EQ(action.GetWheel(), 0.0f) << "no element change";
    // The buttons are released before the test ends.
    RyKeyState::GetInstance().SetMouseButtons(0);
}
