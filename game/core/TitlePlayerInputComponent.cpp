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
    UpdateButton(buttons[1], RyGetAsyncKeyState(RyKey::LButton) != 0);
}
