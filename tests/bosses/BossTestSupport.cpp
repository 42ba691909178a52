#include "BossTestSupport.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "framework/graphics/RyModel.h"
#include "framework/platform/RyRandom.h"
#include "game/characters/Character.h"
#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"
#include "tests/support/FloorModel.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A square floor, x and z in [-300, 300] at height 0, written once per run into a folder
// of its own.
std::string FloorModelPath()
{
    // Both are static locals, so the folder and the floor file are made on the first call and
    // every later test in the run reuses the same path.
    static const support::ScratchFolder folder;
    static const std::string path = support::WriteFloorModel(folder, "floor", 300.0f);
    return path;
}

}  // namespace

void PlayerStandIn::MoveTo(const Vector3& position)
{
    worldMatrix = Matrix::Translation(position);
    collisionCenter = position + Vector3(0.0f, centerHeight, 0.0f);
}

void BossTest::SetUp()
{
    Scene().LoadScene("");
    // The same seed for every test makes boss decisions repeatable; a test that needs a particular
    // draw reseeds with SeedForDraw's result.
    RySrand(12345);
    ground = std::make_shared<GameObject>();
    ground->name = "Ground";
    ground->tag = Tag::StageObject;
    ground->modelComponent->SetModel(ResourceFactory::GetInstance().GetModel(FloorModelPath()));
    // An ASSERT in SetUp stops the test at once if the floor model failed to load, before any boss
    // falls through the missing ground.
    ASSERT_NE(ground->modelComponent->GetModel(), nullptr);
    Scene().AddObject(ground);
}

void BossTest::TearDown()
{
    Scene().LoadScene("");
}

std::shared_ptr<PlayerStandIn> BossTest::AddPlayer(const Vector3& position, int element, bool invincible)
{
    auto player = std::make_shared<PlayerStandIn>();
    player->name = "Player";
    // Tag::Invincible is ORed in only when asked for; 0u leaves the other three bits unchanged.
    player->tag = Tag::Character | Tag::Player | Tag::AttackHit | (invincible ? Tag::Invincible : 0u);
    player->element = element;
    player->radius = 0.6f;
    // centerHeight has to be set before MoveTo, which reads it to place the collision centre.
    player->centerHeight = 0.9f;
    player->hp = 4;
    player->MoveTo(position);
    Scene().AddObject(player);
    return player;
}

nlohmann::json BossTest::BossEntry(const std::string& lightModel, const std::string& darkModel)
{
    // The key names are spelled as the deserializer reads them. A test overwrites any of them, for
    // example entry["HP"] = 1, before passing the entry to LoadBoss.
    return {{"Tag", 9},
            {"Element", 0},
            {"IsActive", false},
            {"OutLineDraw", true},
            {"ModelFileName", lightModel},
            {"LigntModelName", lightModel},
            {"DarkModelName", darkModel},
            {"HP", 10},
            {"Radius", 2.5},
            {"CenterHight", 2.5},
            {"HormingMax", 40},
            {"HormingMin", 6},
            {"ShootInterval", 120},
            {"Speed", 0.15},
            {"MeleeRadius", 4},
            {"Pos", {0, 0, 204}}};
}

int BossTest::AnimationFrames(const Character& character, const std::string& name)
{
    const std::shared_ptr<RyModel>& model = character.modelComponent->GetModel();
    // A missing model or animation is reported as a non-fatal failure and yields 0 frames, so the
    // calling test runs on and reports its own mismatches.
    if (!model || !model->FindAnimation(name)) {
        ADD_FAILURE() << "the model has no animation \"" << name << "\"";
        return 0;
    }
    // One step per frame, the first one in the frame that starts the animation.
    return static_cast<int>(std::ceil(model->FindAnimation(name)->MaxLength));
}

std::string BossTest::PlayingAnimation(const Character& character)
{
    // An empty string means the animator has no animation set.
    return character.animator.Animation() ? character.animator.Animation()->Name : std::string();
}

unsigned BossTest::SeedForDraw(int choices, int wanted, int skip)
{
    // Seeds 1 to 99999 are tried in order. Each is reseeded, `skip` draws are thrown away, and the
    // next draw is tested. For SeedForDraw(3, 2, 1), the second draw of the seed must leave
    // remainder 2 when divided by 3. The generator is left seeded with the last seed tried, so the
    // caller must call RySrand with the result. `choices` must be positive and `wanted` must lie
    // in [0, choices); otherwise nothing matches and it throws.
    for (unsigned seed = 1; seed < 100000; ++seed) {
        RySrand(seed);
        for (int i = 0; i < skip; ++i) {
            RyRand();
        }
        if (RyRand() % choices == wanted) {
            return seed;
        }
    }
    throw std::runtime_error("no seed found");
}

void ExpectMatrixNear(const Matrix& expected, const Matrix& actual, float tolerance)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(expected(r, c), actual(r, c), tolerance) << "row " << r << " column " << c;
        }
    }
}

void ExpectVectorNear(const Vector3& expected, const Vector3& actual, float tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
