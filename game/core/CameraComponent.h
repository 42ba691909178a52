#pragma once

#include "framework/graphics/RyShadowFocus.h"
#include "framework/math/Matrix.h"

class GameObject;

// Turns a matrix given by its owner into the frame's view and projection. The shadow area
// follows the camera that draws the frame.
class CameraComponent : public RyShadowFocus {
public:
    explicit CameraComponent(GameObject* owner);

    // cameraMatrix := offsetMatrix x m; viewMatrix := its inverse.
    void SetCameraMatrix(const Matrix& m);
    // Writes position, view and projection into the shared camera constants.
    void SetToShader();

    const Matrix& GetCameraMatrix() const { return cameraMatrix; }
    const Matrix& GetViewMatrix() const { return viewMatrix; }
    const Matrix& GetOffsetMatrix() const { return offsetMatrix; }
    const Matrix& GetProjMatrix() const { return projMatrix; }
    void SetOffsetMatrix(const Matrix& m) { offsetMatrix = m; }
    GameObject* GetOwner() const { return owner; }

    // The camera's world transform.
    Matrix ShadowFocusMatrix() const override;

private:
    Matrix cameraMatrix;
    Matrix viewMatrix;
    Matrix offsetMatrix;  // placement relative to the followed matrix
    Matrix projMatrix;    // fixed at construction from the back-buffer size
    GameObject* owner = nullptr;
};
