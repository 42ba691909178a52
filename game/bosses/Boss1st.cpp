/*
 * A boss whose frame is the shared boss start, then its current action object, then the shared
 * end, after which spin cannons that have left the scene are forgotten. When a wait is over it
 * picks one of four moves at random: a looping melee lunge with trails from both arms, a volley of
 * homing bullets, a run of ground markers, or a summon of spin cannons read from a JSON file. The
 * phase of an attack lives in attackPhase and is stepped by the BaseBoss helpers, which send the
 * boss back to ActionWait through ChangeToWait.
 */
#include "game/bosses/Boss1st.h"

#include <algorithm>

#include "framework/graphics/RyModel.h"
#include "framework/math/MathConstants.h"
#include "framework/platform/RyRandom.h"
#include "game/bosses/BossSpinCannon.h"
#include "game/bullets/Bullet.h"
#include "game/bullets/HormingBullet.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"

namespace {

// The volley leaves from the chest, each bullet turned by up to 30 degrees about X and Y.
constexpr float kMuzzleHeight = 3.5f;
constexpr float kMuzzleForward = 1.5f;
constexpr int kSpreadDegrees = 60;

}  // namespace

Boss1st::Boss1st() = default;

Boss1st::~Boss1st() = default;

void Boss1st::Deserialize(const Json& json)
{
    BaseBoss::Deserialize(json);
    // A loaded boss starts out waiting, in the closing shot pose, with its cannons already placed.
    action = std::make_shared<ActionWait>();
    ChangeAnimation("ShootEnd", false, 0);
    SpawnSpinCannons();
}

void Boss1st::Update()
{
    if (!StartBossFrame()) {
        return;
    }
    RunAction(*this, action);
    EndBossFrame();
    // Only the list is pruned here; once every cannon has expired the list is empty and
    // SpawnSpinCannons may summon a new set.
    spinCannons.erase(std::remove_if(spinCannons.begin(), spinCannons.end(),
                                     [](const std::weak_ptr<GameObject>& cannon) { return cannon.expired(); }),
                      spinCannons.end());
}

void Boss1st::DrawEffect()
{
    DrawTrails({&rightTrail, &leftTrail});
}

void Boss1st::ChangeToWait()
{
    action = std::make_shared<ActionWait>();
}

void Boss1st::ChangeToMeleeAttack()
{
    attackPhase = kPhaseReady;
    ChangeAnimation("AttackReady", false, 0);
    action = std::make_shared<ActionMeleeAttack>();
    // The picture is fetched once per melee attack; the element cannot change meanwhile, since
    // only the wait state changes it.
    const std::shared_ptr<RyTexture> texture = ResourceFactory::GetInstance().GetTexture(TrailTexturePath());
    rightTrail.texture = texture;
    leftTrail.texture = texture;
}

void Boss1st::ChooseAttack()
{
    // One draw, four equal cases. The summon leaves action as ActionWait, whose timer UpdateWait
    // has already restarted.
    switch (RyRand() % 4) {
    case 0: ChangeToMeleeAttack(); break;
    case 1:
        attackPhase = kPhaseAttack;
        ChangeAnimation("Shoot", false, 0);
        action = std::make_shared<ActionShootAttack>();
        break;
    case 2:
        attackPhase = kPhaseAttack;
        ChangeAnimation("Shoot", false, 0);
        action = std::make_shared<ActionAoeAttack>();
        break;
    default:
        // The summon is instant: the boss goes on waiting.
        SpawnSpinCannons();
        break;
    }
}

void Boss1st::SpawnSpinCannons()
{
    // Called on load and from ChooseAttack; while any cannon of the last set is tracked, no new
    // set comes.
    if (!spinCannons.empty()) {
        return;
    }
    const Json file = ResourceFactory::GetInstance().GetJson(kSpinCannonJson);
    for (const Json& entry : file["GameObjects"].ArrayItems()) {
        auto cannon = std::make_shared<BossSpinCannon>();
        cannon->Deserialize(entry);
        cannon->owner = weak_from_this();
        SceneManager::GetInstance().AddObject(cannon);
        spinCannons.push_back(cannon);
    }
}

void Boss1st::ShootHormingBullets()
{
    const std::shared_ptr<GameObject> player = target.lock();
    for (int i = 0; i < kHomingBullets; ++i) {
        auto bullet = std::make_shared<HormingBullet>();
        bullet->Deserialize(ResourceFactory::GetInstance().GetJson(Bullet::JsonPath(element)));
        // One draw per statement: the order of the random numbers is part of the pattern.
        const float aroundX = static_cast<float>(RyRand() % kSpreadDegrees - kSpreadDegrees / 2);
        const float aroundY = static_cast<float>(RyRand() % kSpreadDegrees - kSpreadDegrees / 2);
        // Example: draws 7 and 50 give turns of -23 and 20 degrees, since each draw runs 0 to 59
        // and 30 is taken off.
        bullet->SetMatrix(Matrix::Translation(0.0f, kMuzzleHeight, kMuzzleForward) *
                          Matrix::RotationX(aroundX * kDegToRad) * Matrix::RotationY(aroundY * kDegToRad) *
                          worldMatrix);
        bullet->element = element;
        bullet->owner = weak_from_this();
        // Without a living player the bullets still fly, only with no target.
        if (player) {
            bullet->target = player;
        }
        SceneManager::GetInstance().AddObject(bullet);
    }
    // The next wait counts from the volley itself.
    RestartShootCount();
}

void Boss1st::UpdateTrails()
{
    const struct {
        const char* node;
        RyRibbon* trail;
    } arms[] = {{"RightArm", &rightTrail}, {"LeftArm", &leftTrail}};
    for (const auto& arm : arms) {
        const RyModelNode* node = FindNode(arm.node);
        if (node == nullptr) {
            continue;
        }
        // A node missing from the model leaves that arm without a trail point; the tip lies
        // kArmLength down the node's own Y axis.
        const Matrix shoulder = node->Transform * worldMatrix;
        PushTrailPair(*arm.trail, shoulder, Matrix::Translation(0.0f, -kArmLength, 0.0f) * shoulder, kTrailPoints);
    }
}

void Boss1st::ClearTrails()
{
    ClearTrail(rightTrail);
    ClearTrail(leftTrail);
}

void Boss1st::ActionWait::Update(Boss1st& boss)
{
    if (boss.UpdateWait()) {
        boss.ChooseAttack();
        boss.SpawnGatherEffect(kGatherSize);
    }
}

void Boss1st::ActionMeleeAttack::Update(Boss1st& boss)
{
    // Only the strike phase moves and hits; the ready and end phases just play their animations.
    if (boss.attackPhase == kPhaseAttack) {
        // The lunge: straight ahead at "Speed", the fists hitting all the way.
        boss.StepForward(boss.speed);
        boss.UpdateTrails();
        boss.MeleeHit(boss.worldMatrix.Translation());
    }
    // Clearing on the frame the strike ends keeps the arm trails from hanging in the air through
    // AttackEnd.
    if (boss.StepMeleePhase(boss.attackPhase, true, kAttackLoops)) {
        boss.ClearTrails();
    }
}

void Boss1st::ActionShootAttack::Update(Boss1st& boss)
{
    boss.StepShootAttack(boss.attackPhase, [&boss] { boss.ShootHormingBullets(); });
}

void Boss1st::ActionAoeAttack::Update(Boss1st& boss)
{
    // count belongs to this action object, and ChooseAttack makes a new one for each marker
    // attack.
    boss.UpdateAoeAttack(boss.attackPhase, count, "Shoot");
}
