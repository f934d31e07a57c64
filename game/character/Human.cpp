/*
 * Gives a damageable body its weapons, pickups, swimming, footsteps and, above all, its falls onto
 * a ragdoll. A contact, too high a speed or a death leads to ReplaceOnRagdoll, which takes a
 * ragdoll, copies the model's pose onto it, hides the body and then either binds a wake-up
 * controller or sets a time for clearing. The body holds at most one current ragdoll, and
 * currentRagdollPooled says whether it goes back to the pool or is merely hidden.
 * ClearCurrentRagdoll, ForgetRagdoll and LeaveFinalRagdoll are the three ways to let go of it, and
 * each must leave the related references consistent.
 */
#include "character/Human.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraManager.h"
#include "character/AnimationController.h"
#include "character/BodyRequests.h"
#include "character/SurfaceSensor.h"
#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "npc/RagdollDrowning.h"
#include "npc/RagdollWakeUper.h"
#include "vehicles/VehicleStatus.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/Projectile.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponController.h"

namespace Game::Character {

namespace {

/// Writes true: one more holder; false: one less, never below none.
void CountHolder(bool value, int& count, bool& flag) {
    // Holders overlap: after two writes of true, one false leaves a count of 1 and the flag stays
    // set. A surplus false stops at 0, so it cannot cancel a later true.
    count = value ? count + 1 : std::max(count - 1, 0);
    flag = count > 0;
}

engine::Vector3 Horizontal(const engine::Vector3& v) {
    return {v.x, 0.f, v.z};
}

}  // namespace

// ---- Counted knock-down protections ----

void Human::SetRDCollInvul(bool value) {
    CountHolder(value, rdCollInvulCount, rdCollInvul);
}

void Human::SetRDExpInvul(bool value) {
    CountHolder(value, rdExpInvulCount, rdExpInvul);
}

// Takes one holder in each counter, so every true needs its own false; a false given to one of the
// two counters releases only that half.
void Human::SetRDFullInvul(bool value) {
    SetRDCollInvul(value);
    SetRDExpInvul(value);
}

// ---- Look-ups ----

engine::GameObject* Human::CurrentRagdoll() const {
    return currentRagdoll.Get();
}

engine::Transform* Human::GetRagdollHips() const {
    const engine::GameObject* ragdoll = currentRagdoll.Get();
    return ragdoll ? ragdoll->transform().Find("metarig/hips") : nullptr;
}

engine::Transform* Human::GetHips() {
    // Only a successful search is remembered; while the model or the bone is missing, each call
    // searches again.
    if (!hips)
        if (engine::GameObject* model = rootModel.Get())
            if (engine::Transform* found = model->transform().Find("metarig/hips")) hips = *found;
    return hips.Get();
}

engine::Transform* Human::GetMetarig() {
    if (!metarig)
        if (engine::GameObject* model = rootModel.Get())
            if (engine::Transform* found = model->transform().Find("metarig")) metarig = *found;
    return metarig.Get();
}

CharacterController::AnimationController* Human::AnimController() const {
    return animController.Get();
}

Weapons::WeaponController* Human::WeaponControllerOf() const {
    return weaponController.Get();
}

Enemy::RagdollWakeUper* Human::CurrentWakeUper() const {
    return currentWakeUper.Get();
}

bool Human::IsPlayer() const {
    return BodyRequests::IsCurrentPlayer(*this);
}

engine::Rigidbody* Human::MainRigidbody() {
    if (!mainRigidbody)
        if (auto* body = GetComponent<engine::Rigidbody>()) mainRigidbody = *body;
    return mainRigidbody.Get();
}

void Human::SetRootModel(engine::GameObject* model) {
    rootModel = model ? engine::Ref<engine::GameObject>(*model) : engine::Ref<engine::GameObject>();
    // Both cached bones belong to the previous model and would otherwise go on being returned for
    // the new one.
    metarig.Reset();
    hips.Reset();
}

// Both references are written even when the component is absent, so a reused body does not keep
// one from an earlier set-up.
void Human::InitializationWithoutHPAndAnimator() {
    auto* driver = GetComponent<CharacterController::AnimationController>();
    animController = driver ? engine::Ref<CharacterController::AnimationController>(*driver)
                            : engine::Ref<CharacterController::AnimationController>();
    auto* weapons = GetComponent<Weapons::WeaponController>();
    weaponController =
        weapons ? engine::Ref<Weapons::WeaponController>(*weapons) : engine::Ref<Weapons::WeaponController>();
}

// ---- Weapon shortcuts ----

Weapons::WeaponArchetype Human::GetWeaponType() const {
    const Weapons::WeaponController* weapons = weaponController.Get();
    const Weapons::Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
    // A body without a controller or a weapon counts as a melee fighter.
    return weapon ? weapon->Archetype : Weapons::WeaponArchetype::Melee;
}

Weapons::RangedWeaponType Human::GetRangedWeaponType() const {
    const Weapons::WeaponController* weapons = weaponController.Get();
    const auto* ranged =
        weapons ? dynamic_cast<const Weapons::RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
    return ranged ? ranged->RangedWeaponType : Weapons::RangedWeaponType::None;
}

bool Human::ChangeTypeOfWeapon(Weapons::WeaponArchetype archetype) {
    Weapons::WeaponController* weapons = weaponController.Get();
    return weapons && weapons->ActivateWeaponByType(archetype);
}

bool Human::CheckWeaponAmmoExist() const {
    const Weapons::WeaponController* weapons = weaponController.Get();
    const auto* ranged =
        weapons ? dynamic_cast<const Weapons::RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
    // Melee weapons and empty hands need no ammunition, so they answer true; only a ranged weapon
    // can answer false.
    return !ranged || ranged->AmmoCount() > 0;
}

void Human::Aim(bool aim) {
    Weapons::WeaponController* weapons = weaponController.Get();
    if (!weapons) return;
    if (aim)
        weapons->Aim();
    else
        weapons->Hold();
}

void Human::Attack() {
    if (Weapons::WeaponController* weapons = weaponController.Get()) weapons->Attack();
}

void Human::Attack(HitEntity* target) {
    if (Weapons::WeaponController* weapons = weaponController.Get()) weapons->Attack(target);
}

void Human::Attack(const engine::Vector3& direction) {
    if (Weapons::WeaponController* weapons = weaponController.Get()) weapons->Attack(direction);
}

void Human::CheckReloadOnWakeUp() {
    if (Weapons::WeaponController* weapons = weaponController.Get()) weapons->CheckReloadOnWakeUp();
}

// Builds the answer from scratch in a member and returns a reference to it, so the next call
// overwrites what the caller holds. Copy it if it must outlast that call.
const AttackState& Human::UpdateAttackState(bool attack) {
    attackState = AttackState{};
    Weapons::WeaponController* weapons = weaponController.Get();
    Weapons::Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
    auto* ranged = dynamic_cast<Weapons::RangedWeapon*>(weapon);
    if (ranged) {
        attackState.RangedWeaponType = ranged->RangedWeaponType;
        // Recharging is reported even when no attack is asked for; the other ranged states are
        // filled in only for an attack.
        if (ranged->GetRangedAttackState() == Weapons::RangedAttackState::Recharge)
            attackState.RangedAttackState = Weapons::RangedAttackState::Recharge;
    }
    if (!attack) return attackState;
    if (ranged) {
        attackState.Aim = true;
        attackState.RangedAttackState = ranged->GetRangedAttackState();
        // Aiming starts at once, but a shot is allowed only in the Shoot state, so a recharging
        // weapon stays raised without firing.
        attackState.CanAttack = attackState.RangedAttackState == Weapons::RangedAttackState::Shoot;
        return attackState;
    }
    auto* melee = dynamic_cast<Weapons::MeleeWeapon*>(weapon);
    if (!melee) return attackState;
    attackState.MeleeWeaponType = melee->MeleeType;
    // Between blows the stance is held: Aim is set while CanAttack keeps its default.
    if (melee->IsOnCooldown()) {
        attackState.MeleeAttackState = Weapons::MeleeAttackState::Idle;
        attackState.Aim = true;
        return attackState;
    }
    attackState.MeleeAttackState = melee->GetMeleeAttackState();
    // With no blow available the body neither aims nor attacks, unlike during the cooldown above.
    if (attackState.MeleeAttackState == Weapons::MeleeAttackState::None ||
        attackState.MeleeAttackState == Weapons::MeleeAttackState::Idle)
        return attackState;
    attackState.CanAttack = true;
    attackState.Aim = true;
    return attackState;
}

// ---- Life and damage ----

void Human::Initialization(bool setUpHealth) {
    HitEntity::Initialization(setUpHealth);
    if (!rootModel) {
        // The body's own animator is excluded because the model is looked for among the children.
        // There is no break, so with several child animators the last one visited becomes the root
        // model.
        const engine::Animator* own = GetComponent<engine::Animator>();
        for (engine::Animator* animator : gameObject().GetComponentsInChildren<engine::Animator>())
            if (animator != own) SetRootModel(&animator->gameObject());
    }
    InitializationWithoutHPAndAnimator();
    if (!AudioSource) {
        auto* source = GetComponent<engine::AudioSource>();
        AudioSource = source ? *source : gameObject().AddComponent<engine::AudioSource>();
    }
}

// A lighter restart than Initialization: it renews life and health and registers the enemy, but
// leaves the model, weapon and audio references as they are.
void Human::Init() {
    Health.Setup();
    Dead = false;
    DiedEvent.Clear();
    BodyRequests::RegisterEnemy(*this);
}

void Human::DeInit() {
    ClearCurrentRagdoll();
}

void Human::OnHit(DamageType damageType, HitEntity* owner, float damage, const engine::Vector3& hitPos,
                  const engine::Vector3& hitVector, float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // Damage without an attacker, such as drowning, raises no alarm. The shout comes after the
    // base class has dealt with the whole hit, a death included.
    if (owner) BodyRequests::OverallAlarm(owner, *this, transform().position(), AlarmShoutRange);
}

void Human::Drowning(float /*waterHight*/, float drowningDamageMult) {
    if (Dead) return;
    // Scaling by the frame time makes this a rate per second: with DamagePerDrow 10 and a
    // multiplier of 1, a frame of 0.02 s costs 0.2 before defence.
    OnHit(DamageType::Water, nullptr, DamagePerDrow * drowningDamageMult * engine::Time::DeltaTime(),
          engine::Vec3::Zero, engine::Vec3::Zero, 0.f);
}

void Human::OnDie() {
    // A death announced again (a ragdoll handing back a dead body) must not drop or fall twice.
    bool alreadyDead = Dead;
    HitEntity::OnDie();
    if (alreadyDead) return;
    // A body already given back (parked under the pool) drops nothing and leaves no ragdoll.
    if (const PoolManager* pool = PoolManager::TryInstance();
        pool && transform().IsChildOf(pool->transform()))
        return;
    // Pickups come first, since OnDieSpecific hands the body to the pool and they need its
    // position and current weapon.
    DropPickup();
    OnDieSpecific();
}

void Human::OnDieSpecific() {
    // A body killed while it is knocked down already has a ragdoll, which stays as the final one.
    if (!currentRagdoll) ReplaceOnRagdoll(false, IsInWater);
    PoolManager& pool = PoolManager::Instance();
    // A pooled body lets go of its ragdoll before it returns, so that clearing the body later, for
    // instance through DeInit, does not take the corpse away with it.
    if (pool.PrefabOf(&gameObject())) LeaveFinalRagdoll();
    pool.ReturnToPool(&gameObject());
}

void Human::DropPickup() {
    engine::Transform& t = transform();
    const engine::Vector3 position = t.position();
    if (const HitEntity* player = BodyRequests::CurrentPlayer();
        player && player->Health.Current < MinPlayerHealthToHealthPack)
        BodyRequests::GenerateHealthPackOnPoint(position + t.forward() + t.right());
    const Weapons::WeaponController* weapons = weaponController.Get();
    const Weapons::Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
    if (!weapon) return;
    if (weapon->Archetype == Weapons::WeaponArchetype::Ranged)
        BodyRequests::GenerateBulletsOnPoint(position + t.forward(), weapon->AmmoType);
    if (weapon->WeaponNameInList != WeaponNameList::Fists && weapon->WeaponNameInList != WeaponNameList::None)
        BodyRequests::GenerateWeaponOnPoint(position + t.forward() - t.right(), weapon->WeaponNameInList);
}

// ---- Engine hooks ----

void Human::OnCreate() {
    HitEntity::OnCreate();
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { VelocityCheck(); }, 1.f);
    lastPosition = transform().position();
    // The value -1 means not looked up yet; once a layer number is found, the search by name is
    // not repeated.
    if (chatacterLayerNumber == -1) chatacterLayerNumber = engine::LayerMask::NameToLayer("Character");
    if (bigDynamicLayerNumber == -1) bigDynamicLayerNumber = engine::LayerMask::NameToLayer("BigDynamic");
    if (const engine::GameObject* wakeUper = RagdollWakeUper.Get())
        PoolManager::Instance().InitPoolingPrefab(*wakeUper, 2);
}

