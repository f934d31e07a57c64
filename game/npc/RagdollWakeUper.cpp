#include "npc/RagdollWakeUper.h"

#include <cmath>

#include "camera/CameraManager.h"
#include "character/AnimationController.h"
#include "character/Human.h"
#include "core/PoolManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "npc/RagdollStatus.h"
#include "player/Player.h"
#include "player/PlayerManager.h"

namespace Game::Enemy {

void RagdollWakeUper::Init(engine::GameObject& rootObject, float newMaxHp, float newCurrentHp,
                           const Character::Defence& newDefence, Character::Faction newFaction) {
    mainObject = rootObject;
    Character::HitEntity* entity = rootObject.GetComponent<Character::HitEntity>();
    mainHitEntity = entity ? engine::Ref<Character::HitEntity>(*entity) : engine::Ref<Character::HitEntity>();
    Character::Human* human = rootObject.GetComponent<Character::Human>();
    mainHuman = human ? engine::Ref<Character::Human>(*human) : engine::Ref<Character::Human>();
    maxHp = newMaxHp;
    currentHp = newCurrentHp;
    defence.Set(newDefence);
    faction = newFaction;
    stillTime = 0.f;
    CurrentState = RagdollState::Ragdolled;
}

bool RagdollWakeUper::IsPlayer() const {
    auto* registry = GlobalComponent::PlayerManager::TryInstance();
    const Character::HitEntity* human = mainHuman.Get();
    return registry && human && registry->Player.Get() == human;
}

engine::Transform& RagdollWakeUper::Hips() const {
    engine::Transform* parent = transform().parent();
    return parent ? *parent : transform();
}

void RagdollWakeUper::OnPhysicsStep() {
    if (CurrentState != RagdollState::Ragdolled || !mainObject) return;
    if (const Character::HitEntity* entity = mainHitEntity.Get(); entity && entity->IsDead()) return;
    const engine::Rigidbody* hips = Hips().gameObject().GetComponent<engine::Rigidbody>();
    float speed = hips ? glm::length(hips->velocity()) : 0.f;
    float stillSpeed = IsPlayer() ? 0.3f : 0.1f;
    stillTime = speed <= stillSpeed ? stillTime + engine::Time::DeltaTime() : 0.f;
    if (stillTime >= 1.f) DeInitRagdoll(false, false);
}

void RagdollWakeUper::SetRagdollWakeUpStatus(bool wakeUp) {
    if (!mainObject) return;
    if (wakeUp) {
        DeInitRagdoll(false, false);
        return;
    }
    stillTime = 0.f;
    CurrentState = RagdollState::Ragdolled;
}

engine::Vector3 RagdollWakeUper::GroundUnder(const engine::Vector3& point) const {
    const Character::Human* human = mainHuman.Get();
    const engine::GameObject* ragdoll = human ? human->CurrentRagdoll() : nullptr;
    const engine::Transform& ragdollRoot = ragdoll ? ragdoll->transform() : Hips();
    engine::Vector3 from = point + engine::Vec3::Up * 0.2f;
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
             from, engine::Vec3::Down, 1000.f, RayLayerMask, engine::QueryTriggerInteraction::Ignore)) {
        if (hit.collider->transform().IsChildOf(ragdollRoot)) continue;
        return hit.point;
    }
    return point;
}

void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent) {
    engine::GameObject* body = mainObject.Get();
    if (!body) return;
    Character::HitEntity* entity = mainHitEntity.Get();
    Character::Human* human = mainHuman.Get();
    engine::Vector3 hips = Hips().position();
    body->transform().SetPosition(mainObjectDead ? hips : GroundUnder(hips));
    if (mainObjectDead) {
        Forget();
        if (callOnDieEvent && entity) entity->OnDieEventCaller();
        PoolManager::Instance().ReturnToPool(&gameObject());
        return;
    }
    // The controller leaves before the ragdoll is cleared, so it is never parked along with it.
    Forget();
    PoolManager::Instance().ReturnToPool(&gameObject());
    WakeUpBody(*body, entity, human);
}

void RagdollWakeUper::WakeUpBody(engine::GameObject& body, Character::HitEntity* entity,
                                 Character::Human* human) {
    bool player = false;
    if (auto* registry = GlobalComponent::PlayerManager::TryInstance(); registry && human)
        player = registry->Player.Get() == human;
    if (entity) entity->Health.Setup(currentHp, maxHp);
    if (human) human->ClearCurrentRagdoll();
    body.SetActive(true);
    if (!human) return;
    human->CheckReloadOnWakeUp();
    if (!player) return;
    auto& camera = Character::CameraManager::Instance();
    camera.SetCameraTarget(&body.transform());
    camera.ResetCameraMode();
    if (auto* mode = camera.GetCurrentCameraMode()) mode->SetCameraConfigMode("Default");
    if (auto* driver = human->AnimController()) driver->ResetCollisionNormal();
}

void RagdollWakeUper::Release() {
    if (!mainObject) return;
    Forget();
    if (auto* pool = PoolManager::TryInstance()) pool->ReturnToPool(&gameObject());
}

void RagdollWakeUper::Forget() {
    mainObject.Reset();
    mainHitEntity.Reset();
    mainHuman.Reset();
    stillTime = 0.f;
    CurrentState = RagdollState::Animated;
}

void RagdollWakeUper::OnCreate() {}
void RagdollWakeUper::OnLateFrame() {}
void RagdollWakeUper::OnHealthChange(float /*amount*/) {}
void RagdollWakeUper::TryWakeup() {}
void RagdollWakeUper::Drowning(float /*waterDepth*/) {}
void RagdollWakeUper::SetupRagdollMark(engine::GameObject& /*objectForAttaching*/,
                                       engine::GameObject& /*poolTrigger*/) {}
void RagdollWakeUper::ReplaceOnNpcWithDelay(float /*time*/) {}

void RagdollWakeUper::DeInit() {
    Forget();
}

RagdollStatus* RagdollWakeUper::Status() const {
    return rdStatus.Get();
}

}  // namespace Game::Enemy
