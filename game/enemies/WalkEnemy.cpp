#include "game/enemies/WalkEnemy.h"

WalkEnemy::WalkEnemy() = default;

WalkEnemy::~WalkEnemy() = default;

void WalkEnemy::Deserialize(const Json& json)
{
    BaseEnemy::Deserialize(json);
    ChangeToWalk();
}

void WalkEnemy::Update()
{
    Activate();
    if (!isActive) {
        return;
    }
    // Horizontal velocity lives for one frame: only walking sets it.
    velocity.x = 0.0f;
    velocity.z = 0.0f;
    UpdateAppearTwist();
    // A transition inside the call replaces `action`; the copy keeps the running one alive.
    const std::shared_ptr<BaseAction> running = action;
    if (running) {
        running->Update(*this);
    }
    velocity.y -= gravity;
    UpdateCollision();
    FinishFrame();
}

void WalkEnemy::ChangeToWait()
{
    velocity.x = 0.0f;
    velocity.z = 0.0f;
    action = std::make_shared<ActionWait>();
    ChangeAnimation("Wait", true, 0);
}

void WalkEnemy::ChangeToAttack()
{
    SpawnGatherEffect(kGatherSize);
    action = std::make_shared<ActionAttack>();
    ChangeAnimation("Attack", false, 0);
}

void WalkEnemy::ChangeToWalk()
{
    action = std::make_shared<ActionWalk>();
    ChangeAnimation("Walk", true, 0);
}

// Every step runs even after a transition earlier in the same call: the later change wins,
// so a timer that runs low while the player steps into the band means attack, not walk.
void WalkEnemy::ActionWait::Update(WalkEnemy& enemy)
{
    if (enemy.IsTargetInRange()) {
        enemy.ChangeToWalk();
    }
    if (enemy.IsShootReady()) {
        enemy.ChangeToAttack();
    }
    enemy.TurnToTarget();
}

void WalkEnemy::ActionWalk::Update(WalkEnemy& enemy)
{
    if (enemy.IsTargetOutOfRange()) {
        enemy.ChangeToWait();
    }
    if (enemy.IsShootReady()) {
        enemy.ChangeToAttack();
    }
    enemy.MoveForward();
    enemy.TurnToTarget();
}

// When the animation ends before the shot (short or missing animation) the enemy waits,
// and since the timer is still low it comes back here next frame with a new gather flash.
void WalkEnemy::ActionAttack::Update(WalkEnemy& enemy)
{
    if (enemy.shootCount == 0) {
        enemy.Shoot();
    }
    if (enemy.animator.IsFinished()) {
        enemy.ChangeToWait();
    }
    enemy.TurnToTarget();
}
