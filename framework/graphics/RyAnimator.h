#pragma once

#include <memory>
#include <vector>

#include "framework/graphics/AnimationData.h"
#include "framework/graphics/RyModel.h"
#include "framework/math/Matrix.h"

// Plays one animation of a model by writing interpolated local transforms into a node list
// that its owner supplies (the owner's copy of the model's nodes), and placing the nodes below
// them again. Time counts frames.
class RyAnimator {
public:
    // Null stops playback. A loop limit of 0 or less loops forever.
    void Play(std::shared_ptr<AnimationData> animation, bool loop, int loopLimit);
    // Writes the pose at the current time, then advances it by speed; the first step after
    // Play therefore shows frame 0. Animated nodes outside the list are left alone.
    void Step(std::vector<RyModelNode>& nodes, float speed);
    // True with no animation, or once time has reached the end and every allowed loop is done.
    bool IsFinished() const;

    // The local transform of one animated node at time t (frames): S × R, then translation.
    static Matrix Pose(const AnimationData::Node& node, float time);

    const std::shared_ptr<AnimationData>& Animation() const { return animation; }
    float Time() const { return time; }
    bool IsLoop() const { return isLoop; }
    int LoopLimit() const { return loopLimit; }
    int LoopCount() const { return loopCount; }

private:
    std::shared_ptr<AnimationData> animation;
    float time = 0.0f;
    bool isLoop = false;
    int loopLimit = 0;
    int loopCount = 0;
};
