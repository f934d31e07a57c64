/*
 * Swaps a standing body for a pooled ragdoll and arranges what becomes of it. The bool forms go
 * through ReplaceOnRagdollObject, which calls the float form to take, pose and launch the ragdoll
 * and hide the body, then adds drowning and either a mark with a timed return or a wake-up
 * controller. currentRagdoll and currentWakeUper record the swap: while the first is set a further
 * swap is refused, and a handler run before the ragdoll returns to its pool clears both.
 */
#include <algorithm>
#include <stdexcept>

#include "core/PoolManager.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "npc/BaseNPC.h"
#include "npc/HumanoidStatusNPC.h"
#include "npc/RagdollDrowning.h"
#include "npc/RagdollWakeUper.h"
#include "player/PlayerDieManager.h"

namespace Game::Enemy {
namespace {

engine::Transform* RagdollHips(const engine::GameObject& ragdoll) {
    return ragdoll.transform().Find(HumanoidStatusNPC::HipsPath);
}

}  // namespace

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp) {
    ReplaceOnRagdollObject(canWakeUp);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, const engine::Vector3& forceVector) {
    engine::GameObject* ragdoll = ReplaceOnRagdollObject(canWakeUp);
    engine::Transform* hips = ragdoll ? RagdollHips(*ragdoll) : nullptr;
    // Without hips, or without a rigid body on them, only the push is dropped; the replacement
    // itself stands.
    if (!hips) return;
    if (auto* body = hips->gameObject().GetComponent<engine::Rigidbody>())
        body->AddForce(forceVector, engine::ForceMode::Impulse);
}

engine::GameObject* HumanoidStatusNPC::ReplaceOnRagdollObject(bool canWakeUp) {
    // The health form picks the template the same way: a death's own ragdoll at no health.
    engine::GameObject* ragdoll = ReplaceOnRagdoll(canWakeUp ? 1.f : 0.f);
    if (!ragdoll) return nullptr;
    engine::Transform* hips = RagdollHips(*ragdoll);
    PoolManager& pool = PoolManager::Instance();

    if (IsInWater && hips) {
        auto& drowning = ragdoll->AddComponent<RagdollDrowning>();
        drowning.Init(hips, LastWaterHeight);
        engine::Ref<RagdollDrowning> added = drowning;
        // The drowning component is added for this one use, so it is removed before the ragdoll
        // goes back, or the next user of the pooled object would inherit it. The weak reference
        // covers a component that is already gone by then.
        pool.AddBeforeReturnEvent(ragdoll, PoolManager::PoolEvent([added](engine::GameObject&) {
                                      if (RagdollDrowning* left = added.Get())
                                          engine::World::Current().Destroy(*left);
                                  }));
    }
    if (!canWakeUp) {
        Enemy::RagdollWakeUper::SetupRagdollMark(hips ? hips->gameObject() : *ragdoll, *ragdoll);
        if (RagdollDestroyTime > 0.f) pool.ReturnToPoolWithDelay(ragdoll, RagdollDestroyTime);
        return ragdoll;
    }
    const engine::GameObject* wakeUpTemplate = RagdollWakeUper.Get();
    if (!wakeUpTemplate) return ragdoll;
    // The search includes inactive children, so a wake-up controller still attached to a pooled
    // ragdoll is used again instead of a second one being added.
    Enemy::RagdollWakeUper* wakeUper = ragdoll->GetComponentInChildren<Enemy::RagdollWakeUper>(true);
    if (!wakeUper) {
        engine::Transform& parent = hips ? *hips : ragdoll->transform();
        wakeUper =
            pool.GetFromPool<Enemy::RagdollWakeUper>(*wakeUpTemplate, parent.position(), parent.rotation());
        // Parented to the hips with no offset, the controller moves with the lying body rather
        // than staying where it fell.
        wakeUper->transform().SetParent(&parent);
        wakeUper->transform().SetLocalPosition(engine::Vec3::Zero);
        wakeUper->transform().SetLocalRotation(engine::Identity());
    }
    currentWakeUper = *wakeUper;
    wakeUper->Init(gameObject(), Health.Max, Health.Current, Defence, Faction);
    return ragdoll;
}

