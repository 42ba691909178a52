/*
 * Builds a fixed perspective projection from the back buffer's aspect at construction, then turns
 * a followed matrix into camera and view matrices and copies them into the shared camera
 * constants. The offset is read when SetCameraMatrix runs, so it must be set before that call;
 * SetToShader publishes the last result.
 */
#include "game/core/CameraComponent.h"

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"

namespace {

constexpr float kFieldOfViewY = 1.0471976f;  // 60 degrees
constexpr float kNearZ = 0.01f;
constexpr float kFarZ = 5000.0f;

}  // namespace

CameraComponent::CameraComponent(GameObject* owner) : owner(owner)
{
    // Before the device exists the back buffer still reports its 1280x720 size.
    std::shared_ptr<RyTexture> backBuffer = RyGraphicsDevice::GetInstance().BackBuffer();
    // Used when the back buffer is missing or reports a zero side.
    float aspect = 1280.0f / 720.0f;
    if (backBuffer && backBuffer->Width() > 0 && backBuffer->Height() > 0) {
        aspect = static_cast<float>(backBuffer->Width()) / static_cast<float>(backBuffer->Height());
    }
    projMatrix = Matrix::PerspectiveFovLH(kFieldOfViewY, aspect, kNearZ, kFarZ);
}

void CameraComponent::SetCameraMatrix(const Matrix& m)
{
    // The offset comes first, so it acts within the followed matrix's space.
    cameraMatrix = offsetMatrix * m;
    viewMatrix = cameraMatrix.Inverted();
}

void CameraComponent::SetToShader()
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    cbCamera& block = hub.EditCamera();
    block.g_CamPos = cameraMatrix.Translation();
    block.g_mV = viewMatrix;
    block.g_mP = projMatrix;
    hub.CommitCamera();
}

Matrix CameraComponent::ShadowFocusMatrix() const
{
    return cameraMatrix;
}
