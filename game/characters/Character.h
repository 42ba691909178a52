#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/graphics/RyAnimator.h"
#include "framework/math/Vector3.h"
#include "game/core/GameObject.h"

// The common base of everything that walks the stage: the player, the enemies and the
// bosses. It has no Update of its own; each concrete character's Update composes the frame
// steps below (fall and collide, move and place, the shot countdown where it has one,
// finish) in that order, with its own steps between them.
//
// A concrete character keeps its states as a nested abstract BaseAction with one virtual
// Update(character&) and one nested subclass per state, held in a std::shared_ptr field
// `action`; a transition assigns a new action object. RunAction runs the state.
class Character : public GameObject {
public:
    // The vertical ray starts this far above the feet; feet up to 0.1 above a floor count
    // as standing on it.
    static constexpr float kProbeHeight = 0.8f;
    static constexpr float kGroundTolerance = 0.9f;

    Character();
    ~Character() override;

    // Base keys, then the working positions start at the loaded position so that the first
    // frame's ground probe starts above the character and not at world height 0.8.
    void Deserialize(const Json& json) override;

    // Ray straight down against every StageObject's meshes. Sets isGround, moves the
    // character by the floor's movement since its last frame (a lift underfoot carries it),
    // starts a lift it stands on. distance is measured from 0.8 above nextPosition down to
    // the floor (the largest float without a floor).
    bool CheckGround(float& distance);
    // Gravity's partner: on the ground the fall stops and the feet are put on the floor.
    void GroundSnap();
    // Pushes the collision sphere out of every tagged object's meshes (the pushes add up).
    // A character that some objects must not push overrides it with PushOutOfMeshes.
    virtual void BumpCheck();

    // Plays the model's animation of that name from its start; with no model nothing plays,
    // and a name the model lacks leaves the animator empty (counts as ended at once).
    void ChangeAnimation(const std::string& name, bool loop, int loopLimit);
    // After the model component got another model: the animation being played is looked up
    // again by name in the new model (its node indices belong to the old one), keeping its
    // time, so the pose continues where it was.
    void RebindAnimation();
    // Advances the animator by one frame on the model component's node list.
    void StepAnimation();

    // World matrix from rotation (X, then Y, then Z) at nextPosition, without scale, and the
    // collision centre centerHeight above the feet.
    void UpdateWorldMatrix();

    Vector3 nextPosition;     // position being worked out this frame
    Vector3 prevPosition;     // nextPosition at the end of the previous frame
    Vector3 velocity;         // displacement per frame
    float turnSpeed = 10.0f;  // largest turn per frame, degrees
    Vector3 rotation;         // Euler angles, radians
    float gravity = 0.01f;
    bool isGround = false;
    int32_t shootCount = 0;     // frames until the next shot may leave
    int32_t shootInterval = 0;  // JSON "ShootInterval", read by the subclasses
    RyAnimator animator;

protected:
    // Runs the character's state for one frame, through a copy of the pointer: a transition
    // inside the call replaces `action`, and the copy keeps the running object alive.
    template <class Self, class Action>
    static void RunAction(Self& self, const std::shared_ptr<Action>& action)
    {
        const std::shared_ptr<Action> running = action;
        if (running) {
            running->Update(self);
        }
    }

    // The steps of a character frame, after the character's own input and action.
    // Gravity, then Collide.
    void FallAndCollide();
    // The ground snap (the fall stops on a floor, a lift carries), then the push out of
    // whatever the collision sphere sinks into; a flier calls it without gravity.
    void Collide();
    // Moves by this frame's velocity; the world matrix and the collision centre follow.
    void MoveAndPlace();
    // One frame off the shot timer. True while it was still running (no shot may leave this
    // frame), false once it is at 0.
    bool CountDownShot();
    // The end of every frame: where the feet are now is where the next ground probe starts,
    // and the animation advances one frame.
    void FinishFrame();

    // BumpCheck's push-out, passing over the tagged objects for which ignores is true.
    void PushOutOfMeshes(const std::function<bool(const GameObject&)>& ignores);
};
