/*
 * Turns water, hits, impacts and death of a person into damage, crime reports and ragdolls.
 * Drowning goes through OnHit like other damage, and OnHit reports an attack by the player before
 * the base class handles the hit. OnDie puts a ragdoll in place, or informs the one already lying,
 * and then finishes the death. The sensor that Init binds is the one OnCreateSpecific looked up.
 */
#include "npc/HumanoidStatusNPC.h"

#include <exception>

#include "character/CharacterWaterSensor.h"
#include "character/FactionsManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Layers.h"
#include "npc/BaseNPC.h"
#include "npc/RagdollWakeUper.h"

namespace Game::Enemy {

namespace {

bool ByPlayer(const Character::HitEntity* entity) {
    return entity && entity->Faction == Character::Faction::Player;
}

}  // namespace

void HumanoidStatusNPC::OnCreateSpecific() {
    if (SmallDynamicLayerNumber < 0) SmallDynamicLayerNumber = engine::LayerMask::NameToLayer("SmallDynamic");
    if (!WaterSensor) {
        const Game::Enemy::BaseNPC* body = BaseNPC.Get();
        WaterSensor = body && body->WaterSensor
                          ? body->WaterSensor.Get()
                          : GetComponentInChildren<Character::CharacterWaterSensor>(true);
    }
}

void HumanoidStatusNPC::Drowning(float waterHight, float drowningDamageCounter) {
    IsInWater = true;
    // A counter of 0.5 gives a hit of 0.5 * 12 = 6. No owner is passed, so OnHit does not report
    // it as an attack by the player.
    OnHit(Character::DamageType::Water, nullptr, drowningDamageCounter * DeductedHpForDrowning,
          engine::Vec3::Zero, engine::Vec3::Zero, 0.f);
    LastWaterHeight = waterHight;
}

void HumanoidStatusNPC::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                              const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                              float defenceReduction) {
    if (ByPlayer(owner))
        if (auto* factions = Character::FactionsManager::TryInstance()) factions->PlayerAttackHuman(*this);
    BaseStatusNPC::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void HumanoidStatusNPC::OnDie() {
    // Once Dead is set, a repeated call must not report the crime or finish the death a second
    // time.
    if (Dead) return;
    if (ByPlayer(LastHitOwner.Get()))
        if (auto* factions = Character::FactionsManager::TryInstance()) factions->CommitedACrime();
    if (!currentRagdoll) {
        // No ragdoll to lie in (an exhausted pool) must not keep the dead walking.
        try {
            // The bool argument selects the full replacement, not the float overload that only
            // takes and poses the ragdoll.
            ReplaceOnRagdoll(false);
        } catch (const std::exception& noRagdoll) {
            engine::Log::Error(noRagdoll.what());
        }
    } else if (Enemy::RagdollWakeUper* wakeUper = currentWakeUper.Get())
        wakeUper->DeInitRagdoll(true, false);
    FinishDeath();
}

void HumanoidStatusNPC::Init() {
    BaseStatusNPC::Init();
    if (Character::CharacterWaterSensor* sensor = WaterSensor.Get()) sensor->Init(this);
}

void HumanoidStatusNPC::DeInit() {
    BaseStatusNPC::DeInit();
    IsInWater = false;
    // With the reference cleared, the handler that runs when this ragdoll returns to its pool
    // finds no match and leaves the body alone, which may be in use again by then.
    currentRagdoll.Reset();
    currentWakeUper.Reset();
}

void HumanoidStatusNPC::ReactToImpact(const engine::Contact* /*contact*/) {
    if (Ragdollable) ReplaceOnRagdoll(!Dead);
}

}  // namespace Game::Enemy
