// Picking in the view: a click selects the nearest object under the cursor by its meshes, a
// drag moves the picked entry over the level it was grabbed at, as one undo step.

#include <gtest/gtest.h>

#include <imgui.h>

#include <cfloat>
#include <memory>
#include <string>

#include "framework/graphics/RyShaderHub.h"
#include "framework/math/MathConstants.h"
#include "framework/platform/RyKeyState.h"
#include "game/core/GameHost.h"
#include "game/core/SceneManager.h"
#include "game/editor/Editor.h"
#include "game/editor/ObjectPicker.h"
#include "tests/support/HeadlessImGui.h"
#include "tests/support/FloorModel.h"
#include "tests/support/KeyEvents.h"
#include "tests/support/ScratchFolder.h"

namespace {

constexpr float kHeight = 20.0f;  // the camera looks straight down from here

// Each test gets a scene with a large floor at height 0 tagged 4, a small tile at height 2 tagged
// 1, and an untagged tile at height 5 straight above it, seen from the editor camera looking
// straight down.
class ViewPick : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::CreateHeadlessImGui();

        const std::string floor = support::WriteFloorModel(scratch, "Floor", 10.0f);
        const std::string tile = support::WriteFloorModel(scratch, "Tile", 1.0f);
        const std::string path = scratch.Write("Picks.json", R"({"GameObjects": [
            {"ClassName": "GameObject", "Name": "Floor", "Tag": 4, "ModelFileName": ")" +
                                                                 floor + R"("},
            {"ClassName": "GameObject", "Name": "Box", "Tag": 1, "ModelFileName": ")" +
                                                                 tile + R"(", "Pos": [0, 2, 0]},
            {"ClassName": "GameObject", "Name": "Cloud", "Tag": 0, "ModelFileName": ")" +
                                                                 tile + R"(", "Pos": [0, 5, 0]}
        ]})");
        Scene().LoadScene(path);
        Editor::GetInstance().Open();

        cbCamera& camera = RyShaderHub::GetInstance().EditCamera();
        // With +z as the up vector and the eye above the origin looking down, +z runs up the
        // screen and +x to the right.
        camera.g_mV = Matrix::LookAtLH(Vector3(0.0f, kHeight, 0.0f), Vector3(), Vector3(0.0f, 0.0f, 1.0f));
        // A 60 degree vertical field of view over a 1280 by 720 picture: at depth d the picture's
        // top edge is d tan(30 deg) ahead of the centre.
        camera.g_mP = Matrix::PerspectiveFovLH(60.0f * kDegToRad, 1280.0f / 720.0f, 0.1f, 100.0f);
    }
    // Input is cleared and key state reset so a button held in one test does not carry into the
    // next.
    void TearDown() override
    {
        Editor::GetInstance().Close();
        Scene().LoadScene("");
        support::ClearInput();
        RyKeyState::GetInstance().Reset();
        ImGui::DestroyContext();
    }

    static SceneManager& Scene() { return SceneManager::GetInstance(); }

    // One frame of the editor with the cursor at (x, y) and the left button as given.
    void Frame(float x, float y, bool down)
    {
        // The button is set both for the game's input and for ImGui's, so the editor and ImGui see
        // the same press.
        support::LeftButton(down);
        support::PushInput(0, true);
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(x, y);
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        // The editor frame is marked open only around Update, the span in which the editor handles
        // the view.
        GameHost::GetInstance().SetEditorFrameOpen(true);
        Editor::GetInstance().Update();
        GameHost::GetInstance().SetEditorFrameOpen(false);
        ImGui::Render();
    }
    // Press then release in two frames at the same point, so there is a click but no drag.
    void Click(float x, float y)
    {
        Frame(x, y, true);
        Frame(x, y, false);
    }
    std::string Selected() const
    {
        const std::shared_ptr<GameObject> selected = Scene().GetSelectedObject();
        return selected ? selected->name : "(none)";
    }

    support::ScratchFolder scratch;
};

}  // namespace

