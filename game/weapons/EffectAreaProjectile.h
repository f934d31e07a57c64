#pragma once
#include "weapons/BallisticProjectile.h"

namespace Game::Weapons {

class EffectArea;

/// A projectile that leaves an effect area where it explodes (a burning patch, a toxic cloud).
class EffectAreaProjectile : public BallisticProjectile {
  public:
    /// Template of the effect area.
    engine::Ref<engine::GameObject> AreaEffectTemplate;
    /// The area goes back to its pool this long after its duration.
    float ReturnToPoolDelay = 5.f;
    engine::Ref<engine::GameObject> effectArea;
    engine::Ref<EffectArea> effectAreaScript;

    void DeInit() override;
    void OnProjectileContact(const engine::Contact& contact) override;

  private:
    /// A pooled area where the projectile struck, activated for the owner.
    void PlaceArea(const engine::Vector3& impulse);
};

}  // namespace Game::Weapons