void Human::OnEnable() {
    // The body may have been moved while it was inactive. A fresh start position and a new grace
    // period keep that jump from being measured as speed and knocking it down.
    checkSpeedTimer = CheckSpeedTime;
    lastPosition = transform().position();
    if (!animController)
        if (auto* driver = GetComponent<CharacterController::AnimationController>()) animController = *driver;
}

void Human::OnPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
    const CharacterController::AnimationController* driver = animController.Get();
    const SurfaceSensor* sensor = driver ? driver->SurfaceSensor.Get() : nullptr;
    IsInWater = sensor && sensor->InWater();
    // Zero stands for no clearing planned, so the time is reset to it after use.
    if (DestroyRagdollTime != 0.f && engine::Time::GameTime() >= DestroyRagdollTime) {
        ClearCurrentRagdoll();
        DestroyRagdollTime = 0.f;
    }
}

void Human::OnContactEnter(const engine::Contact& contact) {
    HumanContact(contact);
}

// ---- Knock-downs ----

void Human::VelocityCheck() {
    engine::Vector3 position = transform().position();
    float elapsed = slowUpdateProc ? slowUpdateProc->DeltaTime() : 1.f;
    if (elapsed <= 0.f) return;
    // Height is left out, so falling or climbing does not count as speed: 6 units along the ground
    // and 8 down within one second give a speed of 6.
    float speed = glm::length(Horizontal(position) - Horizontal(lastPosition)) / elapsed;
    lastPosition = position;
    // The position was renewed above even during the grace period, so the first real check covers
    // one interval only. With CheckSpeedTime 2 and calls one second apart, two calls count down
    // and the third may knock the body down.
    if (checkSpeedTimer > 0.f) {
        checkSpeedTimer -= elapsed;
        return;
    }
    if (speed > MinVelocityToFall && !rdCollInvul) ReplaceOnRagdoll(true, false);
}

