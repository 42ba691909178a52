#include "game/core/ActionPlayerInputComponent.h"

#include "framework/platform/RyCursor.h"
#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyKeyState.h"
#include "game/core/GameHost.h"
#include "game/core/SceneManager.h"

namespace {

bool HeldNow(int key)
{
    return (RyGetAsyncKeyState(key) & RyKey::DownBit) != 0;
}

// Held now or pressed since the last look, so a tap between two frames still counts.
bool DownOrTapped(int key)
{
    return RyGetAsyncKeyState(key) != 0;
}

// The cursor is shown and hidden only on a change, so that the display counter stays at
// -1 or 0 however many frames pass and however many of these components run.
void ShowCursor(bool show)
{
    const bool shown = RyCursor::DisplayCount() >= 0;
    if (shown != show) {
        RyCursor::Show(show);
    }
}

}  // namespace

ActionPlayerInputComponent::ActionPlayerInputComponent(GameObject* owner) : InputComponent(owner)
{
}

void ActionPlayerInputComponent::Update()
{
    axes[0] = Vector2();
    axes[1] = Vector2();

    // Later keys win: S over W, D over A.
    if (HeldNow('W')) {
        axes[0].y = 1.0f;
    }
    if (HeldNow('A')) {
        axes[0].x = -1.0f;
    }
    if (HeldNow('S')) {
        axes[0].y = -1.0f;
    }
    if (HeldNow('D')) {
        axes[0].x = 1.0f;
    }

    int cursorX = prevCursorX;
    int cursorY = prevCursorY;
    GameHost& host = GameHost::GetInstance();
    if (ReadCursor(cursorX, cursorY)) {
        axes[1] = Vector2(static_cast<float>(cursorX - prevCursorX), static_cast<float>(cursorY - prevCursorY));
        if (SceneManager::GetInstance().IsDebugMode()) {
            ShowCursor(true);
        } else if (host.IsWindowActive()) {
            RyCursor::WarpInWindow(host.GetWindow(), kCursorHomeX, kCursorHomeY);
            ReadCursor(cursorX, cursorY);
            ShowCursor(false);
        } else {
            // Another window has the user: leave the pointer alone and do not turn the view.
            axes[1] = Vector2();
        }
        prevCursorX = cursorX;
        prevCursorY = cursorY;
    }

    UpdateButton(buttons[0], DownOrTapped(RyKey::Space));
    UpdateButton(buttons[2], DownOrTapped('C'));
    UpdateButton(buttons[1], DownOrTapped(RyKey::LButton));
    UpdateButton(buttons[5], DownOrTapped(RyKey::RButton));

    wheel = 0.0f;
    const int wheelValue = host.GetMouseWheelValue();
    if (wheelValue != 0) {
        wheel = static_cast<float>(wheelValue) * 0.01f;
    }
}
