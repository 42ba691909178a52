#pragma once

#include "game/core/InputComponent.h"

// The player's controls: W/A/S/D movement, mouse look (the cursor is held at client point
// (200, 200) of the game window and hidden while the editor is off), Space, C, R (retry after
// a lost stage), both mouse buttons and the wheel; and the same from the gamepad: the left stick walks, the right
// stick turns the view, A jumps, the right trigger shoots, Y fires the swords (and retries
// a lost stage) and the shoulder buttons step the element. The settings' sensitivities and inversions apply.
class ActionPlayerInputComponent : public InputComponent {
public:
    explicit ActionPlayerInputComponent(GameObject* owner);
    void Update() override;

    // Client point the cursor is brought back to every frame.
    static constexpr int kCursorHomeX = 200;
    static constexpr int kCursorHomeY = 200;
    // Stick travel (0..1 from the centre) that reads as no push at all.
    static constexpr float kStickDeadZone = 0.2f;
    // A right stick held fully over turns the view as this many pixels of mouse movement a
    // frame (times the stick sensitivity).
    static constexpr float kStickTurnPixels = 12.0f;
    // How far a trigger is pulled (0..1) before it counts as held.
    static constexpr float kTriggerPull = 0.5f;
    // One wheel notch, as the desktop reports it.
    static constexpr int kWheelNotch = 120;
};
