/*
 * Runs a foot soldier as a small state machine: each ChangeTo call swaps in a stateless action
 * object and starts its animation, and Update hands the frame's work to the current action between
 * the base enemy's frame start and end.
 */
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
    // A false start skips both the action and EndEnemyFrame for this frame.
    if (!BeginEnemyFrame()) {
        return;
    }
    RunAction(*this, action);
    EndEnemyFrame(true);
}

void WalkEnemy::ChangeToWait()
{
    action = std::make_shared<ActionWait>();
    BeginWait("Wait", true);
}

void WalkEnemy::ChangeToAttack()
{
    action = std::make_shared<ActionAttack>();
    BeginAttack(kGatherSize, "Attack");
}

void WalkEnemy::ChangeToWalk()
{
    action = std::make_shared<ActionWalk>();
    ChangeAnimation("Walk", true, 0);
}

void WalkEnemy::ActionWait::Update(WalkEnemy& enemy)
{
    enemy.WaitStep();
}

void WalkEnemy::ActionWalk::Update(WalkEnemy& enemy)
{
    enemy.ApproachStep();
}

void WalkEnemy::ActionAttack::Update(WalkEnemy& enemy)
{
    enemy.AttackStep();
}
