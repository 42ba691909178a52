#pragma once

#include <string>
#include <vector>

#include "framework/graphics/RyAnimationKey.h"

// One animation of a model as RyAnimator plays it. Every key list is sorted by time when the
// model is loaded, so neighbouring keys always have increasing times during playback.
struct AnimationData {
    struct Node {
        int NodeOffset = 0;  // index into the model's node list
        std::vector<RyQuaternionKey> Rotations;
        std::vector<RyVector3Key> Translations;
        std::vector<RyVector3Key> Scales;
    };

    std::string Name;
    float MaxLength = 0.0f;  // frames
    std::vector<Node> Nodes;
};
