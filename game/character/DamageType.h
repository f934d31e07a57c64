#pragma once

namespace Game::Character {

/// The kind of every hit; each kind has its own defence.
enum class DamageType {
    Instant = 0,
    MeleeHit = 1,
    Bullet = 2,
    Explosion = 3,
    Water = 4,
    Collision = 5,
    Energy = 6
};

/// Which shared hit effect is shown where an entity is hit.
enum class HitEffectType { Blood = 0, Sparks = 1 };

}  // namespace Game::Character
