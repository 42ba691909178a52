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

    // What the editor windows take is theirs (typing a name must not walk the player). The
    // keys are still read so that nothing typed there is seen as a tap later.
    GameHost& host = GameHost::GetInstance();
    const bool keys = !host.IsKeyboardTakenByEditor();
    const bool mouse = !host.IsMouseTakenByEditor();

    // Later keys win: S over W, D over A.
    if (HeldNow('W') && keys) {
        axes[0].y = 1.0f;
    }
    if (HeldNow('A') && keys) {
        axes[0].x = -1.0f;
    }
    if (HeldNow('S') && keys) {
        axes[0].y = -1.0f;
    }
    if (HeldNow('D') && keys) {
        axes[0].x = 1.0f;
    }

    int cursorX = prevCursorX;
    int cursorY = prevCursorY;
    if (ReadCursor(cursorX, cursorY)) {
        axes[1] = Vector2(static_cast<float>(cursorX - prevCursorX), static_cast<float>(cursorY - prevCursorY));
        if (SceneManager::GetInstance().IsDebugMode()) {
            ShowCursor(true);
            if (!mouse) {
                axes[1] = Vector2();  // moving over the editor windows does not turn the view
            }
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

    UpdateButton(buttons[0], DownOrTapped(RyKey::Space) && keys);
    UpdateButton(buttons[2], DownOrTapped('C') && keys);
    UpdateButton(buttons[1], DownOrTapped(RyKey::LButton) && mouse);
    UpdateButton(buttons[5], DownOrTapped(RyKey::RButton) && mouse);

    wheel = 0.0f;
    const int wheelValue = mouse ? host.GetMouseWheelValue() : 0;
    if (wheelValue != 0) {
        wheel = static_cast<float>(wheelValue) * 0.01f;
    }
}
