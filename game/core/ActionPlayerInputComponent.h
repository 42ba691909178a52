#pragma once

#include "game/core/InputComponent.h"

// The player's controls: W/A/S/D movement, mouse look (the cursor is held at client point
// (200, 200) of the game window and hidden while the editor is off), Space, C, R (retry after
// a lost stage), both mouse buttons and the wheel.
class ActionPlayerInputComponent : public InputComponent {
public:
    explicit ActionPlayerInputComponent(GameObject* owner);
    void Update() override;

    // Client point the cursor is brought back to every frame.
    static constexpr int kCursorHomeX = 200;
    static constexpr int kCursorHomeY = 200;
};
