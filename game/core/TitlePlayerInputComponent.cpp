#include "game/core/TitlePlayerInputComponent.h"

#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyPadCodes.h"
#include "game/core/ActionPlayerInputComponent.h"
#include "game/core/GameHost.h"

TitlePlayerInputComponent::TitlePlayerInputComponent(GameObject* owner) : InputComponent(owner)
{
}

void TitlePlayerInputComponent::Update()
{
    GameHost& host = GameHost::GetInstance();
    if (!host.Input().windowActive || host.IsInputTakenByMenu()) {
        buttons[1] = 0;
        return;
    }
    // A click on the editor windows is theirs, not a start of the game. The pad's A and its
    // right trigger start it as a click does.
    const RyInputSnapshot& input = host.Input();
    const bool taken = host.IsMouseTakenByEditor();
    const bool padStart = input.PadHeldOrTapped(RyPad::A) ||
                          input.PadAxis(RyPad::RightTrigger) >= ActionPlayerInputComponent::kTriggerPull;
    UpdateButton(buttons[1], (input.HeldOrTapped(RyKey::LButton) && !taken) || padStart);
}
