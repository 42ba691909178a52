#pragma once

#include "game/core/GameObject.h"

// The sky model around the stage, drawn unlit in the effect pass (no light, no fog).
class SkySphere : public GameObject {
public:
    SkySphere();
    ~SkySphere() override;

    // Not drawn lit: the sky only appears in the effect pass.
    void Draw() override;
    void DrawEffect() override;
};