void Human::HumanContact(const engine::Contact& contact) {
    // Without a wake-up template the body could not get up again, so contacts neither hurt it nor
    // knock it down.
    if (!RagdollWakeUper || IsInWater || contact.contactCount() == 0) return;
    const engine::ContactPoint& first = contact.GetContact(0);
    // Only the part of the motion along the contact normal counts: a relative speed of 10 at 60
    // degrees to the normal gives 5, so a glancing touch weighs little.
    float v = glm::dot(contact.relativeVelocity, first.normal);
    const engine::GameObject* other = contact.gameObject();
    // A projectile strikes with its own hit and blast. Knocked down by its touch, he would take
    // his body out of the world before the projectile heard of the contact, and it would never
    // go off.
    if (other && other->GetComponent<Weapons::Projectile>()) return;
    if (other && other->layer() == bigDynamicLayerNumber && !IsPlayer())
        v *= OnBigDynamicCollisionForceCounter;
    // The length test comes first because a zero vector cannot be normalised. A cosine above 0.2
    // means that the relative velocity lies within about 78 degrees of the body's forward
    // direction.
    if (glm::length(contact.relativeVelocity) > 0.f &&
        glm::dot(transform().forward(), glm::normalize(contact.relativeVelocity)) > 0.2f)
        v *= OnBackCollisionRelativeForceCouter;
    if (std::abs(v) < OnCollisionKnockingTreshold) return;
    // The driver, not the vehicle, is named as the attacker, so the alarm and any match points go
    // to whoever drove. Other contacts have no attacker.
    HitEntity* driver = nullptr;
    if (other)
        if (const auto* vehicle = other->GetComponent<Vehicle::VehicleStatus>())
            driver = vehicle->GetVehicleDriver();
    // A contact that closes backwards still hurts: the blow's size counts, never its sign.
    engine::Vector3 normal = glm::length(first.normal) > 0.f ? glm::normalize(first.normal) : first.normal;
    OnHit(DamageType::Collision, driver, std::abs(v), first.point, normal, 0.f);
    // The hit above may already have killed the body and laid its ragdoll, which is why
    // OnCollisionSpecific checks Dead before starting a fall.
    OnCollisionSpecific(contact);
}

