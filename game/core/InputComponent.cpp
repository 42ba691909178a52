/*
 * Gives bounds-checked reads of the axes and button states that a derived input fills in, plus the
 * one-frame step of a button's state. The base Update changes nothing, so every value stays zero.
 */
#include "game/core/InputComponent.h"

InputComponent::InputComponent(GameObject* owner) : owner(owner)
{
}

InputComponent::~InputComponent() = default;

void InputComponent::Update()
{
}

Vector2 InputComponent::GetAxis(int index) const
{
    if (index < 0 || index >= 2) {
        return Vector2();
    }
    return axes[index];
}

int32_t InputComponent::GetButton(int index) const
{
    if (index < 0 || index >= kButtonCount) {
        return 0;
    }
    return buttons[index];
}

void InputComponent::UpdateButton(int32_t& state, bool down)
{
    if (down) {
        if (state & Hold) {
            // Already held from before, so only Press is dropped: a button held three frames reads
            // 3, then 2, then 2.
            state &= ~Press;
        } else {
            // A new press also ends a Release left from the frame before.
            state = (state | Press | Hold) & ~Release;
        }
    } else {
        if (state & Hold) {
            state = (state & ~(Press | Hold)) | Release;
        } else {
            state &= ~Release;
        }
    }
}
