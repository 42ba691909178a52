#include "game/core/TitlePlayerInputComponent.h"

#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyKeyState.h"
#include "game/core/GameHost.h"

TitlePlayerInputComponent::TitlePlayerInputComponent(GameObject* owner) : InputComponent(owner)
{
}

void TitlePlayerInputComponent::Update()
{
    if (!GameHost::GetInstance().IsWindowActive()) {
        buttons[1] = 0;
        return;
    }
    // A click on the editor windows is theirs, not a start of the game.
    const bool taken = GameHost::GetInstance().IsMouseTakenByEditor();
    UpdateButton(buttons[1], RyGetAsyncKeyState(RyKey::LButton) != 0 && !taken);
}
