// The scene's editor windows under a scripted mouse: the object list and selection, the
// inspector's copy buttons and transform edits, when nothing is shown, and input the
// editor takes kept away from the game.
#include <gtest/gtest.h>

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "framework/math/EulerTransform.h"
#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyKeyState.h"
#include "game/core/ActionPlayerInputComponent.h"
#include "game/core/GameHost.h"
#include "game/core/GameObject.h"
#include "game/core/SceneEntryText.h"
#include "game/core/SceneManager.h"
#include "game/core/TitlePlayerInputComponent.h"
#include "tests/support/KeyEvents.h"

namespace {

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

const ImVec2 kNoMouse(-FLT_MAX, -FLT_MAX);

// An ImGui context without back ends, driven frame by frame with a scripted mouse, around
// the scene's editor windows. The "Scene" window is kept at (0, 0) and the "Inspecter" beside it.
class EditorWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280.0f, 720.0f);
        io.DeltaTime = 1.0f / 60.0f;
        io.Fonts->AddFontDefault();
        io.Fonts->Build();
        RyKeyState::GetInstance().Reset();
        Scene().LoadScene("");
        Scene().SetDebugMode(true);
        Scene().SetEditorCameraMode(false);
    }
    void TearDown() override
    {
        Scene().LoadScene("");
        Scene().SetDebugMode(false);
        Scene().SetEditorCameraMode(false);
        RyKeyState::GetInstance().Reset();
        GameHost::GetInstance().SetEndRequest(nullptr);
        ClearInput();
        ImGui::DestroyContext();
    }

    static SceneManager& Scene() { return SceneManager::GetInstance(); }

    std::shared_ptr<Counter> Add(const std::string& label, uint32_t bits)
    {
        auto object = std::make_shared<Counter>(label, bits);
        Scene().AddObject(object);
        return object;
    }

    // One editor frame with the mouse at `mouse`, the left button down or up.
    void Frame(ImVec2 mouse = kNoMouse, bool down = false)
    {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        GameHost::GetInstance().SetEditorFrameOpen(true);
        ImGui::SetWindowPos("Scene", ImVec2(0.0f, 0.0f));
        ImGui::SetWindowSize("Scene", ImVec2(300.0f, 300.0f));
        ImGui::SetWindowPos("Inspecter", ImVec2(400.0f, 0.0f));
        ImGui::SetWindowSize("Inspecter", ImVec2(500.0f, 500.0f));
        Scene().ImGuiUpdate();
        GameHost::GetInstance().SetEditorFrameOpen(false);
        ImGui::Render();
    }

    // Every item the mouse finds going down a column of the window, and where it was found.
    std::map<ImGuiID, ImVec2> Sweep(const char* windowName)
    {
        Frame();
        Frame();
        std::map<ImGuiID, ImVec2> found;
        ImGuiWindow* window = ImGui::FindWindowByName(windowName);
        if (window == nullptr || !window->Active) {
            return found;
        }
        const ImVec2 pos = window->Pos;
        const ImVec2 size = window->Size;
        for (float y = pos.y + 1.0f; y < pos.y + size.y; y += 2.0f) {
            const ImVec2 at(pos.x + 50.0f, y);
            Frame(at);
            if (GImGui->HoveredId != 0 && found.count(GImGui->HoveredId) == 0) {
                found[GImGui->HoveredId] = at;
            }
        }
        Frame();
        return found;
    }

    // Clicks the item; false when the mouse cannot find it.
    bool Click(const char* windowName, ImGuiID id)
    {
        const auto found = Sweep(windowName);
        const auto it = found.find(id);
        if (it == found.end()) {
            return false;
        }
        Frame(it->second, true);
        Frame(it->second, false);
        return true;
    }

    // The identifiers the windows give their items.
    static ImGuiID WindowId(const char* windowName) { return ImHashStr(windowName); }
    static ImGuiID ListItemId(const GameObject& object)
    {
        const void* address = &object;
        return ImHashStr(object.name.c_str(), 0, ImHashData(&address, sizeof(address), WindowId("Scene")));
    }
    static ImGuiID InspectorId(const char* label) { return ImHashStr(label, 0, WindowId("Inspecter")); }
    static ImGuiID InspectorId(const char* node, const char* label)
    {
        return ImHashStr(label, 0, ImHashStr(node, 0, WindowId("Inspecter")));
    }
    // The first of the three fields of a DragFloat3.
    static ImGuiID FirstFieldId(const char* node, const char* label)
    {
        const int first = 0;
        return ImHashData(&first, sizeof(first), InspectorId(node, label));
    }
};

}  // namespace

