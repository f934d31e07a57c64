#include "npc/BaseStatusNPC.h"

#include <cmath>
#include <exception>
#include <string>

#include "character/Transformer.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/GameObject.h"
#include "npc/BaseNPC.h"
#include "npc/EntityManager.h"
#include "npc/SmartHumanoidController.h"
#include "npc/SmartHumanoidWeaponController.h"
#include "player/PlayerInteractionsManager.h"
#include "weapons/PickUpManager.h"
#include "weapons/Weapon.h"

namespace Game::Enemy {

namespace {

/// Runs one pick-up placement; a missing template is logged so the rest of the death goes on.
template <class Place>
void TryDrop(const engine::GameObject& npc, Place place) {
    try {
        place();
    } catch (const std::exception& error) {
        engine::Log::Error("NPC '" + npc.name() + "' dropped nothing: " + error.what());
    }
}

/// The player is below the share of his health at which a kill leaves him a health pack.
bool PlayerNeedsHealth() {
    const Character::HitEntity* player = GlobalComponent::PlayerInteractionsManager::CurrentPlayer();
    if (!player) return false;
    return player->Health.Current < BaseStatusNPC::MinPlayerHealthProcentForHealthPack * player->Health.Max;
}

}  // namespace

BaseStatusNPC::BaseStatusNPC() {
    Health = Character::Stats::CharacterStat{"Health", 100.f, 0.f};
    KilledByAbillity = WeaponNameList::None;
    ExperienceForAKill = 100.f;
    NpcShootVectorOffset = engine::Vector3{0.f, 1.f, 0.f};
}

void BaseStatusNPC::OnCreate() {
    HitEntity::OnCreate();
    // Looked up again while the layer is still unnamed, so an early status cannot fix it at -1.
    if (bigDynamicLayerNumber < 0) bigDynamicLayerNumber = engine::LayerMask::NameToLayer("BigDynamic");
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SpeedCheck(); }, 1.f);
    isTransformer = GetComponent<Character::Transformer>() != nullptr;
    if (!BaseNPC) BaseNPC = GetComponent<Game::Enemy::BaseNPC>();
    OnCreateSpecific();
}

void BaseStatusNPC::OnEnable() {
    lastPosition = transform().position();
    checkSpeedTimer = CheckSpeedTime;
}

void BaseStatusNPC::OnPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void BaseStatusNPC::OnContactEnter(const engine::Contact& contact) {
    if (contact.contacts.empty()) return;
    const engine::ContactPoint& first = contact.GetContact(0);
    float v = glm::dot(contact.relativeVelocity, first.normal);
    const engine::GameObject* other = contact.gameObject();
    if (other && other->layer() == bigDynamicLayerNumber) v *= OnBigDynamicCollisionForceCounter;
    if (glm::length(contact.relativeVelocity) > 0.f &&
        glm::dot(transform().forward(), glm::normalize(contact.relativeVelocity)) > 0.2f)
        v *= OnBackCollisionRelativeForceCouter;  // the blow comes from behind
    if (std::fabs(v) < ImpactKnockDownThreshold) return;
    // The sign only tells which way the normal points; a blow hurts either way.
    const float damage = std::fabs(v) * ImpactDamageFactor;
    const engine::Vector3 normal =
        glm::length(first.normal) > 0.f ? glm::normalize(first.normal) : first.normal;
    OnHit(Character::DamageType::Collision, FindCollisionDriver(contact), damage, first.point, normal, 0.f);
    // A blow that killed has already laid the body down and sent it back to its pool.
    if (!Dead) ReactToImpact(&contact);
}

void BaseStatusNPC::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                          const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                          float defenceReduction) {
    if (owner)
        Character::Extras::EntityManager::Instance().OverallAlarm(owner, this, transform().position(),
                                                                  AlarmShoutRange);
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void BaseStatusNPC::OnDie() {
    if (Dead) return;
    FinishDeath();
}

void BaseStatusNPC::FinishDeath() {
    HitEntity::OnDie();
    TryDrop(gameObject(), [this] { DropPickup(); });
    if (PoolManager* pool = PoolManager::TryInstance()) pool->ReturnToPool(&gameObject());
}

void BaseStatusNPC::Init() {
    Initialization(true);
}

void BaseStatusNPC::OnStatusAlarm(Character::HitEntity* disturber) {
    // A body added after the status was not there to be found at creation.
    if (!BaseNPC) BaseNPC = GetComponent<Game::Enemy::BaseNPC>();
    if (Game::Enemy::BaseNPC* body = BaseNPC.Get()) body->OnAlarm(disturber);
}

void BaseStatusNPC::ReactToImpact(const engine::Contact* /*contact*/) {}

void BaseStatusNPC::DropPickup() {
    const engine::Transform& at = transform();
    const engine::Vector3 position = at.position();
    auto& pickups = PickUps::PickUpManager::Instance();
    if (PlayerNeedsHealth())
        TryDrop(gameObject(), [&] {
            pickups.GenerateHealthPackOnPoint(position + at.right(),
                                              PickUps::PickUpManager::HealthPackType::Random);
        });
    const Weapons::Weapon* weapon = GetWeapon();
    if (!weapon) return;
    if (weapon->Archetype == Weapons::WeaponArchetype::Ranged)
        TryDrop(gameObject(),
                [&] { pickups.GenerateBulletsOnPoint(position + at.forward(), weapon->AmmoType); });
    if (weapon->WeaponNameInList != WeaponNameList::None && weapon->WeaponNameInList != WeaponNameList::Fists)
        TryDrop(gameObject(), [&] {
            pickups.GenerateWeaponOnPoint(position + at.forward() - at.right(), weapon->WeaponNameInList);
        });
}

Weapons::Weapon* BaseStatusNPC::GetWeapon() const {
    // The combat brain and the match-bot brain built on it are the brains that carry weapons.
    const Game::Enemy::BaseNPC* body = BaseNPC.Get();
    const auto* smart =
        body ? dynamic_cast<const SmartHumanoidController*>(body->CurrentController()) : nullptr;
    const SmartHumanoidWeaponController* weapons = smart ? smart->WeaponController.Get() : nullptr;
    return weapons ? weapons->CurrentWeapon() : nullptr;
}

void BaseStatusNPC::SpeedCheck() {
    const engine::Vector3 position = transform().position();
    const float period = slowUpdateProc->UpdateTime();
    const engine::Vector2 moved{position.x - lastPosition.x, position.z - lastPosition.z};
    const float speed = glm::length(moved) / period;
    lastPosition = position;
    if (checkSpeedTimer > 0.f) {
        checkSpeedTimer -= period;
        return;
    }
    if (speed > MinVelocityToFall) ReactToImpact(nullptr);
}

Character::HitEntity* BaseStatusNPC::FindCollisionDriver(const engine::Contact& /*contact*/) {
    // Vehicles carry no drivers yet, so no collision has anyone to blame.
    return nullptr;
}

}  // namespace Game::Enemy
