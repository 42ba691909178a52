#pragma once

#include <memory>
#include <string>

#include "StageRoute.h"
#include "framework/math/Vector3.h"
#include "framework/platform/RyReplay.h"

class GameObject;
class Lift;
class Player;

// Plays the game from what the running scene shows, one frame's input at a time: clicks
// through the title and the result pictures, follows the stage's route (jumps, lifts), turns
// the view onto the nearest awake enemy or the boss and shoots it with the other element,
// holds the element of an incoming bullet to absorb it, fires the swords with a full gauge,
// keeps away from the boss and its ground markers. It only reads the game; it never changes
// it and never draws random numbers, so the input it gives replays to the very same run.
class Autopilot {
public:
    struct Settings {
        // Plays to lose: never shoots, takes every bullet and waits for the enemies.
        bool seekDeath = false;
    };

    explicit Autopilot(const Settings& settings);

    // The input for the frame about to run, decided from the scene as the previous frame left it.
    RyReplayInput Decide(int frameIndex);

private:
    void EnterScene(const std::string& path);
    void ClickOnResult(int frameIndex, RyReplayInput& input) const;
    void Play(int frameIndex, const Player& player, RyReplayInput& input);
    // Horizontal direction to walk in this frame (zero to stand); may ask for a jump.
    Vector3 ChooseMove(int frameIndex, const Player& player, const GameObject* target, const GameObject* threat,
                       bool& jump);
    // The point the view's centre should be on.
    Vector3 LookAt(const Player& player, const GameObject* target, const Vector3& move) const;
    // The element, the shot and the swords against the target.
    void ChooseShot(int frameIndex, const Player& player, const GameObject& target, const GameObject* threat,
                    RyReplayInput& input) const;

    std::shared_ptr<GameObject> NearestTarget(const Player& player) const;
    std::shared_ptr<GameObject> NearestThreat(const Player& player) const;
    // The awake boss of the scene, or null.
    std::shared_ptr<GameObject> ActiveBoss() const;
    // The first object the player's aim ray would hit, as the player's shot chooses it, and
    // the point hit when `point` is given.
    std::shared_ptr<GameObject> ObjectUnderReticle(const Player& player, Vector3* point = nullptr) const;

    // Horizontal direction to walk in (zero to stand) along the route; may ask for a jump.
    Vector3 FollowRoute(int frameIndex, const Player& player, bool& jump);
    // Horizontal direction for the boss fight: hold a ring around the boss, circle it, keep
    // off its ground markers and out of the corners.
    Vector3 FightBoss(int frameIndex, const Player& player, const GameObject* boss);
    // Sideways steps while standing up to ordinary enemies, away from incoming bullets.
    Vector3 Dodge(const Player& player, const GameObject* threat) const;
    // Standing on the lift `only`, or on any lift when it is null; with a margin, also
    // within that distance of it.
    bool OnLift(const Player& player, const Lift* only, float margin = 0.0f) const;
    // Cover (stage geometry) between the reticle and the target.
    bool AimBlocked(const Player& player, const GameObject& target) const;
    // Sideways steps round cover to get the target in sight, turning back at a drop or a wall
    // and every few seconds.
    Vector3 Flank(int frameIndex, const Player& player, const GameObject& target);
    // Pushes away from the ground markers that are about to drop.
    Vector3 MarkerRepulsion(const Player& player) const;
    // Solid floor somewhere below (x, z), within `depth` under `top`.
    bool FloorAt(float x, float z, float top, float depth) const;
    bool SafeStep(const Player& player, const Vector3& direction) const;
    // The move, or the nearest of the eight key directions that keeps to the floor, or none.
    Vector3 StayOnFloor(const Player& player, const Vector3& move) const;
    // Holding keys that walk in this direction (none for zero) for the next few frames keeps
    // the player over floor.
    bool KeepsFloor(const Player& player, const Vector3& keys) const;
    // The direction the keys MoveKeys presses for `direction` walk in.
    static Vector3 KeyDirection(const Player& player, const Vector3& direction);

    void SteerView(const Player& player, const Vector3& lookAt, RyReplayInput& input) const;
    static void MoveKeys(const Player& player, const Vector3& direction, RyReplayInput& input);
    static void SelectElement(const Player& player, int element, RyReplayInput& input);

    Settings settings;
    std::string scenePath;
    StageRoute route;
    size_t routeIndex = 0;
    bool routeStarted = false;
    // Progress watch on the way to the current point: a point not come nearer to for a while
    // gets a jump.
    float bestDistance = 1e30f;
    int bestDistanceFrame = 0;
    int holdFrames = 0;  // frames spent standing up to enemies at the current route point
    int strafeSign = 1;
    int strafeFlipFrame = 0;
    int flankSign = 1;
    int flankFlipFrame = 0;
};
