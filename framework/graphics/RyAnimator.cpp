/*
 * Plays a node animation by sampling each animated node's keys at the current time and writing the
 * result as that node's local transform. When any node has a parent, the hierarchy is placed again
 * afterwards. Play resets time and loop count. Each Step writes the pose for the current time
 * before advancing, then at the end of the animation loops, counts loops or holds the last frame.
 * IsFinished reads the same time and loop count.
 */
#include "framework/graphics/RyAnimator.h"

#include <algorithm>

namespace {

// Index of the first key later than t, i.e. the number of keys at or before t.
template <class Key>
size_t KeysUpTo(const std::vector<Key>& keys, float t)
{
    // upper_bound needs keys sorted by time. Example: keys at 0, 10 and 20 with t 10 give 2, the
    // keys at 0 and 10.
    auto later =
        std::upper_bound(keys.begin(), keys.end(), t, [](float value, const Key& key) { return value < key.time; });
    return static_cast<size_t>(later - keys.begin());
}

Vector3 Sample(const std::vector<RyVector3Key>& keys, float t, const Vector3& fallback)
{
    if (keys.empty()) {
        return fallback;
    }
    const size_t i = KeysUpTo(keys, t);
    // Before the first key or past the last, the end key is held rather than extrapolated.
    if (i == 0) {
        return keys.front().value;
    }
    if (i == keys.size()) {
        return keys.back().value;
    }
    const RyVector3Key& a = keys[i - 1];
    const RyVector3Key& b = keys[i];
    // Example: keys at 10 and 20 with t 15 give f 0.5. b is the first key later than t and a.time
    // <= t, so the divisor is never zero.
    const float f = (t - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

Quaternion Sample(const std::vector<RyQuaternionKey>& keys, float t)
{
    if (keys.empty()) {
        return Quaternion();
    }
    const size_t i = KeysUpTo(keys, t);
    if (i == 0) {
        return keys.front().value;
    }
    if (i == keys.size()) {
        return keys.back().value;
    }
    const RyQuaternionKey& a = keys[i - 1];
    const RyQuaternionKey& b = keys[i];
    const float f = (t - a.time) / (b.time - a.time);
    // Not renormalised: neighbouring keys of our models stay close together.
    return Quaternion::Lerp(a.value, b.value, f);
}

}  // namespace

void RyAnimator::Play(std::shared_ptr<AnimationData> newAnimation, bool loop, int newLoopLimit)
{
    animation = std::move(newAnimation);
    isLoop = loop;
    loopLimit = newLoopLimit;
    time = 0.0f;
    loopCount = 0;
}

Matrix RyAnimator::Pose(const AnimationData::Node& node, float t)
{
    const Quaternion rotation = Sample(node.Rotations, t);
    // Missing scale keys mean unit scale and missing translation keys the origin; missing
    // rotations give a default-constructed Quaternion.
    const Vector3 scale = Sample(node.Scales, t, Vector3(1.0f, 1.0f, 1.0f));
    const Vector3 translation = Sample(node.Translations, t, Vector3(0.0f, 0.0f, 0.0f));
    Matrix pose = Matrix::Scale(scale) * Matrix::RotationQuaternion(rotation);
    pose.SetTranslation(translation);
    return pose;
}

void RyAnimator::Step(std::vector<RyModelNode>& nodes, float speed)
{
    if (!animation) {
        return;
    }
    for (const AnimationData::Node& node : animation->Nodes) {
        if (node.NodeOffset < 0 || static_cast<size_t>(node.NodeOffset) >= nodes.size()) {
            continue;
        }
        RyModelNode& target = nodes[node.NodeOffset];
        target.Local = Pose(node, time);
        // Transform starts as Local, so a flat list with no parents is already placed without
        // PlaceNodes.
        target.Transform = target.Local;
    }
    // A node below another moves with it: with any parent in the list, every placement is
    // worked out again from the local transforms.
    const bool tree = std::any_of(nodes.begin(), nodes.end(), [](const RyModelNode& node) { return node.Parent >= 0; });
    if (tree) {
        RyModel::PlaceNodes(nodes);
    }
    time += speed;
    // Example: with MaxLength 60 and speed 1, the Step at time 59 moves to 60, which wraps to 0
    // when looping.
    if (time >= animation->MaxLength) {
        if (isLoop) {
            time = 0.0f;
            // Example with loopLimit 2: the first two wraps raise loopCount to 1 and then 2. The
            // next end holds time at MaxLength, where IsFinished becomes true; each later Step
            // holds it there again.
            if (loopLimit > 0) {
                if (loopCount < loopLimit) {
                    ++loopCount;
                } else {
                    time = animation->MaxLength;
                }
            }
        } else {
            time = animation->MaxLength;
        }
    }
}

bool RyAnimator::IsFinished() const
{
    // A limit of 0 or less is already met by loopCount 0, so a non-looping animation then finishes
    // once time is held at MaxLength. A looping one without a limit never finishes, because its
    // time is reset to 0 within the same Step.
    return !animation || (time >= animation->MaxLength && loopCount >= loopLimit);
}
