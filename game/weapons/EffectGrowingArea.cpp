/*
 * Resizes an area's sphere during physics steps, starting every activation from the default radius
 * chosen in OnCreate.
 */
#include "weapons/EffectGrowingArea.h"

#include "engine/physics/SphereCollider.h"
#include "engine/scene/Time.h"

namespace Game::Weapons {

void EffectGrowingArea::OnCreate() {
    // The base resolves TriggerCollider, which the cast below reads. With a volume that is not a
    // sphere, only currRadius changes.
    EffectArea::OnCreate();
    sphereTriggerCollider = dynamic_cast<engine::SphereCollider*>(TriggerCollider.Get());
    defaultRadius = StartFromMin ? MinRadius : MaxRadius;
    SetAreaRadius(defaultRadius);
}

void EffectGrowingArea::Activate() {
    // Every activation starts again from the default size, before the first look inside.
    SetAreaRadius(defaultRadius);
    EffectArea::Activate();
}

void EffectGrowingArea::SetAreaRadius(float radius) {
    currRadius = radius;
    if (engine::SphereCollider* sphere = sphereTriggerCollider.Get()) sphere->SetRadius(radius);
}

void EffectGrowingArea::AutoChangeSize() {
    // Growth stops once the radius has passed a limit, not at it: with a maximum of 5, a step from
    // 4.99 to 5.03 is the last.
    if (GrowPerSecond == 0.f || currRadius < MinRadius || currRadius > MaxRadius) return;
    SetAreaRadius(currRadius + GrowPerSecond * engine::Time::DeltaTime());
}

void EffectGrowingArea::OnPhysicsStep() {
    EffectArea::OnPhysicsStep();
    if (effectIsActive) AutoChangeSize();
}

}  // namespace Game::Weapons
