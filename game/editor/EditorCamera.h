#pragma once

#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"

// The editor's free camera: it orbits its pivot with a right-drag, pans the pivot with a
// middle-drag and moves along its view direction with the wheel. It is updated every frame,
// in use or not, and lives across scene changes.
class EditorCamera {
public:
    // One frame of what moves the camera.
    struct Input {
        int cursorX = 0;  // desktop cursor position
        int cursorY = 0;
        bool shift = false;    // five times as fast
        bool control = false;  // a fifth as fast; wins over shift
        bool rightButton = false;
        bool middleButton = false;
        int wheel = 0;  // one notch is +-120
    };

    EditorCamera();

    // Reads the cursor, Shift, Ctrl, both buttons and the wheel from the frame's input
    // (GameHost::Input). Mouse input that the editor windows take (a drag in the inspector, the wheel over the object list) leaves the
    // camera where it is.
    void Update();
    void Update(const Input& input);
    // Writes position, view and projection into the shared camera constants.
    void SetToShader() const;
    // Looks at center from distance away, from the side it looks from now.
    void Frame(const Vector3& center, float distance);

    // cameraMatrix x Translation(pivot): the camera's place in the world.
    Matrix WorldMatrix() const;
    const Vector3& GetPivot() const { return pivot; }
    const Matrix& GetCameraMatrix() const { return cameraMatrix; }
    const Matrix& GetProjMatrix() const { return projMatrix; }

private:
    Vector3 pivot;
    Matrix cameraMatrix;  // relative to the pivot
    Matrix projMatrix;
    int prevCursorX = 0;  // desktop cursor position after the previous update
    int prevCursorY = 0;
};
