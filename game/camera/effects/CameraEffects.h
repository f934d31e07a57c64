#pragma once

namespace Game::Character::CameraEffects {

/// The camera effects that can be made by value (EffectManager::Create); the landing dip Fall
/// has no value and is made by class.
enum class Type {
    Explosion = 0,
    Stomp = 1,
    Earthquake = 2,
    Yes = 3,
    No = 4,
    FireKick = 5,
    SprintShake = 6,
};

}  // namespace Game::Character::CameraEffects