TEST_F(EditorWindows, TheListShowsTaggedObjectsAndAClickSelectsAndFreezesOne)
{
    auto a = Add("Twin", Tag::Character);
    auto b = Add("Twin", Tag::StageObject);  // same name: still its own entry
    auto sky = Add("Sky", 0);

    const auto found = Sweep("Scene");
    EXPECT_EQ(found.count(ListItemId(*a)), 1u);
    EXPECT_EQ(found.count(ListItemId(*b)), 1u);
    EXPECT_EQ(found.count(ListItemId(*sky)), 0u) << "untagged objects are not listed";

    ASSERT_TRUE(Click("Scene", ListItemId(*b)));
    EXPECT_EQ(Scene().GetSelectedObject(), b);
    Scene().Update();
    Scene().Update();
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(b->updates, 0) << "the selected object is frozen";
    EXPECT_EQ(sky->updates, 2);

    ASSERT_TRUE(Click("Scene", ListItemId(*a)));
    EXPECT_EQ(Scene().GetSelectedObject(), a);
    Scene().Update();
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(b->updates, 1) << "runs again once another object is picked";
}

TEST_F(EditorWindows, ASceneChangeClearsTheSelection)
{
    const std::string path = std::string(CORVANE_BINARY_DIR) + "/EditorSelectionScene.json";
    {
        std::ofstream file(path);
        file << R"({"GameObjects": [{"ClassName": "GameObject", "Name": "Next", "Tag": 4}]})";
    }
    auto a = Add("Picked", Tag::Character);
    ASSERT_TRUE(Click("Scene", ListItemId(*a)));
    ASSERT_EQ(Scene().GetSelectedObject(), a);

    Scene().ChangeScene(path);
    int frames = 0;
    while (Scene().GetScenePath() != path && frames < 500) {
        Scene().Update();
        ++frames;
        if (Scene().GetScenePath() != path) {
            ASSERT_EQ(Scene().GetSelectedObject(), a) << "still picked (and frozen) during the fade";
        }
    }
    EXPECT_EQ(a->updates, 0);
    EXPECT_EQ(Scene().GetSelectedObject(), nullptr);
    ASSERT_EQ(Scene().GetObjectList().size(), 1u);
    a.reset();
    Frame();  // the inspector of an empty selection shows nothing and does not fail
    Scene().Update();
    EXPECT_EQ(Scene().GetObjectList().front()->name, "Next");
    std::remove(path.c_str());
}

TEST_F(EditorWindows, InspectorCopiesTagAndTransformAsSceneFileText)
{
    auto object = Add("Player", Tag::Player | Tag::Character);
    object->worldMatrix = EulerTransform::Compose(Vector3(1.0f, 2.5f, -3.0f), Vector3(0.0f, 30.0f, 0.0f));
    Scene().SetSelectedObject(object);

    ASSERT_TRUE(Click("Inspecter", InspectorId("Tag", "JSONテキストコピー")));
    EXPECT_STREQ(ImGui::GetClipboardText(), "\"Tag\":3");

    ASSERT_TRUE(Click("Inspecter", InspectorId("Transform", "JSONテキストコピ-")));
    EXPECT_STREQ(ImGui::GetClipboardText(), "\"Pos\":[1.0,2.5,-3.0],\n\"Rot\":[0.0,30.0,0.0],\n");

    ASSERT_TRUE(Click("Inspecter", InspectorId("JSON全体コピー")));
    EXPECT_EQ(ImGui::GetClipboardText(), SceneEntryText::Entry(*object));

    ASSERT_TRUE(Click("Inspecter", InspectorId("Tag", "Invincible")));
    EXPECT_EQ(object->tag, Tag::Player | Tag::Character | Tag::Invincible);
    EXPECT_EQ(object->updates, 0);
}

