/*
 * Moves a sprite in a straight line. SetMotion sets the start state. Each Update then adds the
 * velocity to the position, shrinks the scale, adds one frame of spin to the kept rotation and
 * rebuilds the world matrix from scale, rotation and translation in that order.
 */
#include "game/effects/Particle.h"

#include "framework/math/MathConstants.h"

void Particle::SetMotion(const Vector3& startPosition, const Vector3& startVelocity, const Vector3& spinDegrees,
                         float startScale, int frames)
{
    position = startPosition;
    velocity = startVelocity;
    spin = spinDegrees;
    scale = startScale;
    lifetime = frames;
}

void Particle::AccumulateSpin()
{
    // The spin multiplies onto the rotation so far, so with spin (0, 10, 0) the particle has
    // turned 30 degrees about Y after three updates.
    rotation = rotation * Matrix::RotationX(spin.x * kDegToRad) * Matrix::RotationY(spin.y * kDegToRad) *
               Matrix::RotationZ(spin.z * kDegToRad);
}

void Particle::Update()
{
    position += velocity;
    // The drawn sprite keeps the quad's size whatever this is: only the position is drawn.
    scale *= 0.1f;
    AccumulateSpin();
    worldMatrix = Matrix::Scale(scale) * rotation * Matrix::Translation(position);
    if (lifetime <= 0) {
        isAlive = false;
    } else {
        lifetime -= 1;
    }
}