engine::GameObject* HumanoidStatusNPC::ReplaceOnRagdoll(float health) {
    const engine::GameObject* ragdollTemplate = Ragdoll.Get();
    // A set currentRagdoll means the body already lies, so a second knock-down takes nothing more
    // from the pool; callers must accept null.
    if (!ragdollTemplate || currentRagdoll) return nullptr;
    // Only a death, asked for with health 0, may swap the template for one specific to the last
    // damage type. Transformers, and damage types without such a ragdoll, keep their own.
    if (health <= 0.f && !IsTransformer)
        if (const auto* deaths = GlobalComponent::PlayerDieManager::TryInstance())
            if (const engine::GameObject* specific = deaths->GetSpecificRagdoll(LastDamageType))
                ragdollTemplate = specific;

    engine::Transform& own = transform();
    engine::GameObject* ragdoll = nullptr;
    PoolManager& pool = PoolManager::Instance();
    try {
        ragdoll = &pool.GetFromPool(*ragdollTemplate, own.position(), own.rotation());
    } catch (const std::exception&) {
        ragdoll = nullptr;
    }
    // Thrown before any member has changed and while the body is still active, so a caller that
    // catches this still has a standing body.
    if (!ragdoll)
        throw std::runtime_error("Current ragdoll for object " + gameObject().name() + " not inited!");
    currentRagdoll = *ragdoll;
    pool.AddBeforeReturnEvent(ragdoll, PoolManager::PoolEvent(*this, [this](engine::GameObject& returned) {
                                  // Handlers may fire for a ragdoll this status no longer tracks;
                                  // only the current one may clear the references or send the body
                                  // back.
                                  if (currentRagdoll.Get() != &returned) return;
                                  // Read before the resets below, since the check that follows
                                  // them still needs the controller.
                                  Enemy::RagdollWakeUper* wakeUper = currentWakeUper.Get();
                                  currentRagdoll.Reset();
                                  currentWakeUper.Reset();
                                  // Taken back while the body still waits to get up (sunk out of
                                  // sight): nothing would ever show the body again.
                                  if (wakeUper && wakeUper->MainObject() == &gameObject()) {
                                      wakeUper->Release();
                                      PoolManager::Instance().ReturnToPool(&gameObject());
                                  }
                              }));

    ragdoll->transform().SetPositionAndRotation(own.position(), own.rotation());
    // The cap limits the launch to 30 / 5 = 6 times the hit vector: damage 10 gives a factor of 2,
    // damage 50 is cut to 30 and gives 6. LastDamage itself keeps the capped value.
    LastDamage = std::min(LastDamage, VelocityTreshold);
    ragdollStartVelocity = LastHitVector * (LastDamage / VelocityReduction);

    // Posing happens while the ragdoll is inactive, so its parts do not enter the physics world in
    // a half-copied pose.
    ragdoll->SetActive(false);
    const Enemy::BaseNPC* body = GetComponent<Enemy::BaseNPC>();
    // Without a root model the ragdoll keeps the pose it came with and only takes the body's
    // position and rotation.
    if (const engine::GameObject* model = body ? body->RootModel.Get() : nullptr)
        CopyTransformRecurse(const_cast<engine::GameObject*>(model)->transform(), *ragdoll);
    ragdoll->SetActive(true);
    ragdoll->transform().SetParent(nullptr);
    // Bodies join the physics world only once active: the start velocity is given again now.
    for (engine::Rigidbody* part : ragdoll->GetComponentsInChildren<engine::Rigidbody>())
        part->SetVelocity(ragdollStartVelocity);
    // The body is hidden, not returned to its pool, because it may still get up; if the ragdoll is
    // taken back first, the handler above returns the body.
    gameObject().SetActive(false);
    return ragdoll;
}

void HumanoidStatusNPC::CopyTransformRecurse(engine::Transform& mainModelTransform,
                                             engine::GameObject& ragdoll) {
    // Repeats the lookup of OnCreateSpecific for the case that posing comes before it.
    if (SmallDynamicLayerNumber == -1)
        SmallDynamicLayerNumber = engine::LayerMask::NameToLayer("SmallDynamic");
    engine::Transform& part = ragdoll.transform();
    // World positions are written, so a parent has to be placed before its children; moving it
    // afterwards would carry them out of place.
    part.SetPositionAndRotation(mainModelTransform.position(), mainModelTransform.rotation());
    part.SetLocalScale(mainModelTransform.localScale());
    ragdoll.SetLayer(SmallDynamicLayerNumber);
    if (auto* body = ragdoll.GetComponent<engine::Rigidbody>()) body->SetVelocity(ragdollStartVelocity);
    // Walks the ragdoll's children and takes the first model child of the same name. A ragdoll
    // child without a match is skipped with its whole subtree, which keeps its local pose and
    // layer.
    for (engine::Transform* child : part.children()) {
        for (engine::Transform* candidate : mainModelTransform.children())
            if (candidate->gameObject().name() == child->gameObject().name()) {
                CopyTransformRecurse(*candidate, child->gameObject());
                break;
            }
    }
}

engine::Transform* HumanoidStatusNPC::GetRagdollHips() const {
    const engine::GameObject* ragdoll = currentRagdoll.Get();
    return ragdoll ? RagdollHips(*ragdoll) : nullptr;
}

RagdollWakeUper* HumanoidStatusNPC::CurrentWakeUper() const {
    return currentWakeUper.Get();
}

}  // namespace Game::Enemy