TEST_F(EditorWindows, DraggingTheRotationDropsTheScale)
{
    auto object = Add("Box", Tag::StageObject);
    object->Deserialize(Json::Parse(R"({"Name": "Box", "Tag": 4, "Pos": [1, 2, 3], "Scale": [2, 2, 2]})"));
    Scene().SetSelectedObject(object);

    const auto found = Sweep("Inspecter");
    const auto it = found.find(FirstFieldId("Transform", "Rotation"));
    ASSERT_NE(it, found.end());
    ImVec2 at = it->second;
    Frame(at, true);
    for (int step = 0; step < 4; ++step) {
        at.x += 10.0f;
        Frame(at, true);
    }
    Frame(at, false);

    const Matrix& m = object->worldMatrix;
    EXPECT_NEAR(Vector3(m(0, 0), m(0, 1), m(0, 2)).Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3(m(2, 0), m(2, 1), m(2, 2)).Length(), 1.0f, 1e-5f);
    EXPECT_GT(std::fabs(EulerTransform::AnglesDegrees(m).x), 1.0f) << "the drag turned the object";
    EXPECT_EQ(m.Translation().x, 1.0f);
    EXPECT_EQ(m.Translation().z, 3.0f);
}

TEST_F(EditorWindows, NothingIsShownOutsideDebugModeOrOutsideAFrame)
{
    Add("Box", Tag::StageObject);
    Scene().ImGuiUpdate();  // no frame open: nothing to build in, nothing fails

    Scene().SetDebugMode(false);
    Frame();
    EXPECT_EQ(ImGui::FindWindowByName("Scene"), nullptr);
    EXPECT_EQ(ImGui::FindWindowByName("Inspecter"), nullptr);

    Scene().SetDebugMode(true);
    ASSERT_TRUE(Click("Scene", ImHashStr("DebugMode", 0, WindowId("Scene"))));
    EXPECT_FALSE(Scene().IsDebugMode()) << "the box switches the editor off";
    ASSERT_TRUE(Scene().GetObjectList().size() == 1);

    Scene().SetDebugMode(true);
    ASSERT_TRUE(Click("Scene", ImHashStr("EditorCamera", 0, WindowId("Scene"))));
    EXPECT_TRUE(Scene().IsEditorCamera());
}

TEST_F(EditorWindows, InputTheEditorTakesDoesNotReachTheGame)
{
    auto object = Add("Name", Tag::Character);
    Scene().SetSelectedObject(object);
    GameObject player;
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
    ImGui::GetIO().AddInputCharacter('W');
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_EQ(object->name, "NameW");
    EXPECT_TRUE(GameHost::GetInstance().IsKeyboardTakenByEditor());
    game(action);
    EXPECT_EQ(action.GetAxis(0).y, 0.0f);
    EXPECT_EQ(action.GetButton(0), 0);
    Key(SDL_SCANCODE_ESCAPE, true);
    game(Scene());
    EXPECT_EQ(endRequests, 0) << "Escape in the field only leaves the field";
    EXPECT_EQ(Scene().GetObjectList().size(), 1u);
    Key(SDL_SCANCODE_ESCAPE, false);

    // Away from the field the same keys move the player again.
    Frame(ImVec2(1000.0f, 600.0f), true);
    Frame(ImVec2(1000.0f, 600.0f), false);
    Frame(ImVec2(1000.0f, 600.0f), false);
    EXPECT_FALSE(GameHost::GetInstance().IsKeyboardTakenByEditor());
    game(action);
    EXPECT_EQ(action.GetAxis(0).y, 1.0f);
    EXPECT_NE(action.GetButton(0) & InputComponent::Press, 0);

    // A click on a window is the window's; a click beside it is the game's.
    Frame(ImVec2(100.0f, 100.0f));
    Frame(ImVec2(100.0f, 100.0f));
    ASSERT_TRUE(GameHost::GetInstance().IsMouseTakenByEditor());
    LeftButton(true);
    game(title, action);
    EXPECT_EQ(title.GetButton(1), 0);
    EXPECT_EQ(action.GetButton(1), 0);
    LeftButton(false);
    game(title);
    Frame(ImVec2(1000.0f, 600.0f));
    ASSERT_FALSE(GameHost::GetInstance().IsMouseTakenByEditor());
    LeftButton(true);
    game(title);
    EXPECT_NE(title.GetButton(1) & InputComponent::Press, 0);
    LeftButton(false);
}
