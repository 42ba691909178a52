#include "game/core/InputComponent.h"

#include "framework/platform/RyCursor.h"
#include "game/core/GameHost.h"

InputComponent::InputComponent(GameObject* owner) : owner(owner)
{
    ReadCursor(prevCursorX, prevCursorY);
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

bool InputComponent::ReadCursor(int& x, int& y)
{
    // Without the game window the desktop cursor is not ours to read (and the platform's
    // cursor query is not safe once the video system has been shut down).
    if (GameHost::GetInstance().GetWindow() == nullptr) {
        return false;
    }
    RyCursor::GetPosition(x, y);
    return true;
}

void InputComponent::UpdateButton(int32_t& state, bool down)
{
    if (down) {
        if (state & Hold) {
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
