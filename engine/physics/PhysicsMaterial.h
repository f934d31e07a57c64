#pragma once

namespace engine {

/// How the values of the two touching colliders' materials make the contact's value.
enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };

/// Surface of a collider. Defaults: friction 0.6, no bounce, both combined by averaging.
struct PhysicsMaterial {
    /// Coulomb friction coefficient (0 = ice); one value for sliding and resting.
    float friction = 0.6f;
    /// Restitution, 0 (no bounce) to 1 (no energy lost).
    float bounciness = 0.f;
    /// Rule for the friction of a contact.
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    /// Rule for the bounciness of a contact.
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    /// The contact's value of `a` and `b` under `rule`; when the rules differ the larger enum
    /// value wins (Maximum over Multiply over Minimum over Average).
    static float Combine(float a, PhysicsMaterialCombine ruleA, float b, PhysicsMaterialCombine ruleB) {
        PhysicsMaterialCombine rule = ruleA > ruleB ? ruleA : ruleB;
        switch (rule) {
            case PhysicsMaterialCombine::Minimum:
                return a < b ? a : b;
            case PhysicsMaterialCombine::Multiply:
                return a * b;
            case PhysicsMaterialCombine::Maximum:
                return a > b ? a : b;
            default:
                return 0.5f * (a + b);
        }
    }
};

}  // namespace engine
