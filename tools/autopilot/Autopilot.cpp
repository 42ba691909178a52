// The autopilot's choices, one frame's input at a time: clicks through the title and the
// results, the stage route with its jumps and lifts, targets, threats, dodging and the boss
// fight, all turned into keys, mouse steps and the wheel.
#include "Autopilot.h"

#include <cfloat>
#include <cmath>
#include <list>

#include "framework/math/MathConstants.h"
#include "game/bosses/BaseBoss.h"
#include "game/bullets/Bullet.h"
#include "game/bullets/HormingBullet.h"
#include "game/characters/Player.h"
#include "game/core/CameraComponent.h"
#include "game/core/GameObject.h"
#include "game/core/SceneManager.h"
#include "game/effects/GroundEffect.h"
#include "game/stage/Lift.h"

namespace {

// Where the fight happens: enemies farther away are left alone, bullets farther away are no
// danger yet.
constexpr float kTargetRange = 45.0f;
constexpr float kThreatRange = 9.0f;
constexpr float kThreatWidth = 2.2f;    // a bullet passing farther to the side misses
constexpr float kImminent = 5.0f;       // a bullet this near decides the element over the shot
constexpr float kHoldRange = 16.0f;     // awake enemies this near stop the walk
constexpr int kHoldLimit = 900;         // ... for at most this many frames at one route point
constexpr float kBossRing = 16.0f;      // distance kept from the boss
constexpr float kBulletSpeed = 0.5f;    // the player's bullet, units per frame
constexpr float kBulletRadius = 0.35f;  // ... and its size, a little more
constexpr float kMouseDegrees = 0.25f;  // the player's view turns this far per pixel
constexpr int kMaxMouseStep = 80;       // pixels per frame, so that the view settles smoothly
constexpr float kPitchMin = -20.0f;
constexpr float kPitchMax = 60.0f;
// Let go of the keys this far before a lift's middle: walking at full speed, the player
// slides on about one unit.
constexpr float kLiftStop = 1.1f;

Vector3 Flat(const Vector3& v)
{
    return Vector3(v.x, 0.0f, v.z);
}

float FlatLength(const Vector3& v)
{
    return std::sqrt(v.x * v.x + v.z * v.z);
}

Vector3 FlatNormalized(const Vector3& v)
{
    const float length = FlatLength(v);
    return length > 1e-5f ? Vector3(v.x / length, 0.0f, v.z / length) : Vector3();
}

Vector3 RowVector(const Matrix& m, int row)
{
    const Vector4 r = m.Row(row);
    return Vector3(r.x, r.y, r.z);
}

float WrapDegrees(float degrees)
{
    while (degrees > 180.0f) {
        degrees -= 360.0f;
    }
    while (degrees < -180.0f) {
        degrees += 360.0f;
    }
    return degrees;
}

int ClampStep(float pixels)
{
    const int step = static_cast<int>(std::lround(pixels));
    return step > kMaxMouseStep ? kMaxMouseStep : (step < -kMaxMouseStep ? -kMaxMouseStep : step);
}

const std::list<std::shared_ptr<GameObject>>& Objects()
{
    return SceneManager::GetInstance().GetObjectList();
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

Autopilot::Autopilot(const Settings& newSettings) : settings(newSettings)
{
}

void Autopilot::EnterScene(const std::string& path)
{
    scenePath = path;
    route = StageRoute::ForScene(path);
    routeIndex = 0;
    routeStarted = false;
    bestDistance = 1e30f;
    bestDistanceFrame = 0;
    holdFrames = 0;
    strafeSign = 1;
    strafeFlipFrame = 0;
    flankSign = 1;
    flankFlipFrame = 0;
}

RyReplayInput Autopilot::Decide(int frameIndex)
{
    SceneManager& scene = SceneManager::GetInstance();
    if (scene.GetScenePath() != scenePath) {
        EnterScene(scene.GetScenePath());
        bestDistanceFrame = frameIndex;
    }

    RyReplayInput input;
    if (EndsWith(scenePath, "/Title.json") || scene.IsGameClear() || scene.IsGameOver()) {
        ClickOnResult(frameIndex, input);
        return input;
    }

    std::shared_ptr<Player> player;
    for (const std::shared_ptr<GameObject>& object : Objects()) {
        if (auto found = std::dynamic_pointer_cast<Player>(object)) {
            player = found;
        }
    }
    if (!player || !player->cameraComponent || player->isDissolving || !player->isAlive) {
        return input;
    }
    Play(frameIndex, *player, input);
    return input;
}

void Autopilot::ClickOnResult(int frameIndex, RyReplayInput& input) const
{
    const SceneManager& scene = SceneManager::GetInstance();
    // A click is a press after a frame without the button: two frames down, six up.
    if (!scene.IsChangeRequested() && scene.GetFadeAlpha() <= 0.0f && frameIndex % 8 < 2) {
        input.held |= RyReplay::LMB;
    }
}

std::shared_ptr<GameObject> Autopilot::NearestTarget(const Player& player) const
{
    std::shared_ptr<GameObject> best;
    float bestDistance = kTargetRange;
    for (const std::shared_ptr<GameObject>& object : Objects()) {
        const uint32_t tag = object->tag;
        if ((tag & Tag::AttackHit) == 0 || (tag & Tag::Character) == 0 ||
            (tag & (Tag::Player | Tag::Invincible | Tag::Shield)) != 0) {
            continue;
        }
        if (!object->isActive || !object->isAlive) {
            continue;
        }
        if (const auto* boss = dynamic_cast<const BaseBoss*>(object.get()); boss && boss->isDissolving) {
            continue;
        }
        const float distance = Vector3::Distance(object->collisionCenter, player.collisionCenter);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = object;
        }
    }
    return best;
}

std::shared_ptr<GameObject> Autopilot::NearestThreat(const Player& player) const
{
    std::shared_ptr<GameObject> best;
    float bestDistance = kThreatRange;
    for (const std::shared_ptr<GameObject>& object : Objects()) {
        const auto* bullet = dynamic_cast<const Bullet*>(object.get());
        if (bullet == nullptr || !bullet->isAlive) {
            continue;
        }
        const std::shared_ptr<GameObject> shooter = bullet->owner.lock();
        if (!shooter || (shooter->tag & Tag::Player) != 0) {
            continue;
        }
        const Vector3 position = bullet->worldMatrix.Translation();
        const Vector3 toPlayer = player.collisionCenter - position;
        const float distance = toPlayer.Length();
        if (distance >= bestDistance) {
            continue;
        }
        const bool homing = dynamic_cast<const HormingBullet*>(bullet) != nullptr;
        const Vector3 forward = RowVector(bullet->worldMatrix, 2).Normalized();
        const float along = toPlayer.Dot(forward);
        const float aside = (toPlayer - forward * along).Length();
        if (!homing && (along < -1.0f || aside > kThreatWidth)) {
            continue;
        }
        bestDistance = distance;
        best = object;
    }
    return best;
}

std::shared_ptr<GameObject> Autopilot::ActiveBoss() const
{
    for (const std::shared_ptr<GameObject>& object : Objects()) {
        const auto* boss = dynamic_cast<const BaseBoss*>(object.get());
        if (boss != nullptr && boss->isActive && boss->isAlive && !boss->isDissolving) {
            return object;
        }
    }
    return nullptr;
}

std::shared_ptr<GameObject> Autopilot::ObjectUnderReticle(const Player& player, Vector3* point) const
{
    // The same choice the player's shot makes: the nearest thing on the aim ray beyond the
    // player itself.
    const RayInfo ray = player.AimRay();
    const float skip = (player.nextPosition - ray.pos).Length();
    float best = FLT_MAX;
    std::shared_ptr<GameObject> hit;
    for (const std::shared_ptr<GameObject>& object : Objects()) {
        if (object.get() == &player || (object->tag & (Tag::StageObject | Tag::AttackHit)) == 0 || !object->isActive) {
            continue;
        }
        RayResult result;
        if (object->HitCheckByRay(ray, result) && result.distance >= skip && result.distance < best) {
            best = result.distance;
            hit = object;
            if (point != nullptr) {
                *point = result.hitPos;
            }
        }
    }
    return hit;
}

bool Autopilot::FloorAt(float x, float z, float top, float depth) const
{
    RayInfo ray;
    ray.pos = Vector3(x, top + 1.0f, z);
    ray.dir = Vector3(0.0f, -1.0f, 0.0f);
    ray.range = FLT_MAX;
    // Lifts do not count: one there now may have left by the next step.
    for (const std::shared_ptr<GameObject>& object : Objects()) {
        if ((object->tag & Tag::StageObject) == 0 || (object->tag & Tag::Lift) != 0) {
            continue;
        }
        RayResult result;
        if (object->HitCheckByRay(ray, result) && result.distance < 1.0f + depth) {
            return true;
        }
    }
    return false;
}

bool Autopilot::SafeStep(const Player& player, const Vector3& direction) const
{
    // Stepping off a lift is the route's decision, which knows where the lift is going.
    if (FlatLength(direction) < 1e-5f || !player.isGround || OnLift(player, nullptr)) {
        return true;
    }
    const Vector3 ahead = player.nextPosition + FlatNormalized(direction) * 1.2f;
    return FloorAt(ahead.x, ahead.z, player.nextPosition.y + 0.5f, 2.0f);
}

Vector3 Autopilot::MarkerRepulsion(const Player& player) const
{
    Vector3 push;
    for (const std::shared_ptr<GameObject>& object : Objects()) {
        const auto* marker = dynamic_cast<const GroundEffect*>(object.get());
        if (marker == nullptr || marker->fired) {
            continue;
        }
        const Vector3 away = Flat(player.nextPosition - marker->worldMatrix.Translation());
        const float distance = FlatLength(away);
        if (distance < 4.5f) {
            push = push + (distance > 0.01f ? away / distance : Vector3(1.0f, 0.0f, 0.0f));
        }
    }
    return push;
}

Vector3 Autopilot::FollowRoute(int frameIndex, const Player& player, bool& jump)
{
    const Vector3 position = player.nextPosition;
    auto advance = [this, frameIndex]() {
        ++routeIndex;
        bestDistance = 1e30f;
        bestDistanceFrame = frameIndex;
        holdFrames = 0;
    };
    while (routeIndex < route.points.size()) {
        const RoutePoint& point = route.points[routeIndex];
        if (point.kind == RoutePoint::Kind::Lift) {
            std::shared_ptr<Lift> lift;
            for (const std::shared_ptr<GameObject>& object : Objects()) {
                if (auto found = std::dynamic_pointer_cast<Lift>(object); found && found->name == point.liftName) {
                    lift = found;
                }
            }
            if (!lift) {
                advance();
                continue;
            }
            const Vector3 toLift = Flat(lift->worldMatrix.Translation() - position);
            if (OnLift(player, lift.get())) {
                if (!lift->outward && lift->waitFrames > 0) {
                    advance();  // it has arrived and waits: step off
                    continue;
                }
                return FlatLength(toLift) > kLiftStop ? FlatNormalized(toLift) : Vector3();
            }
            if (lift->isActive) {
                return Vector3();  // it left without us: wait for it to come back
            }
            return FlatLength(toLift) > kLiftStop ? FlatNormalized(toLift) : Vector3();
        }

        const Vector3 toPoint(point.x - position.x, 0.0f, point.z - position.z);
        const float distance = FlatLength(toPoint);
        const float reach = point.kind == RoutePoint::Kind::Jump ? 0.5f : 1.2f;
        // A take-off point walked past to one side still gets its jump at the edge.
        bool atEdge = false;
        if (point.kind == RoutePoint::Kind::Jump && distance < 1.5f && routeIndex + 1 < route.points.size()) {
            const RoutePoint& landing = route.points[routeIndex + 1];
            atEdge = !SafeStep(player, Vector3(landing.x - point.x, 0.0f, landing.z - point.z));
        }
        if (distance < reach || atEdge) {
            if (point.kind == RoutePoint::Kind::Jump) {
                jump = true;
            }
            advance();
            continue;
        }
        if (distance < bestDistance - 0.3f) {
            bestDistance = distance;
            bestDistanceFrame = frameIndex;
        } else if (frameIndex - bestDistanceFrame > 150) {
            // Caught on something: hop.
            jump = true;
            bestDistanceFrame = frameIndex;
        }
        return toPoint / distance;
    }
    return Vector3();
}

Vector3 Autopilot::Dodge(const Player& player, const GameObject* threat) const
{
    if (threat == nullptr || threat->element == player.element) {
        return Vector3();
    }
    const Vector3 toPlayer = player.collisionCenter - threat->worldMatrix.Translation();
    const Vector3 forward = FlatNormalized(RowVector(threat->worldMatrix, 2));
    Vector3 aside = Flat(toPlayer - forward * toPlayer.Dot(forward));
    if (FlatLength(aside) < 0.05f) {
        aside = Vector3(forward.z, 0.0f, -forward.x);
    }
    const Vector3 direction = FlatNormalized(aside);
    if (SafeStep(player, direction)) {
        return direction;
    }
    return SafeStep(player, -direction) ? -direction : Vector3();
}

bool Autopilot::OnLift(const Player& player, const Lift* only, float margin) const
{
    for (const std::shared_ptr<GameObject>& object : Objects()) {
        const auto* lift = dynamic_cast<const Lift*>(object.get());
        if (lift == nullptr || (only != nullptr && lift != only)) {
            continue;
        }
        const Vector3 offset = lift->worldMatrix.Translation() - player.nextPosition;
        if (std::fabs(offset.x) < 1.8f + margin && std::fabs(offset.z) < 1.8f + margin &&
            std::fabs(offset.y) < 0.8f + margin) {
            return true;
        }
    }
    return false;
}

bool Autopilot::AimBlocked(const Player& player, const GameObject& target) const
{
    Vector3 aimPoint;
    const std::shared_ptr<GameObject> underReticle = ObjectUnderReticle(player, &aimPoint);
    if (!underReticle) {
        return false;
    }
    const RayInfo aim = player.AimRay();
    if ((underReticle->tag & Tag::AttackHit) == 0) {
        // Stage geometry under the reticle, nearer than the target: cover in between.
        return Vector3::Distance(aim.pos, aimPoint) < Vector3::Distance(aim.pos, target.collisionCenter) - 1.0f;
    }
    // The shot flies from the muzzle (1 up, 1 ahead) to the point under the reticle: the
    // corner of a cover may stand on that line even when the view is clear. The bullet is a
    // sphere, so the line is tested at its edges too.
    const Vector3 muzzle = Vector3::Transform(Vector3(0.0f, 1.0f, 1.0f), player.worldMatrix);
    const Vector3 along = (aimPoint - muzzle).Normalized();
    const Vector3 side = FlatNormalized(Vector3(along.z, 0.0f, -along.x)) * kBulletRadius;
    const Vector3 up(0.0f, kBulletRadius, 0.0f);
    for (const Vector3& offset : {Vector3(), side, -side, up, -up}) {
        RayInfo shot;
        shot.pos = muzzle + offset;
        shot.dir = along;
        shot.range = Vector3::Distance(aimPoint, muzzle);
        for (const std::shared_ptr<GameObject>& object : Objects()) {
            RayResult result;
            if ((object->tag & Tag::StageObject) != 0 && object->HitCheckByRay(shot, result) &&
                result.distance < shot.range - 0.5f) {
                return true;
            }
        }
    }
    return false;
}

Vector3 Autopilot::Flank(int frameIndex, const Player& player, const GameObject& target)
{
    if (frameIndex >= flankFlipFrame) {
        flankSign = -flankSign;
        flankFlipFrame = frameIndex + 240;
    }
    const Vector3 toTarget = FlatNormalized(target.collisionCenter - player.collisionCenter);
    const Vector3 aside = Vector3(toTarget.z, 0.0f, -toTarget.x) * static_cast<float>(flankSign);
    if (SafeStep(player, aside)) {
        return aside;
    }
    flankSign = -flankSign;
    flankFlipFrame = frameIndex + 240;
    return SafeStep(player, -aside) ? -aside : Vector3();
}

Vector3 Autopilot::FightBoss(int frameIndex, const Player& player, const GameObject* boss)
{
    const Vector3 position = player.nextPosition;
    if (frameIndex >= strafeFlipFrame) {
        strafeSign = -strafeSign;
        strafeFlipFrame = frameIndex + 360;
    }
    Vector3 direction;
    if (boss != nullptr) {
        const Vector3 toBoss = Flat(boss->collisionCenter - position);
        const float distance = FlatLength(toBoss);
        const Vector3 radial = FlatNormalized(toBoss);
        direction = Vector3(radial.z, 0.0f, -radial.x) * static_cast<float>(strafeSign);
        if (distance < kBossRing - 3.0f) {
            direction = direction - radial * 1.5f;
        } else if (distance > kBossRing + 3.0f) {
            direction = direction + radial;
        }
    } else {
        const Vector3 toCentre(route.arenaX - position.x, 0.0f, route.arenaZ - position.z);
        if (FlatLength(toCentre) < 3.0f) {
            return Vector3();
        }
        direction = FlatNormalized(toCentre);
    }
    direction = direction + MarkerRepulsion(player) * 2.0f;
    // Off the walls and out of the corners.
    const float margin = route.arenaHalfSize - 5.0f;
    if (position.x - route.arenaX > margin) {
        direction.x -= 1.5f;
    }
    if (route.arenaX - position.x > margin) {
        direction.x += 1.5f;
    }
    if (position.z - route.arenaZ > margin) {
        direction.z -= 1.5f;
    }
    if (route.arenaZ - position.z > margin) {
        direction.z += 1.5f;
    }
    direction = FlatNormalized(direction);
    if (!SafeStep(player, direction)) {
        strafeSign = -strafeSign;
        strafeFlipFrame = frameIndex + 360;
        return Vector3();
    }
    return direction;
}

void Autopilot::Play(int frameIndex, const Player& player, RyReplayInput& input)
{
    if (!routeStarted) {
        // A player placed farther along (a test arena) starts at the first point ahead of it.
        while (routeIndex < route.points.size() && route.points[routeIndex].z < player.nextPosition.z + 0.5f) {
            ++routeIndex;
        }
        routeStarted = true;
    }
    const std::shared_ptr<GameObject> target = NearestTarget(player);
    const std::shared_ptr<GameObject> threat = NearestThreat(player);

    bool jump = false;
    const Vector3 move = ChooseMove(frameIndex, player, target.get(), threat.get(), jump);
    MoveKeys(player, move, input);
    if (jump && player.isGround) {
        input.held |= RyReplay::Space;
    }
    SteerView(player, LookAt(player, target.get(), move), input);

    if (settings.seekDeath) {
        if (threat) {
            SelectElement(player, threat->element ^ 1, input);  // take it
        }
        return;
    }
    if (!target) {
        if (threat) {
            SelectElement(player, threat->element, input);  // absorb it
        }
        return;
    }
    ChooseShot(frameIndex, player, *target, threat.get(), input);
}

Vector3 Autopilot::ChooseMove(int frameIndex, const Player& player, const GameObject* target, const GameObject* threat,
                              bool& jump)
{
    const bool routeDone = routeIndex >= route.points.size();
    float targetDistance = FLT_MAX;
    float targetRise = 0.0f;
    if (target != nullptr) {
        targetDistance = FlatLength(target->collisionCenter - player.collisionCenter);
        targetRise = std::fabs(target->collisionCenter.y - player.collisionCenter.y);
    }
    bool nearJumpOrLift = false;
    if (!routeDone) {
        const RoutePoint& point = route.points[routeIndex];
        const float toPoint = FlatLength(Vector3(point.x, 0.0f, point.z) - player.nextPosition);
        nearJumpOrLift =
            point.kind == RoutePoint::Kind::Lift || (point.kind == RoutePoint::Kind::Jump && toPoint < 4.0f);
    }

    Vector3 move;
    if (settings.seekDeath) {
        // Walks on until something awake is near, then stands in its fire.
        if (!(target != nullptr && targetDistance < 14.0f)) {
            move = routeDone ? Vector3() : FollowRoute(frameIndex, player, jump);
        }
    } else if (!routeDone) {
        // Never in the air (letting go of the keys there drops a jump short), not on or beside
        // a lift (it would carry the player back down, or leave a hole where it stood), and
        // not on an element floor, whose element may not be the one that hurts the enemy.
        const std::shared_ptr<GameObject> boss = ActiveBoss();
        const bool hold = target != nullptr && !boss && targetDistance < kHoldRange && targetRise < 4.0f &&
                          holdFrames < kHoldLimit && !nearJumpOrLift && player.isGround && !player.isOnElementArea &&
                          !OnLift(player, nullptr, 3.0f);
        if (hold) {
            ++holdFrames;
            move = Dodge(player, threat);
            if (FlatLength(move) == 0.0f && AimBlocked(player, *target)) {
                move = Flank(frameIndex, player, *target);
            }
        } else {
            move = FollowRoute(frameIndex, player, jump);
        }
    } else {
        const std::shared_ptr<GameObject> boss = ActiveBoss();
        move = FightBoss(frameIndex, player, boss.get());
        if (threat != nullptr && threat->element != player.element &&
            Vector3::Distance(threat->worldMatrix.Translation(), player.collisionCenter) < 6.0f) {
            const Vector3 dodge = Dodge(player, threat);
            if (FlatLength(dodge) > 0.0f) {
                move = dodge;
            }
        }
    }
    if (!nearJumpOrLift && !jump) {
        move = StayOnFloor(player, move);
    }
    return move;
}

Vector3 Autopilot::KeyDirection(const Player& player, const Vector3& direction)
{
    RyReplayInput keys;
    MoveKeys(player, direction, keys);
    const Vector3 forward = FlatNormalized(RowVector(player.cameraMatrix, 2));
    const Vector3 right = FlatNormalized(RowVector(player.cameraMatrix, 0));
    const float ahead = keys.Holds(RyReplay::W) ? 1.0f : (keys.Holds(RyReplay::S) ? -1.0f : 0.0f);
    const float aside = keys.Holds(RyReplay::D) ? 1.0f : (keys.Holds(RyReplay::A) ? -1.0f : 0.0f);
    return FlatNormalized(forward * ahead + right * aside);
}

bool Autopilot::KeepsFloor(const Player& player, const Vector3& keys) const
{
    // The player's walk for a few frames with these keys held, as Player::UpdateMove does it:
    // speed builds up towards the keys, capped, and an axis without input slows down.
    Vector3 velocity = player.moveVelocity;
    Vector3 position = player.nextPosition;
    const Vector3 push = FlatNormalized(keys) * player.speed;
    for (int frame = 1; frame <= 12; ++frame) {
        velocity = velocity + push;
        if (velocity.Length() > player.maxSpeed) {
            velocity = velocity.Normalized() * player.maxSpeed;
        }
        if (push.x == 0.0f) {
            velocity.x *= player.slowDown;
        }
        if (push.z == 0.0f) {
            velocity.z *= player.slowDown;
        }
        position = position + Vector3(velocity.x, 0.0f, velocity.z);
        if (frame % 3 == 0 && !FloorAt(position.x, position.z, player.nextPosition.y + 0.5f, 2.0f)) {
            return false;
        }
    }
    return true;
}

Vector3 Autopilot::StayOnFloor(const Player& player, const Vector3& move) const
{
    if (!player.isGround || OnLift(player, nullptr)) {
        return move;
    }
    // The keys walk in one of eight directions, up to 22.5 degrees off the wanted one, and
    // the speed from earlier steps carries on for a while: what is checked is where the keys
    // really take the player, and of the eight directions the nearest to the wanted one that
    // keeps to the floor is taken, or none.
    const Vector3 want = FlatNormalized(move);
    const Vector3 taken = FlatLength(move) < 1e-5f ? Vector3() : KeyDirection(player, want);
    if (KeepsFloor(player, taken)) {
        return move;
    }
    Vector3 best;
    float bestDot = -2.0f;
    for (int i = 0; i < 8; ++i) {
        const float angle = kPi / 4.0f * static_cast<float>(i);
        const Vector3 other(std::sin(angle), 0.0f, std::cos(angle));
        const Vector3 keys = KeyDirection(player, other);
        const float dot = keys.Dot(want);
        if (dot > bestDot && KeepsFloor(player, keys)) {
            best = keys;
            bestDot = dot;
        }
    }
    return best;
}

Vector3 Autopilot::LookAt(const Player& player, const GameObject* target, const Vector3& move) const
{
    if (target != nullptr) {
        // Led by the target's own movement over the bullet's flight.
        Vector3 lookAt = target->collisionCenter;
        if (const auto* character = dynamic_cast<const Character*>(target)) {
            const float flight = Vector3::Distance(target->collisionCenter, player.collisionCenter) / kBulletSpeed;
            lookAt = lookAt + Flat(character->velocity) * flight;
        }
        return lookAt;
    }
    // Ahead, towards the next route point, a little down.
    Vector3 ahead = FlatLength(move) > 0.0f ? move : FlatNormalized(RowVector(player.cameraMatrix, 2));
    if (routeIndex < route.points.size()) {
        const RoutePoint& point = route.points[routeIndex];
        const Vector3 toPoint = Flat(Vector3(point.x, 0.0f, point.z) - player.nextPosition);
        if (FlatLength(toPoint) > 2.0f) {
            ahead = FlatNormalized(toPoint);
        }
    }
    return player.collisionCenter + ahead * 20.0f + Vector3(0.0f, -1.0f, 0.0f);
}

void Autopilot::ChooseShot(int frameIndex, const Player& player, const GameObject& target, const GameObject* threat,
                           RyReplayInput& input) const
{
    // The other element than what the reticle is on (a shield before its bearer).
    const std::shared_ptr<GameObject> underReticle = ObjectUnderReticle(player);
    const bool onHittable = underReticle && (underReticle->tag & Tag::AttackHit) != 0 &&
                            (underReticle->tag & (Tag::Invincible | Tag::Player)) == 0;
    const int shotElement = (onHittable ? underReticle->element : target.element) ^ 1;
    // A shot leaves when the shot timer is out; until then, or when a bullet is about to hit,
    // the element of the incoming bullet absorbs it instead.
    int wanted = shotElement;
    if (threat != nullptr) {
        const float threatDistance = Vector3::Distance(threat->worldMatrix.Translation(), player.collisionCenter);
        if (threatDistance < kImminent || player.shootCount > 1) {
            wanted = threat->element;
        }
    }
    SelectElement(player, wanted, input);
    const bool armed = player.element == shotElement;
    if (armed && onHittable && Vector3::Distance(target.collisionCenter, player.collisionCenter) < 40.0f) {
        input.held |= RyReplay::LMB;
        // The swords need a fresh press: every other frame.
        if (player.absorbCount == Player::kGaugeFull && frameIndex % 2 == 0) {
            input.held |= RyReplay::RMB;
        }
    }
}

void Autopilot::SteerView(const Player& player, const Vector3& lookAt, RyReplayInput& input) const
{
    const Matrix& camera = player.cameraComponent->GetCameraMatrix();
    const Vector3 eye = camera.Translation();
    const Vector3 forward = RowVector(camera, 2).Normalized();
    const Vector3 want = (lookAt - eye).Normalized();
    if (want.Length() < 0.5f) {
        return;
    }
    const float yawNow = std::atan2(forward.x, forward.z) * kRadToDeg;
    const float yawWant = std::atan2(want.x, want.z) * kRadToDeg;
    float pitchWant = std::asin(std::fmax(-1.0f, std::fmin(1.0f, -want.y))) * kRadToDeg;
    pitchWant = std::fmax(kPitchMin, std::fmin(kPitchMax, pitchWant));
    input.mouseX = ClampStep(WrapDegrees(yawWant - yawNow) / kMouseDegrees);
    input.mouseY = ClampStep((pitchWant - player.cameraPitch) / kMouseDegrees);
}

void Autopilot::MoveKeys(const Player& player, const Vector3& direction, RyReplayInput& input)
{
    if (FlatLength(direction) < 1e-5f) {
        return;
    }
    const Vector3 want = FlatNormalized(direction);
    const Vector3 forward = FlatNormalized(RowVector(player.cameraMatrix, 2));
    const Vector3 right = FlatNormalized(RowVector(player.cameraMatrix, 0));
    const float ahead = want.Dot(forward);
    const float aside = want.Dot(right);
    // Eight directions: a key counts once the wanted direction leans 22.5 degrees its way.
    constexpr float kLean = 0.38f;
    if (ahead > kLean) {
        input.held |= RyReplay::W;
    }
    if (ahead < -kLean) {
        input.held |= RyReplay::S;
    }
    if (aside > kLean) {
        input.held |= RyReplay::D;
    }
    if (aside < -kLean) {
        input.held |= RyReplay::A;
    }
}

void Autopilot::SelectElement(const Player& player, int element, RyReplayInput& input)
{
    if (player.element == element || player.isOnElementArea) {
        return;
    }
    input.wheel = element == Element::Dark ? -1 : 1;
}
