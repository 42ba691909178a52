/*
 * Runs the third boss: a shield that follows its left arm, plus a state machine of actions.
 * ActionWait, once UpdateWait reports done, picks one of three attacks through ChooseAttack and
 * spawns a gather effect. The guarded advance (ActionMove) leads into ChangeToMeleeAttack, while
 * the sword and marker attacks drive attackPhase through BaseBoss helpers. The shield is made in
 * Deserialize and on every ChangeElement, added to the scene, held only by a weak pointer, and
 * placed again each Update after EndBossFrame. DrawEffect draws the sword ribbon that
 * UpdateSwordTrail fills during the slash.
 */
#include "game/bosses/Boss3rd.h"

#include "framework/graphics/RyModel.h"
#include "framework/math/MathConstants.h"
#include "framework/platform/RyRandom.h"
#include "game/bullets/SwordBullet.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "game/effects/Shield.h"

Boss3rd::Boss3rd() = default;

Boss3rd::~Boss3rd() = default;

void Boss3rd::Deserialize(const Json& json)
{
    BaseBoss::Deserialize(json);
    // The shield is made before the first frame, so Update and Activate have one to move and wake.
    MakeShield();
    action = std::make_shared<ActionWait>();
    ChangeAnimation("None", false, 0);
}

void Boss3rd::Update()
{
    if (!StartBossFrame()) {
        return;
    }
    RunAction(*this, action);
    EndBossFrame();
    // After the animation step, so the shield follows this frame's arm pose.
    const std::shared_ptr<GameObject> carried = shield.lock();
    const RyModelNode* arm = FindNode(kShieldNode);
    if (carried && arm != nullptr) {
        // The scale is applied first: the shield model is tripled in size, then placed by the
        // arm's pose within the boss's world matrix.
        carried->SetMatrix(Matrix::Scale(kShieldScale) * arm->Transform * worldMatrix);
    }
}

void Boss3rd::DrawEffect()
{
    DrawTrails({&swordTrail});
}

void Boss3rd::Activate()
{
    BaseEnemy::Activate();
    // BaseEnemy::Activate decides whether the boss wakes; a boss that is still asleep leaves its
    // shield asleep.
    if (!isActive) {
        return;
    }
    // Runs every frame, so a shield made while the boss is awake wakes in the next frame.
    if (const std::shared_ptr<GameObject> carried = shield.lock()) {
        carried->Activate();
    }
}

void Boss3rd::BumpCheck()
{
    // Objects for which the predicate returns true do not push the boss. This covers every object
    // tagged Shield, not only this boss's.
    PushOutOfMeshes([](const GameObject& object) { return (object.tag & Tag::Shield) != 0; });
}

void Boss3rd::ChangeElement()
{
    BaseBoss::ChangeElement();
    // The old shield goes without dissolving; a broken one is replaced as well.
    if (const std::shared_ptr<GameObject> carried = shield.lock()) {
        carried->isAlive = false;
    }
    MakeShield();
}

void Boss3rd::MakeShield()
{
    auto made = std::make_shared<Shield>();
    // A Dark boss gets the dark shield file; any other element gets the light one.
    made->Deserialize(
        ResourceFactory::GetInstance().GetJson(element == Element::Dark ? kDarkShieldJson : kLightShieldJson));
    // Without the arm node, the shield keeps whatever matrix its Deserialize gave it.
    if (const RyModelNode* arm = FindNode(kShieldNode)) {
        made->SetMatrix(arm->Transform * worldMatrix);
    }
    made->owner = weak_from_this();
    shield = made;
    SceneManager::GetInstance().AddObject(made);
}

void Boss3rd::ChangeToWait()
{
    action = std::make_shared<ActionWait>();
}

void Boss3rd::ChangeToMeleeAttack()
{
    attackPhase = kPhaseReady;
    ChangeAnimation("AttackReady", false, 0);
    action = std::make_shared<ActionMeleeAttack>();
    // The ribbon's texture is fetched again each time a slash starts.
    swordTrail.texture = ResourceFactory::GetInstance().GetTexture(TrailTexturePath());
}

void Boss3rd::ChooseAttack()
{
    // Case 0 is the guarded advance, which starts in kPhaseReady so that Guard plays first. The
    // sword and marker attacks start directly in kPhaseAttack.
    switch (RyRand() % 3) {
    case 0:
        attackPhase = kPhaseReady;
        ChangeAnimation("Guard", false, 0);
        action = std::make_shared<ActionMove>();
        break;
    case 1:
        attackPhase = kPhaseAttack;
        ChangeAnimation("AttackReady", false, 0);
        action = std::make_shared<ActionShootAttack>();
        break;
    default:
        attackPhase = kPhaseAttack;
        ChangeAnimation("AttackReady", false, 0);
        action = std::make_shared<ActionAoeAttack>();
        break;
    }
}