void Human::OnCollisionSpecific(const engine::Contact& /*contact*/) {
    if (Dead || rdCollInvul) return;
    ReplaceOnRagdoll(true, false);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, bool isDrowning) {
    if (IsTransformer) {
        const Character::Transformer* transformer = Transformer.Get();
        bool inCarForm = transformer && transformer->currentForm == Character::Transformer::Form::Car;
        // A transformer is not put on a ragdoll it could rise from, and in car form it gets none
        // even at death.
        if (canWakeUp || inCarForm) return;
    }
    engine::GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, const engine::Vector3& forceVector, bool isDrowning) {
    if (IsTransformer && canWakeUp) return;
    engine::GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
    if (!ragdoll) return;
    // The hips may sit directly under the ragdoll or below its metarig, so both paths are tried
    // before the push is given up.
    engine::Transform* ragdollHips = ragdoll->transform().Find("hips");
    if (!ragdollHips) ragdollHips = ragdoll->transform().Find("metarig/hips");
    if (!ragdollHips) return;
    if (auto* body = ragdollHips->gameObject().GetComponent<engine::Rigidbody>())
        body->AddForce(forceVector, engine::ForceMode::Impulse);
}

// The other overloads end here. initRagdoll is set to null first and filled only after a ragdoll
// was found, so callers can tell from it whether the body really fell.
void Human::ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning) {
    initRagdoll = nullptr;
    // Only a final fall chooses a template by the last damage type; a fall with waking up uses
    // whatever template is already set.
    if (!canWakeUp && !IsTransformer) {
        engine::GameObject* chosen = BodyRequests::SpecificRagdoll(LastDamageType);
        specificRagdoll =
            chosen ? engine::Ref<engine::GameObject>(*chosen) : engine::Ref<engine::GameObject>();
    }
    // Has to be read before TakeRagdoll, which makes a newly taken ragdoll the current one and
    // would blur the difference.
    bool lying = currentRagdoll && currentRagdoll->activeInHierarchy();
    engine::GameObject* ragdoll = TakeRagdoll();
    if (!ragdoll) {
        engine::Log::Warning("No ragdoll for " + gameObject().name() + ": it stays on its feet");
        return;
    }
    // A ragdoll already lying stays where it fell; posing it again would pull it back to the
    // spot where the hidden body was knocked down.
    if (!lying) PoseRagdoll(*ragdoll);
    initRagdoll = ragdoll;

    // Stopped while the body is still active, so that it does not resume its old motion when it is
    // shown again.
    if (engine::Rigidbody* body = mainRigidbody.Get()) body->SetVelocity(engine::Vec3::Zero);
    gameObject().SetActive(false);
    // The animation is reset only after PoseRagdoll has copied the model's pose.
    if (auto* driver = animController.Get()) driver->Reset();

    if (isDrowning) StartDrowning(*ragdoll);
    if (IsPlayer()) FollowRagdollWithCamera(*ragdoll, canWakeUp);
    if (canWakeUp) {
        if (RagdollWakeUper) BindWakeUper(*ragdoll);
        return;
    }
    if (DestroyTime > 0.f) {
        // With game time 50 and DestroyTime 10 the ragdoll is due at 60. A DestroyTime of 0 sets
        // no time at all, and the ragdoll remains.
        DestroyRagdollTime = engine::Time::GameTime() + DestroyTime;
        // The body lies inactive now, so the pool's clock clears a pooled ragdoll on time.
        if (currentRagdollPooled) PoolManager::Instance().ReturnToPoolWithDelay(ragdoll, DestroyTime);
    }
}