TEST_F(ViewPick, AClickSelectsTheNearestObjectUnderTheCursor)
{
    // The middle of the view looks down through the box onto the floor.
    Click(640.0f, 360.0f);
    EXPECT_EQ(Selected(), "Box");
    // 160 pixels right of the middle, at the box's depth of 18 units, is about 18 tan(30 deg) (160
    // / 360), or 4.6 units out.
    Click(800.0f, 360.0f);
    EXPECT_EQ(Selected(), "Floor") << "beside the box only the floor is there";
    // Five pixels from the top edge, at the floor's depth of 20, is about 11.4 units ahead.
    Click(640.0f, 5.0f);
    EXPECT_EQ(Selected(), "(none)") << "nothing under the cursor: nothing selected";
    Click(640.0f, 360.0f);
    EXPECT_EQ(Selected(), "Box") << "the untagged cloud above it is passed over";
    // At x 150 the cursor lies over an editor window, so the selection from the previous click
    // stays.
    Click(150.0f, 360.0f);
    EXPECT_EQ(Selected(), "Box") << "a click on a window is the window's";
}

TEST_F(ViewPick, ADragMovesThePickedEntryOverItsLevelAsOneStep)
{
    // The press over the box selects it and grabs it; the cursor then moves in 20 pixel steps from
    // 660 to 740 with the button held, and is released at 740.
    Frame(640.0f, 360.0f, true);
    ASSERT_EQ(Selected(), "Box");
    for (float x = 660.0f; x <= 740.0f; x += 20.0f) {
        Frame(x, 360.0f, true);
    }
    Frame(740.0f, 360.0f, false);

    // 100 pixels right of the middle, 18 units under the camera: x = 18 tan(30 deg) (100 / 360).
    const float expected = 18.0f * std::tan(30.0f * kDegToRad) * 100.0f / 360.0f;
    // Entry 1 is the box, the second entry of Picks.json.
    const SceneDocument::Entry& box = Editor::GetInstance().Edited().Document().At(1);
    EXPECT_NEAR(box["Pos"][0].get<double>(), expected, 0.011);
    // The height stays at 2 because the drag moves over the level the box was grabbed at.
    EXPECT_EQ(box["Pos"][1], 2.0);
    EXPECT_NEAR(box["Pos"][2].get<double>(), 0.0, 0.011);
    EXPECT_EQ(Selected(), "Box");
    EXPECT_NEAR(Scene().GetSelectedObject()->worldMatrix.Translation().x, expected, 0.011) << "moved live";

    // A single Undo restores [0, 2, 0] and leaves nothing unsaved, which shows the five drag
    // frames made one step.
    Editor::GetInstance().Undo();
    EXPECT_EQ(Editor::GetInstance().Edited().Document().At(1)["Pos"], nlohmann::ordered_json::parse("[0, 2, 0]"));
    EXPECT_FALSE(Editor::GetInstance().HasUnsavedEdits()) << "the whole drag was one step";
}

TEST_F(ViewPick, TheRayThroughThePictureMeetsTheLevelsBelowTheCursor)
{
    // Reads back the camera written in SetUp.
    const cbCamera& camera = RyShaderHub::GetInstance().camera.Get();
    // ViewRay takes the cursor as fractions of the picture, 0 to 1 across and down, so (0.5, 0.5)
    // is the middle.
    const RayInfo middle = ObjectPicker::ViewRay(0.5f, 0.5f, camera.g_mV, camera.g_mP);
    EXPECT_NEAR(middle.dir.y, -1.0f, 1e-5f);
    Vector3 point;
    // OnLevel meets the ray with the horizontal plane at the given height; the middle ray meets
    // height 2 at x 0, z 0.
    ASSERT_TRUE(ObjectPicker::OnLevel(middle, 2.0f, point));
    EXPECT_NEAR(point.x, 0.0f, 1e-4f);
    EXPECT_NEAR(point.z, 0.0f, 1e-4f);
    // The top edge of the picture is tan(30 deg) x depth ahead (+z is up the screen).
    const RayInfo top = ObjectPicker::ViewRay(0.5f, 0.0f, camera.g_mV, camera.g_mP);
    ASSERT_TRUE(ObjectPicker::OnLevel(top, 0.0f, point));
    // 20 tan(30 deg) is about 11.547.
    EXPECT_NEAR(point.z, kHeight * std::tan(30.0f * kDegToRad), 1e-3f);
    // Height 21 lies above the camera at 20, and the ray points down, so there is no meeting
    // point.
    EXPECT_FALSE(ObjectPicker::OnLevel(top, kHeight + 1.0f, point)) << "a level behind the camera";
}