void Boss3rd::ShootSwords()
{
    // The sword file is fetched once, and the same value deserializes all four swords.
    const Json file =
        ResourceFactory::GetInstance().GetJson(element == Element::Dark ? kDarkSwordJson : kLightSwordJson);
    // Slots 0, 1, 3 and 4 are used and slot 2 is skipped. Slot i tilts 60 - 30i degrees (60, 30,
    // -30, -60) and sits at x = 2i - 4 (-4, -2, 2, 4).
    for (int i = 0; i < kSwordSlots; ++i) {
        if (i == kSwordSlots / 2) {
            continue;
        }
        auto sword = std::make_shared<SwordBullet>();
        sword->Deserialize(file);
        sword->owner = weak_from_this();
        // Points up, tilted 60 or 30 degrees to either side; hovers 2 or 4 to the side, 1 up
        // and 2 behind.
        sword->localMatrix =
            Matrix::RotationX(-90.0f * kDegToRad) * Matrix::RotationZ(static_cast<float>(60 - 30 * i) * kDegToRad);
        sword->offset = Vector3(static_cast<float>(2 * i - 4), 1.0f, -2.0f);
        sword->element = element;
        SceneManager::GetInstance().AddObject(sword);
    }
}

void Boss3rd::UpdateSwordTrail()
{
    const RyModelNode* sword = FindNode(kSwordNode);
    if (sword == nullptr) {
        return;
    }
    // hilt is the sword node's world matrix. The tip lies kBladeLength (5) units along its local
    // +Z, so each pair of points spans the blade.
    const Matrix hilt = sword->Transform * worldMatrix;
    PushTrailPair(swordTrail, hilt, Matrix::Translation(0.0f, 0.0f, kBladeLength) * hilt, kTrailPoints);
}

void Boss3rd::ActionWait::Update(Boss3rd& boss)
{
    if (boss.UpdateWait()) {
        boss.ChooseAttack();
        boss.SpawnGatherEffect(kGatherSize);
    }
}

void Boss3rd::ActionMove::Update(Boss3rd& boss)
{
    // Phase changes wait for the current animation to finish: the end of Guard starts the advance,
    // and the end of GuardEnd starts the slash.
    if (boss.animator.IsFinished()) {
        if (boss.attackPhase == kPhaseReady) {
            boss.attackPhase = kPhaseAttack;
        } else if (boss.attackPhase == kPhaseAttack) {
            const std::shared_ptr<GameObject> player = boss.target.lock();
            // frames counts only the advancing frames after Guard. At 300 the advance stops even
            // if the player has not been reached.
            frames += 1;
            // Losing the player also ends the advance, and so does coming within hormingMin of it.
            if (!player || frames >= kAdvanceFrames ||
                Vector3::Distance(boss.worldMatrix.Translation(), player->worldMatrix.Translation()) <=
                    boss.hormingMin) {
                boss.attackPhase = kPhaseEnd;
                boss.ChangeAnimation("GuardEnd", false, 0);
            }
        } else if (boss.attackPhase == kPhaseEnd) {
            // ChangeToMeleeAttack sets kPhaseReady, so the movement check below does not move the
            // boss on this frame.
            boss.ChangeToMeleeAttack();
        }
    }
    // The boss moves on every advancing frame, including the frame on which Guard's end set
    // kPhaseAttack, but not on the frame that set kPhaseEnd.
    if (boss.attackPhase == kPhaseAttack && boss.target.lock()) {
        boss.StepForward(boss.speed);
        boss.TurnToTarget();
    }
}

void Boss3rd::ActionMeleeAttack::Update(Boss3rd& boss)
{
    // The trail and the hit run only in kPhaseAttack; StepMeleePhase below moves the phase on.
    if (boss.attackPhase == kPhaseAttack) {
        // The boss stands still while it slashes; the hit sphere is centred on the hilt.
        boss.UpdateSwordTrail();
        if (const RyModelNode* sword = boss.FindNode(kSwordNode)) {
            boss.MeleeHit(Vector3::Transform(sword->Transform.Translation(), boss.worldMatrix));
        }
    }
    // When StepMeleePhase returns true the ribbon is emptied, so its leftover points do not join
    // the next slash.
    if (boss.StepMeleePhase(boss.attackPhase, false, 0)) {
        ClearTrail(boss.swordTrail);
    }
}

void Boss3rd::ActionShootAttack::Update(Boss3rd& boss)
{
    // The lambda is the launch step handed to the shared shooting helper; here it fires the sword
    // fan.
    boss.StepShootAttack(boss.attackPhase, [&boss] { boss.ShootSwords(); });
}

void Boss3rd::ActionAoeAttack::Update(Boss3rd& boss)
{
    // count lives in the action object, so it starts again at 0 each time ChooseAttack makes a new
    // ActionAoeAttack.
    boss.UpdateAoeAttack(boss.attackPhase, count, "AttackReady");
}