engine::GameObject* Human::TakeRagdoll() {
    // One ragdoll at a time: a second fall, or a death while lying, reuses the current one instead
    // of taking another.
    if (engine::GameObject* current = currentRagdoll.Get()) return current;
    engine::GameObject* ragdoll = nullptr;
    currentRagdollPooled = false;
    if (const engine::GameObject* ragdollTemplate = specificRagdoll.Get()) {
        PoolManager& pool = PoolManager::Instance();
        ragdoll = &pool.GetFromPool(*ragdollTemplate, transform().position(), transform().rotation());
        currentRagdollPooled = true;
        // The pool may take the ragdoll back on its own clock; the event drops the body's
        // references before the object can serve someone else.
        pool.AddBeforeReturnEvent(
            ragdoll,
            PoolManager::PoolEvent(*this, [this](engine::GameObject& returned) { ForgetRagdoll(returned); }));
    } else {
        // This ragdoll does not come from the pool, so the flag stays false and clearing hides it
        // instead of returning it.
        ragdoll = BodyRequests::PlayerRagdoll();
    }
    if (ragdoll) currentRagdoll = *ragdoll;
    return ragdoll;
}

void Human::PoseRagdoll(engine::GameObject& ragdoll) {
    engine::Transform& t = transform();
    ragdoll.transform().SetPositionAndRotation(t.position(), t.rotation());
    // The cap applies to the ragdoll's start only; the hit record keeps the damage dealt.
    float damage = std::min(LastDamage, VelocityTreshold);
    // The push grows with the damage up to the cap: damage 300, a VelocityTreshold of 100 and a
    // VelocityReduction of 10 give LastHitVector times 10.
    velocityDamage = LastHitVector * (damage / VelocityReduction);
    // Bones are moved while the ragdoll is inactive, so physics does not act on a half-finished
    // pose.
    ragdoll.SetActive(false);
    posedBodies.clear();
    if (engine::GameObject* model = rootModel.Get()) CopyTransformRecurse(model->transform(), ragdoll);
    ragdoll.SetActive(true);
    // Placed beside the body and not beneath it, since the body is about to be deactivated and a
    // child would vanish along with it.
    ragdoll.transform().SetParent(t.parent());
    // Bodies exist in the physics world only while active: the velocity is given after activation.
    for (const auto& ref : posedBodies)
        if (engine::Rigidbody* body = ref.Get()) body->SetVelocity(velocityDamage);
    posedBodies.clear();
}

