#pragma once

#include "game/core/InputComponent.h"

// The title screen's control: the left mouse button (or the pad's A or right trigger), and
// only while the game window is the active window.
class TitlePlayerInputComponent : public InputComponent {
public:
    explicit TitlePlayerInputComponent(GameObject* owner);
    void Update() override;
};
