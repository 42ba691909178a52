/*
 * Draws the editor's free camera from the frame's input and hands it to the shaders. The camera
 * keeps a pivot plus a matrix relative to it, and WorldMatrix combines the two. Update turns the
 * cursor movement since the last frame into orbiting, panning or moving along the view. Frame
 * re-aims the camera at a point, and SetToShader writes the result into the shared camera
 * constants.
 */
#include "game/editor/EditorCamera.h"

#include <memory>

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"
#include "framework/math/MathConstants.h"
#include "framework/platform/RyKeyCodes.h"
#include "game/core/GameHost.h"

namespace {

constexpr float kStartAngle = 0.34906584f;   // 20 degrees
constexpr float kFieldOfViewY = 1.0471976f;  // 60 degrees
constexpr float kNearZ = 0.01f;
constexpr float kFarZ = 5000.0f;
constexpr float kTurnPerPixel = 0.5f;  // degrees
constexpr float kPanPerPixel = 0.05f;  // units
constexpr float kWheelStep = 0.01f;    // units per wheel unit: 1.2 per notch

// Row 0 serves as the camera's sideways axis, row 1 as its up axis and row 2 as the axis it looks
// along.
Vector3 RowAxis(const Matrix& m, int row)
{
    return Vector3(m(row, 0), m(row, 1), m(row, 2));
}

}  // namespace

// Starts 5 units back from the pivot, turned 20 degrees about x and then 20 about y.
EditorCamera::EditorCamera()
    : cameraMatrix(Matrix::Translation(0.0f, 0.0f, -5.0f) * Matrix::RotationX(kStartAngle) *
                   Matrix::RotationY(kStartAngle))
{
    // Before the device exists the back buffer still reports its 1280x720 size.
    float aspect = 1280.0f / 720.0f;
    std::shared_ptr<RyTexture> backBuffer = RyGraphicsDevice::GetInstance().BackBuffer();
    if (backBuffer && backBuffer->Width() > 0 && backBuffer->Height() > 0) {
        aspect = static_cast<float>(backBuffer->Width()) / static_cast<float>(backBuffer->Height());
    }
    projMatrix = Matrix::PerspectiveFovLH(kFieldOfViewY, aspect, kNearZ, kFarZ);
}

void EditorCamera::Update()
{
    GameHost& host = GameHost::GetInstance();
    const RyInputSnapshot& frame = host.Input();
    Input input;
    // Without a cursor this frame the previous position is reused, so dx and dy come out 0 and
    // nothing turns or pans.
    input.cursorX = prevCursorX;
    input.cursorY = prevCursorY;
    if (frame.hasCursor) {
        input.cursorX = frame.cursorX;
        input.cursorY = frame.cursorY;
    }
    input.shift = frame.Held(RyKey::Shift);
    input.control = frame.Held(RyKey::Control);
    // The cursor is still tracked over the editor windows, so a drag that starts after leaving
    // them does not jump.
    if (!host.IsMouseOverEditorWindows()) {
        input.rightButton = frame.Held(RyKey::RButton);
        input.middleButton = frame.Held(RyKey::MButton);
        input.wheel = frame.wheel;
    }
    Update(input);
}

void EditorCamera::Update(const Input& input)
{
    float speed = 1.0f;
    if (input.shift) {
        speed = 5.0f;
    }
    // Checked after shift, so holding both keys gives 0.2.
    if (input.control) {
        speed = 0.2f;
    }
    const float dx = static_cast<float>(input.cursorX - prevCursorX);
    const float dy = static_cast<float>(input.cursorY - prevCursorY);

    if (input.rightButton) {
        // Example: a 10 pixel move at speed 1 gives 10 x 0.5 = 5 degrees.
        cameraMatrix = cameraMatrix * Matrix::RotationY(dx * kTurnPerPixel * speed * kDegToRad);
        // Pitch uses the sideways axis after the yaw, so up-down tilts about the camera's own
        // horizontal.
        const Vector3 axis = RowAxis(cameraMatrix, 0).Normalized();
        cameraMatrix = cameraMatrix * Matrix::RotationAxis(axis, dy * kTurnPerPixel * speed * kDegToRad);
    }
    if (input.middleButton) {
        // A 20 pixel drag pans the pivot 20 x 0.05 = 1 unit; the camera follows because it sits
        // relative to the pivot.
        pivot -= RowAxis(cameraMatrix, 0) * (dx * kPanPerPixel * speed);
        pivot += RowAxis(cameraMatrix, 1) * (dy * kPanPerPixel * speed);
    }
    if (input.wheel != 0) {
        // Multiplied in front, so the move is along the camera's own z; one notch with Shift gives
        // 120 x 0.01 x 5 = 6 units.
        cameraMatrix =
            Matrix::Translation(0.0f, 0.0f, static_cast<float>(input.wheel) * kWheelStep * speed) * cameraMatrix;
    }

    // Stored last, so the next frame's dx and dy measure from this frame.
    prevCursorX = input.cursorX;
    prevCursorY = input.cursorY;
}

void EditorCamera::Frame(const Vector3& center, float distance)
{
    // The camera always faces its pivot along its own z axis: moving the pivot and setting
    // the camera back along that axis keeps the direction it looks in.
    pivot = center;
    const Vector3 forward = RowAxis(cameraMatrix, 2).Normalized();
    cameraMatrix.SetTranslation(forward * -distance);
}

Matrix EditorCamera::WorldMatrix() const
{
    return cameraMatrix * Matrix::Translation(pivot);
}

void EditorCamera::SetToShader() const
{
    const Matrix world = WorldMatrix();
    RyShaderHub& hub = RyShaderHub::GetInstance();
    cbCamera& block = hub.EditCamera();
    block.g_CamPos = world.Translation();
    // The view matrix is the inverse of the camera's place in the world.
    block.g_mV = world.Inverted();
    block.g_mP = projMatrix;
    hub.CommitCamera();
}