void Human::CopyTransformRecurse(engine::Transform& source, engine::GameObject& ragdollPart) {
    engine::Transform& part = ragdollPart.transform();
    // World positions are set from parent to child; moving a parent after its children would drag
    // them out of the copied pose.
    part.SetPositionAndRotation(source.position(), source.rotation());
    part.SetLocalScale(source.localScale());
    ragdollPart.SetLayer(LayerNumber);
    if (auto* body = ragdollPart.GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(velocityDamage);
        posedBodies.emplace_back(*body);
    }
    // The walk follows the ragdoll's own children and pairs them by name, the first match winning.
    // Model bones without a counterpart are ignored, and a ragdoll part without a source keeps its
    // local pose together with everything below it.
    for (engine::Transform* child : part.children()) {
        engine::Transform* sourceChild = nullptr;
        for (engine::Transform* candidate : source.children())
            if (candidate->gameObject().name() == child->gameObject().name()) {
                sourceChild = candidate;
                break;
            }
        if (sourceChild) CopyTransformRecurse(*sourceChild, child->gameObject());
    }
}

void Human::StartDrowning(engine::GameObject& ragdoll) {
    const CharacterController::AnimationController* driver = animController.Get();
    const SurfaceSensor* sensor = driver ? driver->SurfaceSensor.Get() : nullptr;
    engine::Transform* ragdollHips = ragdoll.transform().Find("metarig/hips");
    // Without a surface sensor the body's own height stands in for the water level.
    float height = sensor ? sensor->CurrWaterSurfaceHeight() : transform().position().y;
    auto& drowning = ragdoll.AddComponent<Enemy::RagdollDrowning>();
    drowning.Init(ragdollHips, height);
    // Remembered because the component is added at run time and has to be removed before the
    // ragdoll is used again.
    ragdollDrowning = drowning;
}

