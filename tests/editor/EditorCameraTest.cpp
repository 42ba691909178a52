/*
 * Checks the editor camera's orbit controls by feeding cursor positions, buttons, modifiers and
 * wheel steps to Update, then reading the camera matrix, world matrix and pivot. Most tests start
 * from a camera settled with one update at (100, 100), so later input is measured as pixels moved
 * from there. Expected values are built from the starting matrix, whose rows 0, 1 and 2 serve as
 * the sideways, up and forward axes, and matrices are compared entry by entry within a tolerance.
 * The last test goes through the parameterless Update, which takes pushed input and gives way when
 * ImGui wants the mouse.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>

#include "framework/math/MathConstants.h"
#include "game/editor/EditorCamera.h"
#include "tests/support/KeyEvents.h"

namespace {

// Only the upper 3x3 part of row r is taken; translation is read separately through Translation().
Vector3 Row(const Matrix& m, int r)
{
    return Vector3(m(r, 0), m(r, 1), m(r, 2));
}

void ExpectMatrixNear(const Matrix& expected, const Matrix& actual)
{
    // Each entry fails on its own with its (row, column), so a mismatch shows which axis or which
    // translation drifted; 1e-4 absorbs float error from composed rotations.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(expected(r, c), actual(r, c), 1e-4f) << "(" << r << ", " << c << ")";
        }
    }
}

// Moves the cursor to (x, y) with the given buttons and modifiers.
EditorCamera::Input At(int x, int y)
{
    // Buttons, modifiers and wheel keep the Input type's defaults; each test sets only the ones it
    // needs afterwards.
    EditorCamera::Input input;
    input.cursorX = x;
    input.cursorY = y;
    return input;
}

// A camera whose cursor was last seen at (100, 100), with nothing held.
EditorCamera Settled()
{
    EditorCamera camera;
    // With nothing held this update only records where the cursor is, as the button-less-move test
    // below requires, so a following drag counts its pixels from (100, 100).
    camera.Update(At(100, 100));
    return camera;
}

}  // namespace

TEST(EditorCamera, StartsFiveUnitsBackTiltedAndTurnedTwentyDegreesAroundTheOrigin)
{
    EditorCamera camera;
    const float angle = 20.0f * kDegToRad;
    // Translation first, then the tilt about X and the turn about Y: the camera sits 5 units back
    // along its own view axis and the rotations swing it around the origin without changing that
    // distance.
    ExpectMatrixNear(Matrix::Translation(0, 0, -5) * Matrix::RotationX(angle) * Matrix::RotationY(angle),
                     camera.GetCameraMatrix());
    EXPECT_NEAR(camera.WorldMatrix().Translation().Length(), 5.0f, 1e-5f);
    // Looking at the pivot: the forward row points from the camera to the origin.
    const Vector3 toPivot = (-camera.WorldMatrix().Translation()).Normalized();
    // A dot product of 1 between the forward row and the unit vector to the origin means the
    // camera looks straight at it.
    EXPECT_NEAR(Row(camera.WorldMatrix(), 2).Dot(toPivot), 1.0f, 1e-5f);
}

TEST(EditorCamera, RightDragTurnsAboutTheWorldYAxisThroughThePivotAtHalfADegreePerPixel)
{
    struct Case {
        bool shift;
        bool control;
        float degrees;  // for a 10-pixel drag
    };
    // Degrees for a 10-pixel drag: 0.5 per pixel plain, five times that with Shift, 0.1 per pixel
    // with Control, and Control wins when both are held.
    const Case cases[] = {{false, false, 5.0f}, {true, false, 25.0f}, {false, true, 1.0f}, {true, true, 1.0f}};
    for (const Case& c : cases) {
        EditorCamera camera = Settled();
        // Move the pivot away from the origin first, so that "through the pivot" is seen.
        EditorCamera::Input pan = At(100, 100);
        // A middle drag from (100, 100) to (140, 60) moves the pivot; the button-less update
        // afterwards brings the cursor back to (100, 100) without turning anything.
        pan.middleButton = true;
        camera.Update(pan);
        pan = At(140, 60);
        pan.middleButton = true;
        camera.Update(pan);
        camera.Update(At(100, 100));
        const Vector3 pivot = camera.GetPivot();
        // With the pivot still at the origin, a turn about the pivot could not be told apart from
        // a turn about the origin.
        ASSERT_GT(pivot.Length(), 1.0f);
        const Matrix before = camera.GetCameraMatrix();

        EditorCamera::Input drag = At(110, 100);
        drag.rightButton = true;
        drag.shift = c.shift;
        drag.control = c.control;
        camera.Update(drag);

        // The pan test shows the camera matrix stays the same when only the pivot moves, so it
        // describes the orbit around the pivot; multiplying by RotationY after it turns that orbit
        // about the vertical through the pivot.
        ExpectMatrixNear(before * Matrix::RotationY(c.degrees * kDegToRad), camera.GetCameraMatrix());
        // Compared exactly: the turn must not touch the pivot at all.
        EXPECT_EQ(camera.GetPivot().x, pivot.x);
        // The camera stays at its distance from the pivot and its height above it.
        const Vector3 offset = camera.WorldMatrix().Translation() - pivot;
        EXPECT_NEAR(offset.Length(), 5.0f, 1e-4f);
        // The camera matrix's own translation is the pivot-relative position, so its y is the
        // height a turn about Y must keep.
        EXPECT_NEAR(offset.y, before.Translation().y, 1e-4f);
    }
}

TEST(EditorCamera, VerticalRightDragTiltsAboutTheCamerasOwnSideways)
{
    EditorCamera camera = Settled();
    const Matrix before = camera.GetCameraMatrix();
    EditorCamera::Input drag = At(100, 110);
    drag.rightButton = true;
    camera.Update(drag);
    const Matrix after = camera.GetCameraMatrix();
    // A tilt about the sideways axis leaves that row's direction as it was, while the forward row
    // turns by 0.5 degrees per pixel: 10 pixels down gives a dot of cos 5 degrees.
    const Vector3 side = Row(before, 0).Normalized();
    EXPECT_NEAR(Row(after, 0).Normalized().Dot(side), 1.0f, 1e-5f) << "the sideways axis is kept";
    EXPECT_NEAR(Row(after, 2).Dot(Row(before, 2)), std::cos(5.0f * kDegToRad), 1e-5f) << "five degrees";
}

TEST(EditorCamera, MiddleDragPansThePivotAlongTheCamerasAxes)
{
    EditorCamera camera = Settled();
    const Matrix m = camera.GetCameraMatrix();
    EditorCamera::Input drag = At(110, 104);
    drag.middleButton = true;
    camera.Update(drag);
    // Left for a right drag, up for a downward drag: the scene follows the mouse.
    const Vector3 expected = Row(m, 0) * -0.5f + Row(m, 1) * 0.2f;
    EXPECT_NEAR(camera.GetPivot().x, expected.x, 1e-5f);
    EXPECT_NEAR(camera.GetPivot().y, expected.y, 1e-5f);
    EXPECT_NEAR(camera.GetPivot().z, expected.z, 1e-5f);
    // Panning moves only the pivot; the orbit matrix is untouched.
    ExpectMatrixNear(m, camera.GetCameraMatrix());
}

TEST(EditorCamera, WheelMovesAlongTheViewDirection)
{
    struct Case {
        int wheel;
        bool shift;
        float distance;  // from the pivot afterwards
    };
    // From 5 units out, one 120 step moves 1.2 closer (3.8), -120 moves 1.2 away (6.2), two steps
    // move 2.4 (2.6), and Shift makes one step 6 units, carrying the camera 1 past the pivot (-1).
    const Case cases[] = {{120, false, 3.8f}, {-120, false, 6.2f}, {120, true, -1.0f}, {240, false, 2.6f}};
    for (const Case& c : cases) {
        EditorCamera camera = Settled();
        const Vector3 forward = Row(camera.GetCameraMatrix(), 2);
        EditorCamera::Input input = At(100, 100);
        input.wheel = c.wheel;
        input.shift = c.shift;
        camera.Update(input);
        // Signed distance along the view direction (negative: past the pivot).
        EXPECT_NEAR(-camera.WorldMatrix().Translation().Dot(forward), c.distance, 1e-4f) << c.wheel;
        // The wheel only moves the camera forward or back; the view direction stays the same.
        EXPECT_NEAR(Row(camera.GetCameraMatrix(), 2).Dot(forward), 1.0f, 1e-6f);
    }
}

TEST(EditorCamera, CursorMovesWithoutButtonsDoNotCountForTheNextDrag)
{
    EditorCamera camera = Settled();
    const Matrix before = camera.GetCameraMatrix();
    // Had this move not been recorded, the press below would read as a 300 by 200 pixel drag from
    // (100, 100) and spin the camera.
    camera.Update(At(400, 300));  // moved, nothing held
    ExpectMatrixNear(before, camera.GetCameraMatrix());
    EditorCamera::Input press = At(400, 300);
    press.rightButton = true;
    camera.Update(press);
    // The press frame itself is a drag of zero pixels.
    ExpectMatrixNear(before, camera.GetCameraMatrix());
}

TEST(EditorCamera, TheWheelOverTheEditorWindowsIsTheirs)
{
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // A null IniFilename keeps ImGui from reading or writing a settings file during the test.
    io.IniFilename = nullptr;
    support::PushInput(120);

    EditorCamera camera;
    const Matrix before = camera.GetCameraMatrix();
    // While ImGui claims the mouse, the pushed 120 wheel step must leave the camera where it was.
    io.WantCaptureMouse = true;
    camera.Update();
    ExpectMatrixNear(before, camera.GetCameraMatrix());

    io.WantCaptureMouse = false;
    camera.Update();
    // With the claim dropped, the same pushed step, not yet cleared, moves the camera 1.2 in from
    // 5.
    EXPECT_NEAR(camera.WorldMatrix().Translation().Length(), 3.8f, 1e-4f);

    // Clearing the pushed wheel step keeps it from reaching later tests.
    support::ClearInput();
    ImGui::DestroyContext();
}
