/*
 * Moves one displacement under spring and damping forces.
 */
#include "camera/effects/Spring.h"

namespace Game::Character {

void Spring::Setup(float mass, float distance, float springStrength, float damping) {
    this->mass = mass;
    this->distance = distance;
    this->springConstant = springStrength;
    this->damping = damping;
    velocity = 0.f;
}

float Spring::Calculate(float timeStep) {
    if (mass <= 0.f) return 0.f;
    springForce = -springConstant * distance - velocity * damping;
    acceleration = springForce / mass;
    // The new velocity moves distance in the same step: mass 1, constant 100, distance 1, no
    // damping and 0.02 s give velocity -2, distance 0.96.
    velocity += acceleration * timeStep;
    distance += velocity * timeStep;
    return distance;
}

}  // namespace Game::Character