void Human::FollowRagdollWithCamera(engine::GameObject& ragdoll, bool canWakeUp) {
    auto& camera = CameraManager::Instance();
    engine::Transform* ragdollHips = ragdoll.transform().Find("metarig/hips");
    // The camera follows the hips, or the ragdoll's root when no such bone exists.
    camera.SetCameraTarget(ragdollHips ? ragdollHips : &ragdoll.transform());
    if (!canWakeUp) {
        camera.SetMode(Modes::Type::Dead, false);
        return;
    }
    if (auto* mode = camera.GetCurrentCameraMode()) mode->SetCameraConfigMode("Ragdoll");
}

void Human::BindWakeUper(engine::GameObject& ragdoll) {
    // A ragdoll that still carries a controller, even an inactive one, uses it again, so repeated
    // falls do not stack several on one ragdoll.
    Enemy::RagdollWakeUper* wakeUper = ragdoll.GetComponentInChildren<Enemy::RagdollWakeUper>(true);
    if (!wakeUper) {
        engine::Transform* ragdollHips = ragdoll.transform().Find("metarig/hips");
        engine::Transform& parent = ragdollHips ? *ragdollHips : ragdoll.transform();
        wakeUper = PoolManager::Instance().GetFromPool<Enemy::RagdollWakeUper>(
            *RagdollWakeUper.Get(), parent.position(), parent.rotation());
        if (!wakeUper) {
            engine::Log::Error("The wake-up template of " + gameObject().name() +
                               " has no wake-up controller");
            return;
        }
        wakeUper->transform().SetParent(&parent);
        wakeUper->transform().SetLocalPosition(engine::Vec3::Zero);
    }
    // Runs for reused controllers too, so each fall hands over the body's present health, defence
    // and faction.
    wakeUper->Init(gameObject(), Health.Max, Health.Current, Defence, Faction);
    currentWakeUper = *wakeUper;
}

void Human::ClearCurrentRagdoll() {
    engine::GameObject* ragdoll = currentRagdoll.Get();
    if (!ragdoll) return;
    // The controller is released only while it still belongs to this body; it may have been bound
    // to another one since.
    if (Enemy::RagdollWakeUper* wakeUper = currentWakeUper.Get();
        wakeUper && wakeUper->MainObject() == &gameObject())
        wakeUper->Release();
    currentWakeUper.Reset();
    if (engine::Component* drowning = ragdollDrowning.Get()) engine::World::Current().Destroy(*drowning);
    ragdollDrowning.Reset();
    // The references are dropped before the pool is called. Its return event then reaches
    // ForgetRagdoll, finds another current ragdoll or none, and does nothing a second time.
    bool pooled = currentRagdollPooled;
    currentRagdoll.Reset();
    currentRagdollPooled = false;
    if (pooled) {
        specificRagdoll.Reset();
        PoolManager::Instance().ReturnToPool(ragdoll);
    } else {
        ragdoll->SetActive(false);
    }
}

void Human::ForgetRagdoll(engine::GameObject& ragdoll) {
    // The event can arrive for a ragdoll this body has already cleared or left behind; its present
    // one must not be touched then.
    if (currentRagdoll.Get() != &ragdoll) return;
    currentRagdoll.Reset();
    currentRagdollPooled = false;
    currentWakeUper.Reset();
    specificRagdoll.Reset();
    // The ragdoll outlives this use in the pool, and a drowning component left on it would act on
    // the next body that gets it.
    if (engine::Component* drowning = ragdollDrowning.Get()) engine::World::Current().Destroy(*drowning);
    ragdollDrowning.Reset();
    DestroyRagdollTime = 0.f;
}

