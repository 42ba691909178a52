/*
 * Moves a lift once per activation. Activate starts it with a sound. Update eases it from its
 * loaded place towards MoveTo, waits, eases it back, and then deactivates it until the next
 * Activate.
 */
#include "game/stage/Lift.h"

#include <cmath>

#include "framework/audio/RyAudioSystem.h"
#include "framework/math/MathConstants.h"

Lift::Lift() = default;

Lift::~Lift() = default;

void Lift::Deserialize(const Json& json)
{
    GameObject::Deserialize(json);
    startMatrix = worldMatrix;
    const Json target = json["MoveTo"];
    if (target.IsArray()) {
        moveTo = Vector3(static_cast<float>(target[0].NumberValue()), static_cast<float>(target[1].NumberValue()),
                         static_cast<float>(target[2].NumberValue()));
    }
}

nlohmann::json Lift::Serialize() const
{
    nlohmann::json json = GameObject::Serialize();
    json["MoveTo"] = Json::Array(moveTo);
    return json;
}

void Lift::Update()
{
    // Riders read this frame's movement as inverse(prev) x world, so prev is taken first,
    // every frame, moving or not.
    prevWorldMatrix = worldMatrix;
    if (!isActive) {
        return;
    }
    if (waitFrames > 0) {
        waitFrames -= 1;
        return;
    }

    const Vector3 start = startMatrix.Translation();
    // The position uses progress from before this frame's step. Cosine easing puts the lift 0.146
    // of the way at 0.25 and half way at 0.5, moving slowly at both ends.
    const float eased = (1.0f - std::cos(kPi * progress)) / 2.0f;
    worldMatrix.SetTranslation(start + (moveTo - start) * eased);

    if (outward) {
        progress += speed;
        if (progress >= 1.0f) {
            outward = false;
            // Reaching the far end starts the pause that is counted down above.
            waitFrames = kWaitFrames;
        }
    } else {
        progress -= speed;
        if (progress <= 0.0f) {
            outward = true;
            isActive = false;
            outlineDraw = false;
        }
    }
}

void Lift::Activate()
{
    // An active lift ignores the call, so the sound plays once per trip.
    if (isActive) {
        return;
    }
    isActive = true;
    outlineDraw = true;
    RyAudioSystem::GetInstance().Play("Data/Audio/SE/Lift.wav", false);
}
