#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/math/Matrix.h"
#include "game/core/GameObject.h"
#include "game/core/SceneManager.h"
#include "tests/support/FloorModel.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SceneTest.h"

using support::ScratchFolder;
using support::WriteFloorModel;

// Counts what bullets do to it.
class Target : public GameObject {
public:
    void Damage(int amount) override
    {
        ++damageCalls;
        GameObject::Damage(amount);
    }
    void SameElementHit() override { ++sameElementCalls; }
    void OnDead() override { ++deathCalls; }

    int damageCalls = 0;
    int sameElementCalls = 0;
    int deathCalls = 0;
};

// Every test starts and ends with an empty scene and a fixed random seed.
class SceneFixture : public support::SceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A target at position p (its collision centre too) with the given tag, element and hp.
    std::shared_ptr<Target> AddTarget(const Vector3& p, uint32_t tag, int element, int hp = 3);
    // A plain object with a tag (a shooter, a player stand-in).
    std::shared_ptr<GameObject> AddObject(const Vector3& p, uint32_t tag);
};

// A matrix at position p whose forward (row 2) is dir; rows 0 and 1 complete a right-handed
// frame only when dir is horizontal, which is all the tests need.
Matrix FacingMatrix(const Vector3& p, const Vector3& dir);