void Human::LeaveFinalRagdoll() {
    engine::GameObject* ragdoll = currentRagdoll.Get();
    // A ragdoll from outside the pool is not left behind but stays current, since no pool event
    // would ever tidy it up.
    if (!ragdoll || !currentRagdollPooled) return;
    // The drowning component goes when the pool takes the ragdoll back; the ragdoll lies on
    // (cleared after DestroyTime by the pool, never when DestroyTime is 0).
    if (engine::Component* drowning = ragdollDrowning.Get()) {
        // The event holds its own reference, not the body: the member is reset below, and the body
        // may be living another life by the time the ragdoll returns.
        engine::Ref<engine::Component> leftDrowning = *drowning;
        PoolManager::Instance().AddBeforeReturnEvent(
            ragdoll, PoolManager::PoolEvent([leftDrowning](engine::GameObject&) {
                if (engine::Component* left = leftDrowning.Get()) engine::World::Current().Destroy(*left);
            }));
    }
    currentRagdoll.Reset();
    currentRagdollPooled = false;
    ragdollDrowning.Reset();
    specificRagdoll.Reset();
    // Otherwise the old time would run on in the reused body and clear the ragdoll of its next
    // life too early.
    DestroyRagdollTime = 0.f;
}

// ---- Water and sounds ----

void Human::Swim() {
    const CharacterController::AnimationController* driver = animController.Get();
    const SurfaceSensor* sensor = driver ? driver->SurfaceSensor.Get() : nullptr;
    if (sensor) {
        engine::Vector3 position = transform().position();
        engine::Vector3 target{position.x, sensor->CurrWaterSurfaceHeight() + SwimOffset, position.z};
        // Closes a share of the gap each frame: SwimLerpMult 5 and a frame of 0.02 s move the body
        // a tenth of the way. The clamp keeps a long frame, 0.3 s giving 1.5, from carrying it
        // past the target. Only the height differs between position and target.
        float blend = std::clamp(SwimLerpMult * engine::Time::DeltaTime(), 0.f, 1.f);
        transform().SetPosition(position + (target - position) * blend);
    }
    Weapons::WeaponController* weapons = weaponController.Get();
    if (!weapons) return;
    const Weapons::Weapon* fists = weapons->Fists();
    // Swimming is done bare-handed; the comparison avoids activating the fists again on every
    // call.
    if (fists && weapons->CurrentWeapon() != fists) weapons->ActivateFists();
}

void Human::Footsteps() {
    const CharacterController::AnimationController* driver = animController.Get();
    const SurfaceSensor* sensor = driver ? driver->SurfaceSensor.Get() : nullptr;
    engine::AudioSource* source = AudioSource.Get();
    if (!sensor || !source || footsteps.empty()) return;
    if (!sensor->AboveGround() && !sensor->InWater()) return;
    // The stronger of the two inputs sets the pace. Full input gives 2, so a clip of 0.5 s is
    // counted down in 0.25 s and steps follow each other twice as fast as the clip is long.
    float amount = 2.f * std::max(std::abs(driver->GetForwardAmount()), std::abs(driver->GetStrafeAmount()));
    if (amount <= 0.6f) amount /= lowInputMultiplier;
    if (amount <= 0.1f) return;
    // A silent source starts the current clip and the countdown; later steps are timed from that
    // clip's length.
    if (!source->isPlaying()) {
        footstepIndex %= int(footsteps.size());
        source->clip = footsteps[std::size_t(footstepIndex)];
        timeToClipEnd = source->clip ? source->clip->length() : 0.f;
        source->Play();
        return;
    }
    timeToClipEnd -= amount * engine::Time::DeltaTime();
    if (timeToClipEnd > 0.f) return;
    // The index wraps at the end of the list: with three clips, 2 is followed by 0. Splashes
    // advance at the same time, so both series move on whichever is heard.
    footstepIndex = (footstepIndex + 1) % int(footsteps.size());
    SplashIndex = SwimSplashes.empty() ? 0 : (SplashIndex + 1) % int(SwimSplashes.size());
    timeToClipEnd = source->clip ? source->clip->length() : 0.f;
    bool splash = sensor->InWater() && !SwimSplashes.empty();
    const auto& clip =
        splash ? SwimSplashes[std::size_t(SplashIndex)] : footsteps[std::size_t(footstepIndex)];
    // An in-game sound: at the effects volume, held by the pause.
    ::SoundManager::PlaySoundAtPosition(clip, transform().position(), ::SoundManager::SoundType::GameSound);
}

}  // namespace Game::Character
