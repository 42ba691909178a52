#include "game/core/ActionPlayerInputComponent.h"

#include "framework/platform/RyCursor.h"
#include "framework/platform/RyKeyCodes.h"
#include "game/core/GameHost.h"
#include "game/core/SceneManager.h"

namespace {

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

    // What the editor windows take is theirs (typing a name must not walk the player).
    GameHost& host = GameHost::GetInstance();
    const RyInputSnapshot& input = host.Input();
    const bool keys = !host.IsKeyboardTakenByEditor();
    const bool mouse = !host.IsMouseTakenByEditor();

    // Later keys win: S over W, D over A.
    if (input.Held('W') && keys) {
        axes[0].y = 1.0f;
    }
    if (input.Held('A') && keys) {
        axes[0].x = -1.0f;
    }
    if (input.Held('S') && keys) {
        axes[0].y = -1.0f;
    }
    if (input.Held('D') && keys) {
        axes[0].x = 1.0f;
    }

    if (input.hasCursor) {
        axes[1] = Vector2(static_cast<float>(input.cursorMoveX), static_cast<float>(input.cursorMoveY));
        if (SceneManager::GetInstance().IsDebugMode()) {
            ShowCursor(true);
            if (!mouse) {
                axes[1] = Vector2();  // moving over the editor windows does not turn the view
            }
        } else if (input.windowActive) {
            // Brought back every frame, so the next frame's movement starts from here.
            RyCursor::WarpInWindow(host.GetWindow(), kCursorHomeX, kCursorHomeY);
            ShowCursor(false);
        } else {
            // Another window has the user: leave the pointer alone and do not turn the view.
            axes[1] = Vector2();
        }
    }

    // A tap between two frames counts for a button.
    UpdateButton(buttons[0], input.HeldOrTapped(RyKey::Space) && keys);
    UpdateButton(buttons[2], input.HeldOrTapped('C') && keys);
    UpdateButton(buttons[3], input.HeldOrTapped('R') && keys);
    UpdateButton(buttons[1], input.HeldOrTapped(RyKey::LButton) && mouse);
    UpdateButton(buttons[5], input.HeldOrTapped(RyKey::RButton) && mouse);

    wheel = 0.0f;
    const int wheelValue = mouse ? input.wheel : 0;
    if (wheelValue != 0) {
        wheel = static_cast<float>(wheelValue) * 0.01f;
    }
}
