/*
 * Tests RyAnimator's playback state and its static Pose sampler against small hand-built
 * animations. A test calls Play with an animation, a loop flag and a loop limit. Step then writes
 * each targeted node's Transform from the pose at the current time, and only afterwards advances
 * time by the given amount. Time, LoopCount and IsFinished expose the state between steps. Pose is
 * tested on its own, one channel at a time, to pin down clamping, interpolation and repeated key
 * times.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/RyAnimator.h"

namespace {

// One node moved along X from 0 at frame 0 to `length` at frame `length`.
std::shared_ptr<AnimationData> Slide(float length, int nodeOffset = 0)
{
    auto animation = std::make_shared<AnimationData>();
    animation->Name = "Slide";
    animation->MaxLength = length;
    AnimationData::Node node;
    node.NodeOffset = nodeOffset;
    node.Translations = {{0.0f, Vector3(0, 0, 0)}, {length, Vector3(length, 0, 0)}};
    animation->Nodes.push_back(node);
    return animation;
}

std::vector<RyModelNode> Nodes(size_t count)
{
    return std::vector<RyModelNode>(count);
}

}  // namespace

TEST(Animator, NonLoopingAnimationHoldsItsEnd)
{
    RyAnimator animator;
    std::vector<RyModelNode> nodes = Nodes(1);
    EXPECT_TRUE(animator.IsFinished());  // nothing to play
    animator.Play(Slide(30), false, 0);
    EXPECT_FALSE(animator.IsFinished());

    nodes[0].Transform = Matrix::Translation(9, 9, 9);
    // Step poses first and advances after, so this step writes frame 0 and leaves time at 1.
    animator.Step(nodes, 1.0f);
    EXPECT_EQ(nodes[0].Transform, Matrix::Identity());  // the first step shows frame 0
    EXPECT_FLOAT_EQ(animator.Time(), 1.0f);

    // Steps 2 to 30 each add 1. The 30th step reaches the length exactly, and only then does
    // IsFinished turn true.
    for (int i = 1; i < 30; ++i) {
        EXPECT_FALSE(animator.IsFinished()) << i;
        animator.Step(nodes, 1.0f);
    }
    EXPECT_FLOAT_EQ(animator.Time(), 30.0f);
    EXPECT_TRUE(animator.IsFinished());
    for (int i = 0; i < 5; ++i) {
        animator.Step(nodes, 1.0f);
    }
    EXPECT_FLOAT_EQ(animator.Time(), 30.0f);
    // Steps past the end keep time clamped at 30 and write the last key's pose, so x is 30.
    EXPECT_FLOAT_EQ(nodes[0].Transform.m[3][0], 30.0f);

    // Play restarts time and loop count; null stops playback.
    animator.Play(Slide(30), false, 0);
    EXPECT_FLOAT_EQ(animator.Time(), 0.0f);
    animator.Play(nullptr, true, 3);
    // Step with no animation leaves time at 0 and reports finished, whatever loop flag and limit
    // came with the null.
    animator.Step(nodes, 1.0f);
    EXPECT_TRUE(animator.IsFinished());
    EXPECT_FLOAT_EQ(animator.Time(), 0.0f);
}

TEST(Animator, LoopLimits)
{
    std::vector<RyModelNode> nodes = Nodes(1);
    RyAnimator limited;
    limited.Play(Slide(10), true, 2);
    int finishedAfter = -1;
    // Each pass takes 10 steps. At steps 10 and 20 time wraps to 0 and LoopCount rises. At step 30
    // the limit of 2 is used up, so time stays at 10.
    for (int step = 1; step <= 60 && finishedAfter < 0; ++step) {
        limited.Step(nodes, 1.0f);
        if (limited.IsFinished()) {
            finishedAfter = step;
        }
    }
    // Two restarts, then the third pass holds its end.
    EXPECT_EQ(finishedAfter, 30);
    EXPECT_EQ(limited.LoopCount(), 2);
    EXPECT_FLOAT_EQ(limited.Time(), 10.0f);

    RyAnimator forever;
    forever.Play(Slide(10), true, 0);
    for (int step = 1; step <= 1000; ++step) {
        forever.Step(nodes, 1.0f);
        ASSERT_FALSE(forever.IsFinished()) << step;
    }
    // With a limit of 0, LoopCount stays 0 through all 100 passes, and 1000 steps end exactly on a
    // wrap back to 0.
    EXPECT_EQ(forever.LoopCount(), 0);
    EXPECT_FLOAT_EQ(forever.Time(), 0.0f);

    RyAnimator negative;  // a negative limit also loops forever
    negative.Play(Slide(10), true, -1);
    for (int step = 1; step <= 100; ++step) {
        negative.Step(nodes, 1.0f);
    }
    EXPECT_FALSE(negative.IsFinished());
}

TEST(Animator, NodesOutsideTheListAreIgnored)
{
    // NodeOffset 5 and -1 fall outside the two-node list, so only the copy with offset 1 may write
    // a pose.
    auto animation = Slide(10, 5);
    AnimationData::Node negative = animation->Nodes[0];
    negative.NodeOffset = -1;
    animation->Nodes.push_back(negative);
    AnimationData::Node inside = animation->Nodes[0];
    inside.NodeOffset = 1;
    animation->Nodes.push_back(inside);

    std::vector<RyModelNode> nodes = Nodes(2);
    nodes[0].Transform = Matrix::Translation(7, 0, 0);
    RyAnimator animator;
    animator.Play(animation, false, 0);
    animator.Step(nodes, 1.0f);
    animator.Step(nodes, 1.0f);
    // After two steps the pose at time 1 reaches node 1. The list is not grown to reach offset 5,
    // and node 0, which no valid entry targets, keeps its translation of 7.
    EXPECT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].Transform, Matrix::Translation(7, 0, 0));
    EXPECT_FLOAT_EQ(nodes[1].Transform.m[3][0], 1.0f);
}

TEST(Animator, PoseInterpolation)
{
    AnimationData::Node node;
    node.Translations = {{10.0f, Vector3(1, 2, 3)}, {20.0f, Vector3(3, 2, 1)}};
    node.Scales = {{10.0f, Vector3(2, 2, 2)}};
    node.Rotations = {{0.0f, Quaternion(0, 0, 0, 1)}, {10.0f, Quaternion(0, 0, 1, 0)}};

    struct Case {
        float time;
        Vector3 translation;
    };
    const Case cases[] = {{-5.0f, Vector3(1, 2, 3)},  // before the first key: the first key
                          {10.0f, Vector3(1, 2, 3)},
                          {15.0f, Vector3(2, 2, 2)},
                          {20.0f, Vector3(3, 2, 1)},
                          {100.0f, Vector3(3, 2, 1)}};  // after the last
    // Time 15 lies halfway between the keys at 10 and 20, so (1,2,3) and (3,2,1) average to
    // (2,2,2). The single scale key holds at every time.
    for (const Case& c : cases) {
        const Matrix pose = RyAnimator::Pose(node, c.time);
        EXPECT_EQ(pose.Translation(), c.translation) << c.time;
        EXPECT_FLOAT_EQ(pose.m[3][3], 1.0f);
    }

    // Halfway between (0,0,0,1) and (0,0,1,0) is (0,0,0.5,0.5), used without normalising:
    // the rotation matrix then shrinks by half (rows of length 0.5) and the scale 2 doubles it.
    const Matrix halfway = RyAnimator::Pose(node, 5.0f);
    const Matrix expected = Matrix::Scale(2, 2, 2) * Matrix::RotationQuaternion(Quaternion(0, 0, 0.5f, 0.5f));
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(halfway.m[r][c], expected.m[r][c], 1e-6f) << r << "," << c;
        }
    }
    // 1 - 2z² = 0.5 on the diagonal, then doubled by the scale.
    EXPECT_NEAR(halfway.m[0][0], 1.0f, 1e-6f);
    // m[2][2] = 1 - 2(x² + y²) has no z term, so it stays 1 before the scale doubles it.
    EXPECT_NEAR(halfway.m[2][2], 2.0f, 1e-6f);
    // Off the diagonal, m[0][1] = 2(xy + zw) = 2 × 0.5 × 0.5 = 0.5, and the scale doubles it to 1.
    EXPECT_NEAR(halfway.m[0][1], 1.0f, 1e-6f);

    // No keys at all: identity.
    EXPECT_EQ(RyAnimator::Pose(AnimationData::Node(), 3.0f), Matrix::Identity());
}

TEST(Animator, EqualKeyTimesNeverGiveNonFiniteValues)
{
    // Sorted keys with repeated times, as the loader leaves them.
    AnimationData::Node node;
    node.Translations = {
        {0.0f, Vector3(0, 0, 0)}, {5.0f, Vector3(1, 0, 0)}, {5.0f, Vector3(2, 0, 0)}, {10.0f, Vector3(3, 0, 0)}};
    // Sampling every half frame crosses the zero-length span between the two keys at 5, where
    // dividing by the span would give a non-finite value.
    for (float t = -1.0f; t <= 11.0f; t += 0.5f) {
        const Matrix pose = RyAnimator::Pose(node, t);
        ASSERT_TRUE(std::isfinite(pose.m[3][0])) << t;
    }
    // At exactly 5 the later of the two equal keys wins. 7.5 then lies halfway from that key's 2
    // to the 3 at time 10.
    EXPECT_FLOAT_EQ(RyAnimator::Pose(node, 5.0f).m[3][0], 2.0f);
    EXPECT_FLOAT_EQ(RyAnimator::Pose(node, 7.5f).m[3][0], 2.5f);
}
