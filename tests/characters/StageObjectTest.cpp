/*
 * Exercises the stage objects that scene JSON builds. It covers the Lift's out, wait and back
 * cycle and how loading treats a zero scale component for every listed class. It also checks the
 * ElementFloor's area test and looping sheet, the FloatingBox's seeded size and bobbing, and
 * ObjectFactory's name lookup against a real stage file. Expected counts and positions come from
 * calling Update by hand and reading worldMatrix, so they assume one Update per frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "CharacterTestSupport.h"
#include "framework/math/MathConstants.h"
#include "framework/platform/RyRandom.h"
#include "game/core/ModelComponent.h"
#include "game/core/ObjectFactory.h"
#include "game/core/SceneManager.h"
#include "game/effects/Shield.h"
#include "game/stage/ElementFloor.h"
#include "game/stage/FloatingBox.h"
#include "game/stage/Lift.h"
#include "game/stage/SkySphere.h"

namespace {

class StageObjectTest : public ::testing::Test {
protected:
    void SetUp() override { ResetScene(); }
    void TearDown() override { ResetScene(); }
};

}  // namespace

TEST_F(StageObjectTest, LiftTravelsWaitsReturnsAndStops)
{
    auto lift = std::make_shared<Lift>();
    // Inactive at load, so the first Update shows the idle path; at speed 0.01 the outward leg is
    // expected to take 101 updates, leaving progress near 1.01.
    lift->Deserialize(Json::Parse(R"({"IsActive": false, "Speed": 0.01, "Pos": [0, 1, 0], "MoveTo": [0, 9, 4]})"));
    EXPECT_EQ(lift->moveTo, Vector3(0, 9, 4));
    EXPECT_EQ(lift->startMatrix, Matrix::Translation(0, 1, 0));

    // Idle: stays put, but still records its last matrix.
    lift->Update();
    EXPECT_EQ(lift->worldMatrix.Translation(), Vector3(0, 1, 0));
    EXPECT_EQ(lift->prevWorldMatrix, lift->worldMatrix);

    lift->Activate();
    EXPECT_TRUE(lift->isActive);
    // Activating also turns on outline drawing, which goes off again once the lift is back.
    EXPECT_TRUE(lift->outlineDraw);
    int outFrames = 0;
    while (lift->outward && outFrames < 1000) {
        lift->Update();
        ++outFrames;
        // Another landing while travelling changes nothing.
        lift->Activate();
    }
    EXPECT_EQ(outFrames, 101);
    // On arrival the wait counter is loaded with kWaitFrames and falls by one per update while the
    // matrix holds still.
    EXPECT_EQ(lift->waitFrames, Lift::kWaitFrames);
    for (int i = 0; i < Lift::kWaitFrames; ++i) {
        const Matrix before = lift->worldMatrix;
        lift->Update();
        EXPECT_EQ(lift->worldMatrix, before);
    }
    EXPECT_EQ(lift->waitFrames, 0);
    // The first frame back still uses the progress that overshot 1 (about 1.01).
    lift->Update();
    EXPECT_NEAR(lift->worldMatrix.Translation().y, 9.0f, 0.01f);
    EXPECT_NEAR(lift->worldMatrix.Translation().z, 4.0f, 0.01f);
    // Starts at 1 to count the update just made, so the return leg totals 102 updates, one more
    // than the outward leg.
    int backFrames = 1;
    while (lift->isActive && backFrames < 1000) {
        lift->Update();
        ++backFrames;
    }
    EXPECT_EQ(backFrames, 102);
    EXPECT_FALSE(lift->outlineDraw);
    // Stopping resets the direction to outward for the next activation and leaves the lift at its
    // start height of 1.
    EXPECT_TRUE(lift->outward);
    EXPECT_NEAR(lift->worldMatrix.Translation().y, 1.0f, 1e-3f);

    // A missing "MoveTo" goes to the origin.
    auto plain = std::make_shared<Lift>();
    // A MoveTo that is not a number triple counts as missing, so this lift heads for the origin.
    plain->Deserialize(Json::Parse(R"({"Speed": 0.5, "Pos": [2, 2, 2], "MoveTo": "up"})"));
    EXPECT_EQ(plain->moveTo, Vector3());
    plain->Update();  // active by default: moves from its first frame
    plain->Update();
    // Going from x = 2 toward 0 at speed 0.5, two updates leave the lift halfway, at x = 1.
    EXPECT_NEAR(plain->worldMatrix.Translation().x, 1.0f, 1e-5f);
}

TEST_F(StageObjectTest, ZeroScaleCountsAsOneAndLoadedObjectsStartUnmoved)
{
    auto lift = std::make_shared<Lift>();
    // The zero Y scale must load as 1, giving Scale(2, 1, 1) and a matrix that can be inverted.
    lift->Deserialize(Json::Parse(R"({"Pos": [3, 4, 5], "Rot": [0, 90, 0], "Scale": [2, 0, 1]})"));
    bool singular = false;
    lift->worldMatrix.Inverted(&singular);
    EXPECT_FALSE(singular);
    // Composed as scale, then the 90 degree turn about Y, then the move to (3, 4, 5), in the
    // product order the loader is expected to match.
    const Matrix expected = Matrix::Scale(2, 1, 1) * Matrix::RotationY(90 * kDegToRad) * Matrix::Translation(3, 4, 5);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(lift->worldMatrix.m[r][c], expected.m[r][c], 1e-5f);
        }
    }
    // A freshly loaded object has not moved yet: its previous matrix and the lift's start matrix
    // both equal the loaded one.
    EXPECT_EQ(lift->prevWorldMatrix, lift->worldMatrix);
    EXPECT_EQ(lift->startMatrix, lift->worldMatrix);
}

TEST_F(StageObjectTest, AZeroScaleComponentCountsAsOneForEveryClass)
{
    const char* const classes[] = {"GameObject", "Player",       "WalkEnemy", "FlyEnemy",    "ShieldEnemy",
                                   "Boss1st",    "Boss2nd",      "Boss3rd",   "Lift",        "Cannon",
                                   "SpinCannon", "ElementFloor", "SkySphere", "FloatingBox", "Shield"};
    for (const char* name : classes) {
        SCOPED_TRACE(name);
        std::shared_ptr<GameObject> object =
            std::string(name) == "Shield" ? std::make_shared<Shield>() : ObjectFactory::CreateObject(name);
        ASSERT_TRUE(object);
        // Two zeros and one 2 check that each zero component becomes 1 on its own.
        object->Deserialize(Json::Parse(R"({"Pos": [3, 4, 5], "Rot": [0, 90, 0], "Scale": [0, 2, 0]})"));
        bool singular = false;
        object->worldMatrix.Inverted(&singular);
        EXPECT_FALSE(singular);
        // The 2 is kept and the zeros count as 1, whatever way the class turns its axes (the
        // element floor lays itself flat, the floating box adds a random size of its own).
        float axes[3];
        for (int row = 0; row < 3; ++row) {
            axes[row] =
                Vector3(object->worldMatrix(row, 0), object->worldMatrix(row, 1), object->worldMatrix(row, 2)).Length();
        }
        // Comparing the longest axis with twice the shortest holds whatever uniform factor a class
        // adds: a floating box of random size s gives axes 2s, s and s, still a ratio of 2.
        EXPECT_NEAR(*std::max_element(axes, axes + 3), 2.0f * *std::min_element(axes, axes + 3), 1e-4f);
        EXPECT_EQ(object->worldMatrix.Translation(), Vector3(3, 4, 5));
        // Clears the scene before the next class, since TearDown runs only once at the end.
        ResetScene();
    }
}

TEST_F(StageObjectTest, ElementFloorAreaUsesTruncatedBounds)
{
    auto floor = std::make_shared<ElementFloor>();
    // The area bounds below come from Pos plus or minus half the size: x spans 2.7 ± 1.5 and z
    // spans -4 ± 2.5, each end then truncated.
    floor->Deserialize(Json::Parse(R"({"Tag": 64, "Element": 1, "SizeW": 3, "SizeH": 5, "Pos": [2.7, 0.03, -4]})"));
    EXPECT_EQ(floor->sizeW, 3.0f);
    EXPECT_EQ(floor->sizeH, 5.0f);
    // The sheet is 5 columns by 6 rows, the 30 cells that the frame counter loops over.
    EXPECT_EQ(floor->quad.Columns(), 5);
    EXPECT_EQ(floor->quad.Rows(), 6);
    // Laid flat: the quad's Y axis runs along world Z, its position stays.
    EXPECT_NEAR(floor->worldMatrix.m[1][2], 1.0f, 1e-6f);
    EXPECT_NEAR(floor->worldMatrix.m[2][1], -1.0f, 1e-6f);
    EXPECT_EQ(floor->worldMatrix.Translation(), Vector3(2.7f, 0.03f, -4.0f));

    // x in [trunc(1.2), trunc(4.2)] = [1, 4]; z in [trunc(-6.5), trunc(-1.5)] = [-6, -1].
    struct Case {
        Vector3 pos;
        bool inside;
    };
    // Cases sit on and just past each edge; y plays no part, so a point 50 units above still
    // counts as inside.
    const Case cases[] = {
        {Vector3(1.0f, 0, -4), true},   {Vector3(4.0f, 50, -4), true}, {Vector3(0.99f, 0, -4), false},
        {Vector3(4.01f, 0, -4), false}, {Vector3(2, 0, -6), true},     {Vector3(2, 0, -6.2f), false},
        {Vector3(2, 0, -1), true},      {Vector3(2, 0, -0.9f), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(floor->IsInArea(c.pos), c.inside) << c.pos.x << ", " << c.pos.z;
    }

    // The sheet runs 0.4 cells per frame and loops after its 30 cells.
    bool wrapped = false;
    // 80 updates at 0.4 cells each cover 32 cells, enough to pass 30 and wrap at least once.
    for (int i = 0; i < 80; ++i) {
        const float before = floor->quad.Frame();
        floor->Update();
        EXPECT_LT(floor->quad.Frame(), 30.0f);
        // A falling frame number marks the wrap; every other step must be exactly 0.4.
        if (floor->quad.Frame() < before) {
            wrapped = true;
        } else {
            EXPECT_NEAR(floor->quad.Frame() - before, 0.4f, 1e-4f);
        }
    }
    EXPECT_TRUE(wrapped);

    // No size: an empty area of one point.
    auto bare = std::make_shared<ElementFloor>();
    // With no size both spans collapse to trunc(0) = 0, so only the origin is inside.
    bare->Deserialize(Json::Parse(R"({"Pos": [0, 0, 0]})"));
    EXPECT_TRUE(bare->IsInArea(Vector3()));
    EXPECT_FALSE(bare->IsInArea(Vector3(1, 0, 0)));
}

TEST_F(StageObjectTest, FloatingBoxKeepsItsRandomSizeWhileBobbingAndSpinning)
{
    // A fixed seed makes the random size and phase the same on every run.
    RySrand(7);
    auto box = std::make_shared<FloatingBox>();
    box->Deserialize(Json::Parse(R"({"Pos": [10, 20, 30]})"));
    const float size = Vector3(box->worldMatrix.m[0][0], box->worldMatrix.m[0][1], box->worldMatrix.m[0][2]).Length();
    EXPECT_GE(size, 1.0f);
    EXPECT_LE(size, 2.0f);
    EXPECT_GE(box->bobPhase, 0.0f);
    EXPECT_LT(box->bobPhase, 6.0f);
    EXPECT_EQ(box->worldMatrix.Translation(), Vector3(10, 20, 30));

    float lowest = 20.0f;
    float highest = 20.0f;
    for (int i = 0; i < 400; ++i) {
        const float phase = box->bobPhase;
        const float y = box->worldMatrix.Translation().y;
        box->Update();
        EXPECT_LT(box->bobPhase, 2.0f * kPi + 1e-4f);
        // The phase advances 0.02 per update and drops by 2π once it passes 2π.
        const float expectedPhase = phase + 0.02f > 2.0f * kPi ? phase + 0.02f - 2.0f * kPi : phase + 0.02f;
        EXPECT_NEAR(box->bobPhase, expectedPhase, 1e-5f);
        // Each update moves y by 0.1·sin of the new phase, so the height is a running sum rather
        // than a direct sine.
        EXPECT_NEAR(box->worldMatrix.Translation().y, y + 0.1f * std::sin(box->bobPhase), 1e-3f);
        lowest = std::min(lowest, box->worldMatrix.Translation().y);
        highest = std::max(highest, box->worldMatrix.Translation().y);
    }
    EXPECT_EQ(box->worldMatrix.Translation().x, 10.0f);
    EXPECT_EQ(box->worldMatrix.Translation().z, 30.0f);
    // Summed over one cycle those steps swing about 0.1 / 0.02 × 2 = 10 units from top to bottom,
    // and 400 updates cover more than the 2π / 0.02 ≈ 314 updates of one cycle.
    EXPECT_NEAR(highest - lowest, 10.0f, 0.3f);
    // Row 1 is measured here while row 0 was measured at load; with a uniform size the two must
    // match even after spinning.
    const float laterSize =
        Vector3(box->worldMatrix.m[1][0], box->worldMatrix.m[1][1], box->worldMatrix.m[1][2]).Length();
    EXPECT_NEAR(laterSize, size, 1e-3f);
}

TEST_F(StageObjectTest, SceneFilesCreateTheStageClassesByName)
{
    EXPECT_TRUE(std::dynamic_pointer_cast<Lift>(ObjectFactory::CreateObject("Lift")));
    EXPECT_TRUE(std::dynamic_pointer_cast<ElementFloor>(ObjectFactory::CreateObject("ElementFloor")));
    EXPECT_TRUE(std::dynamic_pointer_cast<SkySphere>(ObjectFactory::CreateObject("SkySphere")));
    EXPECT_TRUE(std::dynamic_pointer_cast<FloatingBox>(ObjectFactory::CreateObject("FloatingBox")));
    // Names match case-sensitively, and a name that is not known yields an empty pointer.
    EXPECT_FALSE(ObjectFactory::CreateObject("lift"));

    // The lifts of the second stage come out of its scene file with their prefab merged.
    SceneManager::GetInstance().LoadScene("Data/Json/Scene/Stage2.json");
    int lifts = 0;
    for (const auto& object : SceneManager::GetInstance().GetObjectList()) {
        if (auto lift = std::dynamic_pointer_cast<Lift>(object)) {
            ++lifts;
            // Each lift in the stage carries both tag bits and a model, and it loads inactive.
            EXPECT_EQ(lift->tag, Tag::StageObject | Tag::Lift);
            EXPECT_FALSE(lift->isActive);
            EXPECT_TRUE(lift->modelComponent->GetModel());
        }
    }
    EXPECT_EQ(lifts, 4);
}
