/*
 * Gives a whole ragdoll one health and lets its bones take the hits for it. Init binds a receiver
 * to each sourced bone; a receiver passes its hit to OnHit, which applies it to the shared health,
 * copies the result back to the bones and informs the wake-up controller. Death and drowning go on
 * through that controller to the body the ragdoll stands for. Meanwhile the WakeUpCheck routine
 * watches the bones' speed to find the moment to get up. DeInit undoes the binding and can be
 * followed by another Init.
 */
#include "npc/RagdollStatus.h"

#include <algorithm>
#include <string_view>

#include "character/CharacterWaterSensor.h"
#include "core/PoolManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Time.h"
#include "npc/EntityManager.h"
#include "npc/RagdollDamageReciever.h"
#include "npc/RagdollWakeUper.h"

namespace Game::Enemy {
namespace {

// The name must match exactly. Bodies with other names get no receiver, yet they stay in the list
// of rigid bodies and so still take part in ApplyForce.
bool IsSourcedBone(std::string_view name) {
    return std::ranges::find(RagdollStatus::SourcedBonesNames, name) !=
           std::end(RagdollStatus::SourcedBonesNames);
}

}  // namespace

void RagdollStatus::Init(float maxHp, float currentHp, const Character::Defence& newDefence,
                         engine::GameObject& rootObject, Character::Faction newFaction) {
    // Bound again while still lying (a second knock-down): the old bones let go first.
    if (!damageRecievers.empty() || mainRootObject) DeInit();
    mainRootObject = rootObject;
    Character::Extras::EntityManager::Instance().RegisterLivingRagdoll(*this);
    if (auto* controller = GetComponent<RagdollWakeUper>()) wakeUper = *controller;
    Health.Setup(currentHp, maxHp);
    Defence.Set(newDefence);
    Dead = false;
    Faction = newFaction;
    const RagdollWakeUper* controller = wakeUper.Get();
    // The controller must know its body by now, because IsPlayer reads it; RagdollWakeUper::Init
    // sets it before calling here. A player gets up with bones still moving at 0.3, an NPC only at
    // 0.1 or less.
    canNotWakeUpSpeed = controller && controller->IsPlayer() ? CanNotWakeUpSpeedPlayer : CanNotWakeUpSpeedNpc;
    rigidbodies.clear();
    for (engine::Rigidbody* body : rootObject.GetComponentsInChildren<engine::Rigidbody>(true))
        rigidbodies.emplace_back(*body);
    if (!WaterSensor)
        if (auto* sensor = GetComponentInChildren<Character::CharacterWaterSensor>(true))
            WaterSensor = *sensor;
    if (Character::CharacterWaterSensor* sensor = WaterSensor.Get()) sensor->Init(this);
    // Comes after health and faction are set, since AddReciever copies both to the bone.
    for (const auto& ref : rigidbodies)
        if (engine::Rigidbody* body = ref.Get(); body && IsSourcedBone(body->gameObject().name()))
            AddReciever(*body, rootObject);
}

void RagdollStatus::AddReciever(engine::Rigidbody& bone, engine::GameObject& rootObject) {
    engine::GameObject& go = bone.gameObject();
    auto* reciever = go.GetComponent<RagdollDamageReciever>();
    // A receiver left on the bone by an earlier DeInit is used again, so a bone does not collect
    // several of them.
    if (!reciever) reciever = &go.AddComponent<RagdollDamageReciever>();
    reciever->RdStatus = *this;
    reciever->Arm();
    reciever->Faction = Faction;
    reciever->SetNPCShootVectorOffset(engine::Vec3::Zero);
    reciever->rootParent = rootObject;
    reciever->Health.Setup(Health.Current, Health.Max);
    reciever->Dead = false;
    // A hit of 10 on the head reaches OnHit as 50, on another bone as 10.
    reciever->DamageMultiplier = go.name() == HeadName ? HeadDamageMultiplier : DefaultDamageMultiplier;
    if (const engine::GameObject* source = BoneSource.Get())
        if (auto* pool = PoolManager::TryInstance()) {
            engine::GameObject& sensor =
                pool->GetFromPool(*source, bone.transform().position(), bone.transform().rotation());
            sensor.transform().SetParent(&bone.transform());
            sensor.transform().SetLocalPosition(engine::Vec3::Zero);
            sensor.transform().SetLocalRotation(engine::Identity());
            reciever->RecieverSensor = sensor;
        }
    damageRecievers.emplace_back(*reciever);
}

void RagdollStatus::DeInit() {
    StopAllRoutines();
    wakeUpCheck = {};
    // The receivers stay on their bones, unbound: a ragdoll set up again within the same frame
    // (a kick that knocks a lying body on) would otherwise bind receivers about to be destroyed.
    for (const auto& ref : damageRecievers)
        if (RagdollDamageReciever* reciever = ref.Get()) reciever->DeInit();
    damageRecievers.clear();
    rigidbodies.clear();
    mainRootObject.Reset();
    // Pairs with the registration in Init.
    Character::Extras::EntityManager::Instance().UnregisterRagdoll(*this);
}

void RagdollStatus::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                          const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                          float defenceReduction) {
    RagdollWakeUper* controller = wakeUper.Get();
    if (Character::HitEntity* main = controller ? controller->OriginHitEntity() : nullptr)
        main->KilledByAbillity = KilledByAbillity;
    // A fatal hit on an NPC may already have handed the ragdoll back in here. ShareHealth then
    // finds no receivers, and OnHealthChange returns because the controller has forgotten its
    // body.
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    ShareHealth();
    if (controller) controller->OnHealthChange(damage);
}

