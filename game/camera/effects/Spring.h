#pragma once

namespace Game::Character {

/// A damped spring of one displacement, stepped explicitly.
class Spring {
  public:
    /// A mass of 0 or less gives no motion.
    float mass = 0.f;
    /// The current displacement.
    float distance = 0.f;
    float springConstant = 0.f;
    float damping = 0.f;
    float acceleration = 0.f;
    float velocity = 0.f;
    float springForce = 0.f;

    /// Sets the four values and zeroes the velocity.
    void Setup(float mass, float distance, float springStrength, float damping);
    /// One step of timeStep seconds; returns the new displacement. Without a positive mass
    /// nothing moves and 0 is returned.
    float Calculate(float timeStep);
    /// Adds force to the velocity.
    void AddForce(float force) { velocity += force; }
};

}  // namespace Game::Character
