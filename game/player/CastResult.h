#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}
namespace Game::Character {
class HitEntity;
}

namespace Game::GlobalComponent {

/// What a shot ray met. UseObject is never produced by the aiming service's casts.
enum class TargetType { Enemy = 0, Default = 1, UseObject = 2, None = 3 };

/// The result of one shot ray. The aiming service keeps a single instance and overwrites it with
/// every cast, so a caller reads it before casting again.
struct CastResult {
    /// The object whose collider the ray hit; none on a miss.
    engine::Ref<engine::GameObject> TargetObject;
    /// The hit point; the ray's far end on a miss.
    engine::Vector3 HitPosition{0.f};
    /// None on a miss, Enemy for a living entity of a side not friendly with the shooter, else
    /// Default.
    GlobalComponent::TargetType TargetType = GlobalComponent::TargetType::None;
    /// The damageable entity on the hit object, or the one found behind a vehicle's body.
    engine::Ref<Character::HitEntity> HitEntity;
    /// The ray's direction, unit length (zero for a ray that had no direction).
    engine::Vector3 HitVector{0.f};
    /// Metres from the ray's origin to the hit; the full length on a miss.
    float RayLength = 0.f;
};

}  // namespace Game::GlobalComponent
