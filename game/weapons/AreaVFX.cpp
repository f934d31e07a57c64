/*
 * Scales particle systems to the radius of an area. Starting gathers the systems under the listed
 * objects and applies a default radius; each physics step then follows the sample sphere or,
 * without one, grows the radius on its own. Every change goes through SetAreaRadius, which records
 * the radius and rescales the gathered systems.
 */
#include "weapons/AreaVFX.h"

#include "engine/base/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Game::Weapons {

namespace {

constexpr std::size_t kParticleSystemsCapacity = 10;

/// A zero component of the multiplier leaves that axis unscaled.
float AxisScale(float multiplier, float radius) {
    return multiplier == 0.f ? 1.f : multiplier * radius;
}

}  // namespace

void AreaVFX::OnStart() {
    if (const engine::SphereCollider* sample = SampleCollider.Get())
        defaultRadius = sample->radius();
    else
        defaultRadius = StartFromMin ? MinRadius : MaxRadius;
    particleSystems.clear();
    // The list must be filled before SetAreaRadius below, which scales only what is in it.
    particleSystems.reserve(kParticleSystemsCapacity);
    for (const engine::Ref<engine::GameObject>& ref : objects)
        if (const engine::GameObject* holder = ref.Get())
            for (engine::ParticleSystem* system :
                 holder->GetComponentsInChildren<engine::ParticleSystem>(true))
                particleSystems.emplace_back(system);
    if (DebugLog && DebugLog_AreaVFX) engine::Log::Info("AreaVFX " + gameObject().name() + " started");
    SetAreaRadius(defaultRadius);
    effectIsActive = true;
}

void AreaVFX::ActivateFX() {
    SetAreaRadius(defaultRadius);
}

void AreaVFX::DeactivateFX() {
    StopParticleSystems();
}

void AreaVFX::StopAndClearParticleSystems() {
    for (const engine::Ref<engine::ParticleSystem>& ref : particleSystems)
        if (engine::ParticleSystem* system = ref.Get()) system->Stop(true);
}

void AreaVFX::StopParticleSystems() {
    for (const engine::Ref<engine::ParticleSystem>& ref : particleSystems)
        if (engine::ParticleSystem* system = ref.Get()) system->Stop();
}

void AreaVFX::SetAreaRadius(float radius) {
    currRadius = radius;
    const engine::Vector3 scale{AxisScale(ScaleMultiplier.x, radius), AxisScale(ScaleMultiplier.y, radius),
                                AxisScale(ScaleMultiplier.z, radius)};
    for (const engine::Ref<engine::ParticleSystem>& ref : particleSystems)
        if (engine::ParticleSystem* system = ref.Get()) system->transform().SetLocalScale(scale);
}

void AreaVFX::OnPhysicsStep() {
    // The base step runs first because it may end the effect, and a stopped effect must not be
    // scaled further.
    BaseFX::OnPhysicsStep();
    if (!effectIsActive) return;
    if (const engine::SphereCollider* sample = SampleCollider.Get()) {
        SetAreaRadius(sample->radius());
    } else if (GrowPerSecond != 0.f && currRadius >= MinRadius && currRadius <= MaxRadius) {
        // The range is tested before the step, so the last one may overshoot: with MaxRadius 3, a
        // radius of 2.98 growing by 0.04 ends at 3.02 and then stays there.
        SetAreaRadius(currRadius + GrowPerSecond * engine::Time::DeltaTime());
    }
}

}  // namespace Game::Weapons
