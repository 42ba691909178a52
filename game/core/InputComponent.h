#pragma once

#include <cstdint>

#include "framework/math/Vector2.h"

class GameObject;

// Turns the frame's input (GameHost::Input) into axes and button states for its owner. The
// base reads nothing, so objects without player control see every axis and button at zero.
class InputComponent {
public:
    // Bits of a button state.
    static constexpr int32_t Press = 1;    // went down this frame
    static constexpr int32_t Hold = 2;     // is down
    static constexpr int32_t Release = 4;  // went up this frame

    static constexpr int kButtonCount = 6;

    explicit InputComponent(GameObject* owner);
    virtual ~InputComponent();
    virtual void Update();

    // 0: movement (x left -1 / right +1, y back -1 / forward +1); 1: mouse movement in pixels
    // since the previous frame (x right, y down). Out-of-range indices read zero.
    Vector2 GetAxis(int index) const;
    // Index 0 Space (jump), 1 left mouse button (shoot), 2 C, 3 the pad's A (confirm), 4 R or
    // the pad's Y (retry after a lost stage), 5 right mouse button (swords). Out of range reads 0.
    int32_t GetButton(int index) const;
    float GetWheel() const { return wheel; }
    GameObject* GetOwner() const { return owner; }

protected:
    // One frame of the button rule: Press|Hold on the first frame down, Hold while down,
    // Release on the first frame up, then 0.
    static void UpdateButton(int32_t& state, bool down);

    Vector2 axes[2];
    int32_t buttons[kButtonCount] = {};
    float wheel = 0.0f;
    GameObject* owner = nullptr;
};
