/*
 * Runs a walking enemy that carries a Shield. Deserialize reads the shield's element, starts
 * walking, builds the shield from that element's settings, places it and adds it to the scene.
 * Update runs the shared enemy frame with gravity and then moves the shield onto the model node
 * kShieldNode. Activate wakes the shield together with the enemy. BumpCheck keeps the enemy out of
 * the other meshes but not out of its own shield.
 */
#include "game/enemies/ShieldEnemy.h"

#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "game/effects/Shield.h"

ShieldEnemy::ShieldEnemy() = default;

ShieldEnemy::~ShieldEnemy() = default;

void ShieldEnemy::Deserialize(const Json& json)
{
    BaseEnemy::Deserialize(json);
    // The key is spelt this way here and in Serialize; both must match the scene file.
    if (!json["ShieldElemnt"].IsNull()) {
        shieldElement = json["ShieldElemnt"].IntValue();
    }
    ChangeToWalk();

    auto made = std::make_shared<Shield>();
    if (shieldElement == Element::Light) {
        made->Deserialize(ResourceFactory::GetInstance().GetJson(kLightShieldJson));
    } else if (shieldElement == Element::Dark) {
        made->Deserialize(ResourceFactory::GetInstance().GetJson(kDarkShieldJson));
    }
    // Any other value keeps the shield's defaults.
    shield = made;
    // The shield is placed before it joins the scene, so its first frame already starts at the
    // arm. Without a model it stays where it was made.
    PlaceShield();
    // The link is weak. Once the enemy is gone the shield's own Update sees no owner and breaks.
    made->owner = weak_from_this();
    SceneManager::GetInstance().AddObject(made);
}

nlohmann::json ShieldEnemy::Serialize() const
{
    nlohmann::json json = BaseEnemy::Serialize();
    json["ShieldElemnt"] = shieldElement;
    return json;
}

void ShieldEnemy::Update()
{
    if (!BeginEnemyFrame()) {
        return;
    }
    RunAction(*this, action);
    EndEnemyFrame(true);
    // After the animation step, so the shield follows this frame's arm pose.
    PlaceShield();
}

void ShieldEnemy::PlaceShield()
{
    const std::shared_ptr<Shield> carried = shield.lock();
    // The shield may already have dissolved and died; then there is nothing to move.
    if (!carried || !modelComponent) {
        return;
    }
    for (const RyModelNode& node : modelComponent->GetNodes()) {
        // The first node with this name wins. With no match the shield keeps last frame's matrix.
        if (node.Name == kShieldNode) {
            // The node's matrix comes first and the enemy's world matrix second, so the shield
            // takes the node's pose inside the enemy.
            carried->SetMatrix(node.Transform * worldMatrix);
            return;
        }
    }
}

void ShieldEnemy::Activate()
{
    BaseEnemy::Activate();
    if (!isActive) {
        return;
    }
    // The shield wakes only while it still exists.
    if (const std::shared_ptr<Shield> carried = shield.lock()) {
        carried->Activate();
    }
}

void ShieldEnemy::BumpCheck()
{
    const std::shared_ptr<Shield> own = shield.lock();
    // The predicate matches only the carried shield. With no shield left, own.get() is null and no
    // object matches.
    PushOutOfMeshes([&own](const GameObject& object) { return &object == own.get(); });
}

void ShieldEnemy::ChangeToWait()
{
    action = std::make_shared<ActionWait>();
    BeginWait("Wait", true);
}

void ShieldEnemy::ChangeToAttack()
{
    action = std::make_shared<ActionAttack>();
    BeginAttack(kGatherSize, "Attack");
}

void ShieldEnemy::ChangeToWalk()
{
    action = std::make_shared<ActionWalk>();
    ChangeAnimation("Walk", true, 0);
}

void ShieldEnemy::ActionWait::Update(ShieldEnemy& enemy)
{
    enemy.WaitStep();
}

void ShieldEnemy::ActionWalk::Update(ShieldEnemy& enemy)
{
    enemy.ApproachStep();
}

void ShieldEnemy::ActionAttack::Update(ShieldEnemy& enemy)
{
    enemy.AttackStep();
}
