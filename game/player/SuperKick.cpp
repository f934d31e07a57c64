#include "player/SuperKick.h"

#include "character/AnimationController.h"
#include "core/PointSoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "input/Controls.h"
#include "npc/BaseNPC.h"
#include "npc/BodyPartDamageReciever.h"
#include "npc/HumanoidStatusNPC.h"
#include "npc/RagdollDamageReciever.h"
#include "npc/RagdollStatus.h"
#include "npc/RagdollWakeUper.h"
#include "npc/SmartHumanoidController.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "world/PseudoDynamicObject.h"

namespace Game::Character {

using CharacterController::AnimationController;

namespace {

/// The person a kicked collider belongs to: a body part that passes its hits on to an NPC, or a
/// collider of an NPC's own body (the capsule on its model).
Enemy::HumanoidStatusNPC* KickedNpc(engine::GameObject& target) {
    if (auto* part = target.GetComponent<Enemy::BodyPartDamageReciever>())
        return dynamic_cast<Enemy::HumanoidStatusNPC*>(part->RerouteEntity.Get());
    return target.GetComponentInParent<Enemy::HumanoidStatusNPC>();
}

}  // namespace

void SuperKick::OnCreate() {
    ExposeMethod("Kick", [this] { Kick(); });
}

void SuperKick::OnStart() {
    animationController = GetComponentInParent<AnimationController>();
    CurrentPlayer();
}

void SuperKick::OnDisable() {
    ShowButton(false);
    // A hero knocked down (his body hidden) or a kick taken away mid-kick never gets to the blow;
    // the kick state would stay on and keep him out of every vehicle.
    if (IsInvoking("Kick")) {
        CancelInvoke("Kick");
        isInKickState = false;
    }
}

Player* SuperKick::CurrentPlayer() {
    if (!player) {
        auto* registry = GlobalComponent::PlayerManager::TryInstance();
        player = registry && registry->Player ? registry->Player.Get() : GetComponentInParent<Player>();
    }
    return player.Get();
}

engine::Transform& SuperKick::Kicker() const {
    if (AnimationController* driver = animationController.Get()) return driver->transform();
    return transform();
}

bool SuperKick::IsTargetCandidate(const engine::Collider& other) const {
    if (other.isTrigger()) return false;
    const engine::GameObject& go = other.gameObject();
    if ((TargetLayerMask & (1 << go.layer())) == 0) return false;
    // The trigger rides on the hero, so his own body and ragdoll-free parts sit in it.
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (t == &Kicker()) return false;
    // The physics reports a pair for a step after a body was moved away.
    return glm::distance(go.transform().position(), Kicker().position()) <= MaxKickDistance;
}

void SuperKick::OnTriggerEnter(engine::Collider& other) {
    OnTriggerStay(other);
}

void SuperKick::OnTriggerStay(engine::Collider& other) {
    // Trigger callbacks reach a kick switched off by its ability item too.
    if (!enabled() || lastTarget || !IsTargetCandidate(other)) return;
    lastTarget = other.gameObject();
    hitPosition = other.transform().position();
    isAbleToKick = true;
}

void SuperKick::OnTriggerExit(engine::Collider& other) {
    if (lastTarget.Get() != &other.gameObject()) return;
    // Dropped, not only refused: a held target would keep every other body from being picked
    // while it lingers within reach beside the trigger.
    DropTarget();
    isInKickState = false;
}

void SuperKick::DropTarget() {
    lastTarget.Reset();
    isAbleToKick = false;
    isEnoughClose = false;
}

void SuperKick::OnPhysicsStep() {
    AnimationController* driver = animationController.Get();
    Player* hero = CurrentPlayer();
    isGrounded = driver && driver->AnimOnGround && !(hero && hero->IsSwiming);
    engine::GameObject* target = lastTarget.Get();
    // A body switched off (a knocked-down NPC hides while its ragdoll lies) leaves the world
    // without an exit callback.
    if (target && !target->activeInHierarchy()) target = nullptr, DropTarget();
    if (target) {
        distance = glm::distance(target->transform().position(), Kicker().position());
        isEnoughClose = distance <= MaxKickDistance;
        if (!isEnoughClose) DropTarget();
    }
    kickTimer -= engine::Time::DeltaTime();
}

bool SuperKick::CanKick() const {
    const Player* hero = player.Get();
    return isAbleToKick && isEnoughClose && isGrounded && isEnoughStamina && hero && !hero->MoveToCar &&
           hero->isActiveAndEnabled() && kickTimer < 0.f;
}

void SuperKick::ShowButton(bool show) {
    engine::GameObject* button = SuperKickButton.Get();
    if (button && button->activeSelf() != show) button->SetActive(show);
}

void SuperKick::OnFrame() {
    Player* hero = CurrentPlayer();
    const bool canKick = CanKick();
    ShowButton(canKick);
    if (canKick && UI::Controls::GetButtonDown(SuperKickAxisName)) StartKick(*hero);
    if (hero) isEnoughStamina = hero->stats.stamina.Current >= float(staminaForKick);
}

void SuperKick::StartKick(Player& hero) {
    kickTimer = KickCooldown;
    isInKickState = true;
    if (AnimationController* driver = animationController.Get())
        if (engine::Animator* animator = driver->MainAnimator.Get()) animator->SetTrigger("DoAbility");
    Invoke("Kick", TimeOffsetForAnimation);
    hero.stats.stamina.Change(-float(staminaForKick));
}

void SuperKick::Kick() {
    engine::GameObject* target = lastTarget.Get();
    if (!target) {
        isInKickState = false;
        return;
    }
    hitPosition = target->transform().position();
    if (auto* entity = target->GetComponent<HitEntity>(); entity && entity->DeadByDamage(kickDamage))
        entity->KilledByAbillity = WeaponNameList::SuperKick;
    if (KickHuman(*target) || KickNpc(*target) || KickRagdollPart(*target) || KickBody(*target) ||
        KickVehicle(*target) || KickProp(*target))
        return;
    isInKickState = false;
}

bool SuperKick::KickHuman(engine::GameObject& target) {
    auto* human = target.GetComponent<Human>();
    if (!human) return false;
    currentMultipler = multipliers.human;
    const bool kills = human->DeadByDamage(kickDamage);
    engine::GameObject* ragdoll = nullptr;
    human->ReplaceOnRagdoll(!kills, ragdoll, false);
    human->OnHit(DamageType::MeleeHit, CurrentPlayer(), kickDamage, hitPosition, Kicker().forward(), 0.f);
    // The get-up controller took the health before the blow; without the update the body would
    // get up with the kick's damage undone.
    if (auto* wakeUper = human->CurrentWakeUper(); wakeUper && !human->IsDead())
        wakeUper->Init(human->gameObject(), human->Health.Max, human->Health.Current, human->Defence,
                       human->Faction);
    engine::Transform* hips = human->GetRagdollHips();
    engine::Rigidbody* body = hips ? hips->gameObject().GetComponent<engine::Rigidbody>() : nullptr;
    if (!body && ragdoll) body = ragdoll->GetComponentInChildren<engine::Rigidbody>();
    if (body) Push(*body, currentMultipler);
    isInKickState = false;
    PlaySound("KickHumen");
    return true;
}

bool SuperKick::KickNpc(engine::GameObject& target) {
    Enemy::HumanoidStatusNPC* npc = KickedNpc(target);
    if (!npc || npc->IsDead()) return false;
    Player* hero = CurrentPlayer();
    if (Enemy::BaseNPC* body = npc->BaseNPC.Get()) TurnOnKicker(*body, hero);
    // Judged by what the blow takes after the NPC's defence: judged by the bare damage, a body
    // it leaves alive would fall as a dead one that never gets up.
    const bool kills = npc->DamageAfterDefence(DamageType::MeleeHit, kickDamage, 0.f) >= npc->Health.Current;
    if (kills) npc->KilledByAbillity = WeaponNameList::Ability;
    currentMultipler = multipliers.human;
    if (npc->Ragdollable && npc->ReplaceOnRagdollObject(!kills))
        if (engine::Transform* hips = npc->GetRagdollHips())
            if (auto* hipsBody = hips->gameObject().GetComponent<engine::Rigidbody>())
                Push(*hipsBody, currentMultipler);
    npc->OnHit(DamageType::MeleeHit, hero, kickDamage, hitPosition, Kicker().forward(), 0.f);
    // The get-up controller took the health before the blow; without this the body would get up
    // with the kick's damage undone.
    if (Enemy::RagdollWakeUper* wakeUper = npc->CurrentWakeUper(); wakeUper && !npc->IsDead())
        if (Enemy::RagdollStatus* lying = wakeUper->Status()) lying->Health.Set(npc->Health.Current);
    PlaySound("KickHumen");
    isInKickState = false;
    return true;
}

void SuperKick::TurnOnKicker(Enemy::BaseNPC& body, HitEntity* hero) {
    // A body already fighting (a match bot's brain is a fighting brain) keeps its brain: the
    // combat brain in its place would end the bot's part in the match.
    auto* fighting = dynamic_cast<Enemy::SmartHumanoidController*>(body.CurrentController());
    if (!fighting) {
        Enemy::BaseControllerNPC* controller = nullptr;
        body.ChangeController(Enemy::NPCControllerType::Smart, controller);
        fighting = dynamic_cast<Enemy::SmartHumanoidController*>(controller);
    }
    if (!fighting) return;
    if (hero) fighting->AddPersonalTarget(hero);
    if (fighting->IsInited && !fighting->ChangeOnDummy()) fighting->InitBackToDummyLogic();
}

bool SuperKick::KickRagdollPart(engine::GameObject& target) {
    auto* part = target.GetComponent<Enemy::RagdollDamageReciever>();
    if (!part || !target.GetComponent<engine::Rigidbody>()) return false;
    // A body getting up lies down again; the blow itself throws the ragdoll through the part.
    if (Enemy::RagdollStatus* status = part->RdStatus.Get())
        if (Enemy::RagdollWakeUper* wakeUper = status->WakeUper();
            wakeUper && wakeUper->CurrentState != Enemy::RagdollState::Ragdolled)
            wakeUper->SetRagdollWakeUpStatus(false);
    part->OnHit(DamageType::MeleeHit, CurrentPlayer(), RagdollPartDamage, hitPosition, Kicker().forward(),
                0.f);
    PlaySound("KickHumen");
    isInKickState = false;
    return true;
}

bool SuperKick::KickBody(engine::GameObject& target) {
    auto* own = target.GetComponent<engine::Rigidbody>();
    if (!own) return false;
    engine::Rigidbody* body = own;
    // A loose ragdoll's part: the hips carry its get-up controller, and the whole ragdoll flies
    // from them. The kick ends the get-up: the body it stands for stays down.
    for (engine::Transform* t = &target.transform(); t; t = t->parent()) {
        auto* candidate = t->gameObject().GetComponent<engine::Rigidbody>();
        if (!candidate || t->gameObject().name() != "hips") continue;
        body = candidate;
        if (auto* wakeUper = t->gameObject().GetComponentInChildren<Enemy::RagdollWakeUper>())
            wakeUper->DeInitRagdoll(true, true);
        break;
    }
    PlaySound(body == own && own->gameObject().name() != "hips" ? "KickObj" : "KickHumen");
    currentMultipler = multipliers.ragdoll;
    Push(*body, currentMultipler);
    return true;
}

bool SuperKick::KickVehicle(engine::GameObject& target) {
    engine::Transform* parent = target.transform().parent();
    auto* body = parent ? parent->gameObject().GetComponentInParent<engine::Rigidbody>() : nullptr;
    if (!body) return false;
    // Cars and motorcycles take their own multipliers once they exist as kinds of vehicle.
    currentMultipler = multipliers.none;
    PlaySound("KickCar");
    Push(*body, currentMultipler);
    return true;
}

bool SuperKick::KickProp(engine::GameObject& target) {
    auto* prop = target.GetComponent<PseudoDynamicObject>();
    if (!prop) return false;
    prop->ReplaceOnDynamic(engine::Vector3(0.f), Kicker().forward());
    PlaySound("KickObj");
    currentMultipler = multipliers.PDO;
    if (auto* body = target.GetComponent<engine::Rigidbody>())
        Push(*body, currentMultipler);
    else
        isInKickState = false;
    return true;
}

void SuperKick::Push(engine::Rigidbody& r, float multiplier) {
    const engine::Transform& kicker = Kicker();
    const float mass = IgnoreMass ? r.mass() : 1.f;
    const engine::Vector3 force =
        (kicker.forward() * HorizontalPushForce + kicker.up() * VerticalPushForce) * mass * multiplier;
    // Through the body's centre: pushed at the kicker's own position the lever arm would spin a
    // crate at a hundred turns a second, and one resting on the street would flip back at him.
    r.AddForce(force);
    r.AddTorque(-kicker.up());
    isInKickState = false;
}

void SuperKick::PlaySound(const char* name) const {
    if (auto* sounds = PointSoundManager::TryInstance()) sounds->PlaySoundAtPoint(Kicker().position(), name);
}

}  // namespace Game::Character
