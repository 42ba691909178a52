/*
 * Runs a flying enemy as state objects. Deserialize reads the rise height and starts in
 * ActionAppear. Update runs the current action between BeginEnemyFrame and EndEnemyFrame, without
 * gravity. Each action except the appearance forwards to BaseEnemy's shared step, which changes
 * state by calling back into the ChangeTo methods to replace the action object.
 */
#include "game/enemies/FlyEnemy.h"

#include "game/core/Json.h"

FlyEnemy::FlyEnemy() = default;

FlyEnemy::~FlyEnemy() = default;

void FlyEnemy::Deserialize(const Json& json)
{
    BaseEnemy::Deserialize(json);
    if (!json["MoveToY"].IsNull()) {
        moveToY = static_cast<float>(json["MoveToY"].NumberValue());
    }
    // Each load restarts the rise, even for an enemy that had already reached its height.
    action = std::make_shared<ActionAppear>();
    ChangeAnimation("None", false, 0);
}

nlohmann::json FlyEnemy::Serialize() const
{
    nlohmann::json json = BaseEnemy::Serialize();
    json["MoveToY"] = Json::Number(moveToY);
    return json;
}

void FlyEnemy::Update()
{
    if (!BeginEnemyFrame()) {
        return;
    }
    // No gravity: the vertical velocity lives for one frame too.
    velocity.y = 0.0f;
    RunAction(*this, action);
    EndEnemyFrame(false);
}

void FlyEnemy::ChangeToWait()
{
    action = std::make_shared<ActionWait>();
    BeginWait("None", false);
}

void FlyEnemy::ChangeToAttack()
{
    action = std::make_shared<ActionAttack>();
    BeginAttack(kGatherSize, "Shoot");
}

void FlyEnemy::ChangeToMove()
{
    action = std::make_shared<ActionMove>();
    ChangeAnimation("None", false, 0);
}

void FlyEnemy::Shoot()
{
    const Vector3 muzzle = Vector3::Transform(Vector3(0.0f, 0.0f, 1.0f), worldMatrix);
    Matrix matrix = worldMatrix;
    if (const std::shared_ptr<GameObject> player = target.lock()) {
        // The aim starts at nextPosition, this frame's planned position, and ends at the player's
        // feet. Only the direction row changes, so rows 0 and 1 keep the facing.
        const Vector3 aim = (player->worldMatrix.Translation() - nextPosition).Normalized();
        matrix.SetRow(2, Vector4(aim, 0.0f));
    }
    matrix.SetRow(3, Vector4(muzzle, 1.0f));
    LaunchBullet(matrix);
}

// No turning towards the player while rising.
void FlyEnemy::ActionAppear::Update(FlyEnemy& enemy)
{
    // velocity.y is zeroed every frame before this, so += acts as =. Rising from 0 to a moveToY of
    // 3 at 0.05 a frame takes 60 frames.
    if (enemy.nextPosition.y >= enemy.moveToY) {
        enemy.ChangeToWait();
    }
    // This check is strict, so the frame that switches to waiting adds no rise. The spin below
    // still runs once more on that frame.
    if (enemy.moveToY > enemy.nextPosition.y) {
        enemy.velocity.y += kRiseSpeed;
    }
    enemy.rotation.y += kAppearSpin;
}

void FlyEnemy::ActionWait::Update(FlyEnemy& enemy)
{
    enemy.WaitStep();
}

void FlyEnemy::ActionMove::Update(FlyEnemy& enemy)
{
    enemy.ApproachStep();
}

void FlyEnemy::ActionAttack::Update(FlyEnemy& enemy)
{
    enemy.AttackStep();
}
