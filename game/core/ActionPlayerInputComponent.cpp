#include "game/core/ActionPlayerInputComponent.h"

#include <cmath>

#include "framework/platform/RyCursor.h"
#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyPadCodes.h"
#include "game/core/GameHost.h"
#include "game/core/SceneManager.h"
#include "game/core/Settings.h"

namespace {

// The stick's position past its radial dead zone, scaled back to 0..1 from the zone's edge
// so that the smallest push beyond it is a small one; (0, 0) inside it.
Vector2 PastDeadZone(float x, float y)
{
    const float length = std::sqrt(x * x + y * y);
    if (length <= ActionPlayerInputComponent::kStickDeadZone) {
        return Vector2();
    }
    const float scaled = std::fmin(1.0f, (length - ActionPlayerInputComponent::kStickDeadZone) /
                                             (1.0f - ActionPlayerInputComponent::kStickDeadZone));
    return Vector2(x / length * scaled, y / length * scaled);
}

}  // namespace

ActionPlayerInputComponent::ActionPlayerInputComponent(GameObject* owner) : InputComponent(owner)
{
}

void ActionPlayerInputComponent::Update()
{
    axes[0] = Vector2();
    axes[1] = Vector2();

    // What the editor windows take is theirs (typing a name must not walk the player); what a
    // menu takes is all of it.
    GameHost& host = GameHost::GetInstance();
    static const RyInputSnapshot nothing;
    const RyInputSnapshot& input = host.IsInputTakenByMenu() ? nothing : host.Input();
    const Settings::Values& settings = Settings::GetInstance().Get();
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
    // Without a walking key the left stick walks (forward is the stick pushed up).
    if (axes[0].x == 0.0f && axes[0].y == 0.0f) {
        const Vector2 stick = PastDeadZone(input.PadAxis(RyPad::LeftX), input.PadAxis(RyPad::LeftY));
        axes[0] = Vector2(stick.x, -stick.y);
    }

    if (input.hasCursor) {
        float turnY = static_cast<float>(input.cursorMoveY) * settings.mouseSensitivity;
        if (settings.invertMouseY) {
            turnY = -turnY;
        }
        axes[1] = Vector2(static_cast<float>(input.cursorMoveX) * settings.mouseSensitivity, turnY);
        if (SceneManager::GetInstance().IsDebugMode()) {
            RyCursor::SetVisible(true);
            if (!mouse) {
                axes[1] = Vector2();  // moving over the editor windows does not turn the view
            }
        } else if (input.windowActive) {
            // Brought back every frame, so the next frame's movement starts from here.
            RyCursor::WarpInWindow(host.GetWindow(), kCursorHomeX, kCursorHomeY);
            RyCursor::SetVisible(false);
        } else {
            // Another window has the user: leave the pointer alone and do not turn the view.
            axes[1] = Vector2();
        }
    }
    // The right stick turns the view as a mouse moving kStickTurnPixels a frame at full tilt.
    if (input.windowActive) {
        const Vector2 stick = PastDeadZone(input.PadAxis(RyPad::RightX), input.PadAxis(RyPad::RightY));
        const float turn = kStickTurnPixels * settings.stickSensitivity;
        axes[1].x += stick.x * turn;
        axes[1].y += (settings.invertStickY ? -stick.y : stick.y) * turn;
    }

    // A tap between two frames counts for a button. The pad: A jumps, the right trigger
    // shoots, Y fires the swords; A also confirms the result pictures.
    const bool rightTrigger = input.PadAxis(RyPad::RightTrigger) >= kTriggerPull;
    UpdateButton(buttons[0], (input.HeldOrTapped(RyKey::Space) && keys) || input.PadHeldOrTapped(RyPad::A));
    UpdateButton(buttons[2], input.HeldOrTapped('C') && keys);
    UpdateButton(buttons[1], (input.HeldOrTapped(RyKey::LButton) && mouse) || rightTrigger);
    UpdateButton(buttons[3], input.PadHeldOrTapped(RyPad::A));
    // R, or the pad's Y, retries a lost stage on the game-over picture.
    UpdateButton(buttons[4], (input.HeldOrTapped('R') && keys) || input.PadHeldOrTapped(RyPad::Y));
    UpdateButton(buttons[5], (input.HeldOrTapped(RyKey::RButton) && mouse) || input.PadHeldOrTapped(RyPad::Y));

    // The shoulder buttons step the element as one wheel notch backward (LB) or forward (RB).
    int wheelValue = mouse ? input.wheel : 0;
    if (wheelValue == 0) {
        wheelValue = (input.PadPressed(RyPad::RightShoulder) ? kWheelNotch : 0) -
                     (input.PadPressed(RyPad::LeftShoulder) ? kWheelNotch : 0);
    }
    wheel = 0.0f;
    if (wheelValue != 0) {
        wheel = static_cast<float>(wheelValue) * 0.01f;
    }
}
