#pragma once

#include "framework/math/Quaternion.h"
#include "framework/math/Vector3.h"

// Key frames of node animation; times are in frames (60 per second).
struct RyQuaternionKey {
    float time = 0.0f;
    Quaternion value;
};

struct RyVector3Key {
    float time = 0.0f;
    Vector3 value;
};
