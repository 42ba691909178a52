#pragma once

#include "framework/math/Matrix.h"

// Something the shadow area follows: the game's camera component implements it (its world
// transform), so the framework needs no game header. Held weakly by RyShadowCaster.
class RyShadowFocus {
public:
    virtual ~RyShadowFocus() = default;
    // World transform of the viewer: row 2 is its viewing direction, row 3 its position.
    virtual Matrix ShadowFocusMatrix() const = 0;
};
