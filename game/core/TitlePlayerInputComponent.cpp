#include "game/core/TitlePlayerInputComponent.h"

#include "framework/platform/RyKeyCodes.h"
#include "game/core/GameHost.h"

TitlePlayerInputComponent::TitlePlayerInputComponent(GameObject* owner) : InputComponent(owner)
{
}

void TitlePlayerInputComponent::Update()
{
    GameHost& host = GameHost::GetInstance();
    if (!host.Input().windowActive) {
        buttons[1] = 0;
        return;
    }
    // A click on the editor windows is theirs, not a start of the game.
    const bool taken = host.IsMouseTakenByEditor();
    UpdateButton(buttons[1], host.Input().HeldOrTapped(RyKey::LButton) && !taken);
}