void RagdollStatus::ShareHealth() {
    for (const auto& ref : damageRecievers)
        if (RagdollDamageReciever* reciever = ref.Get()) reciever->Health.Setup(Health.Current, Health.Max);
}

void RagdollStatus::OnDie() {
    Dead = true;
    RagdollWakeUper* controller = wakeUper.Get();
    Character::HitEntity* main = controller ? controller->OriginHitEntity() : nullptr;
    if (main) {
        main->KilledByAbillity = KilledByAbillity;
        main->Die(LastHitOwner.Get());
    }
    // A player's ragdoll stays bound after his death; only an NPC's is handed back here.
    if (controller && !controller->IsPlayer()) controller->DeInitRagdoll(true, true);
}

void RagdollStatus::Drowning(float waterDepth, float /*drowningDamageCounter*/) {
    // The controller goes first: the death below makes it forget an NPC's body, and its Drowning
    // does nothing without one.
    if (RagdollWakeUper* controller = wakeUper.Get()) controller->Drowning(waterDepth);
    if (Dead) return;
    // Stopped first: the hand-back of the death sends the bones to their pool.
    for (const auto& ref : rigidbodies)
        if (engine::Rigidbody* body = ref.Get()) body->SetVelocity(engine::Vec3::Zero);
    OnDie();
}

void RagdollStatus::ApplyForce(engine::Rigidbody& appliedBodyPart, const engine::Vector3& force) {
    // The change of velocity ignores mass. Receivers send at most 15 / 5 = 3, so the struck bone
    // gains up to 4.5 and the others 3.
    for (const auto& ref : rigidbodies)
        if (engine::Rigidbody* body = ref.Get())
            body->AddForce(force * (body == &appliedBodyPart ? ToSpecificBodyForceCounter : 1.f),
                           engine::ForceMode::VelocityChange);
}

void RagdollStatus::CheckWakeUpAbility() {
    if (!gameObject().activeInHierarchy()) return;
    // Two check loops must not run side by side, so a restart also begins the first wait anew.
    if (wakeUpCheck) StopRoutine(wakeUpCheck);
    wakeUpCheck = StartRoutine(WakeUpCheck());
}

bool RagdollStatus::AllBonesStill() const {
    // A ragdoll without receivers counts as still, and so does a bone moving at exactly the limit.
    for (const auto& ref : damageRecievers)
        if (const RagdollDamageReciever* reciever = ref.Get();
            reciever && reciever->Magnitude() > canNotWakeUpSpeed)
            return false;
    return true;
}

engine::Routine RagdollStatus::WakeUpCheck() {
    co_await engine::Wait(BeginCheckWakeUpAbilityTime);
    while (true) {
        RagdollWakeUper* controller = wakeUper.Get();
        if (!controller || !controller->MainObject()) break;
        if (AllBonesStill()) {
            // Cleared before the call, which may hand the ragdoll back at once and run DeInit. If
            // the body is dead the controller ignores the call, and the checks end here all the
            // same.
            wakeUpCheck = {};
            controller->SetRagdollWakeUpStatus(true);
            co_return;
        }
        controller->TryWakeup();
        // TryWakeup may have forced the ragdoll up or handed it back, and then there is nothing
        // left to watch.
        if (controller->CurrentState != RagdollState::Ragdolled) break;
        co_await engine::Wait(CheckWakeUpAbilityPeriod);
    }
    wakeUpCheck = {};
}

RagdollWakeUper* RagdollStatus::WakeUper() const {
    return wakeUper.Get();
}

}  // namespace Game::Enemy
