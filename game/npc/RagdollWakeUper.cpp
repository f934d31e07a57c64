/*
 * Takes a knocked-down body from lying to standing and hands it back to its own object. Init binds
 * body, ragdoll and status as Ragdolled; SetRagdollWakeUpStatus(true) stores the lying pose and
 * enters BlendToAnim; OnLateFrame blends into the get-up clip; FinishBlend enters Animated and
 * waits before DeInitRagdoll ends the binding. A hit during that wait, or drowning, lays the body
 * down again. An empty mainObject means nothing is bound, and calls that act on the body test it
 * first, so late ones do nothing.
 */
#include "npc/RagdollWakeUper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "camera/CameraManager.h"
#include "character/AnimationController.h"
#include "character/Human.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "npc/HumanoidStatusNPC.h"
#include "npc/RagdollDrowning.h"
#include "npc/RagdollMark.h"
#include "npc/RagdollStatus.h"
#include "player/Player.h"
#include "player/PlayerManager.h"

namespace Game::Enemy {
namespace {

// Objects with this tag are left out of bodyParts: their pose is neither stored nor blended, and
// Bone cannot find them.
constexpr const char* kUntweakableTag = "Untweakable";

template <class T>
engine::Ref<T> RefOf(T* component) {
    return component ? engine::Ref<T>(*component) : engine::Ref<T>();
}

/// Turn about the vertical axis that brings the flat direction `from` onto the flat `to`.
engine::Quaternion YawBetween(engine::Vector3 from, engine::Vector3 to) {
    from.y = to.y = 0.f;
    // A direction that is nearly vertical has no heading, so no turn is made.
    if (glm::length(from) < 1e-4f || glm::length(to) < 1e-4f) return engine::Identity();
    // Headings are measured from the z axis toward x: from (0, 0, 1) to (1, 0, 0) gives atan2(1,
    // 0) - atan2(0, 1), a quarter turn of 90 degrees.
    float angle = std::atan2(to.x, to.z) - std::atan2(from.x, from.z);
    return engine::AngleAxis(glm::degrees(angle), engine::Vec3::Up);
}

engine::Quaternion YawOnly(const engine::Quaternion& rotation) {
    // Pitch and roll are dropped and the heading is kept; a rotation that looks straight up or
    // down gives no turn at all.
    engine::Vector3 forward = rotation * engine::Vec3::Forward;
    return YawBetween(engine::Vec3::Forward, forward);
}

}  // namespace

// ---------------------------------------------------------------- binding

void RagdollWakeUper::OnCreate() {
    if (BigDynamicLayerNumber == -1) BigDynamicLayerNumber = engine::LayerMask::NameToLayer("BigDynamic");
}

void RagdollWakeUper::Init(engine::GameObject& rootObject, float newMaxHp, float newCurrentHp,
                           const Character::Defence& newDefence, Character::Faction newFaction) {
    // A hand-back still waiting from an earlier use would otherwise end the new binding.
    StopAllRoutines();
    replaceRoutine = {};
    // Must come first of the bindings: SetBodiesKinematic and the root given to the status below
    // both depend on the rootTransform found here.
    BindAnimator();
    mainObject = rootObject;
    mainHitEntity = RefOf(rootObject.GetComponent<Character::HitEntity>());
    mainHuman = RefOf(rootObject.GetComponent<Character::Human>());
    humanoidNPC = RefOf(rootObject.GetComponent<HumanoidStatusNPC>());
    if (const Character::Human* human = mainHuman.Get())
        ragDollDestroyTime = human->DestroyTime;
    else if (const HumanoidStatusNPC* npc = humanoidNPC.Get())
        ragDollDestroyTime = npc->RagdollDestroyTime;
    maxHp = newMaxHp;
    currentHp = newCurrentHp;
    defence.Set(newDefence);
    faction = newFaction;
    blended = false;
    CurrentState = RagdollState::Ragdolled;
    SetBodiesKinematic(false);

    // A template without its own status still gets up: the status carries the health and runs
    // the stillness checks.
    RagdollStatus* status = GetComponent<RagdollStatus>();
    if (!status) status = &gameObject().AddComponent<RagdollStatus>();
    rdStatus = *status;
    engine::Transform& root = rootTransform ? *rootTransform.Get() : transform().root();
    status->Init(newMaxHp, newCurrentHp, newDefence, root.gameObject(), newFaction);
    // Started after the status's Init, which may run its DeInit on an old binding and stop all its
    // routines, this check included.
    status->CheckWakeUpAbility();
    knockdownTime = engine::Time::GameTime();
    CollectBodyParts();
}

void RagdollWakeUper::BindAnimator() {
    anim.Reset();
    rootTransform.Reset();
    engine::Animator* animator = GetComponentInParent<engine::Animator>();
    if (!animator) return;
    anim = *animator;
    rootTransform = animator->transform();
    // The animator then keeps whatever controller it has, and SetRagdollWakeUpStatus later decides
    // by that whether a get-up can be played. In both cases the animator is off while lying, so
    // that it does not write over the bones that physics moves.
    if (!WakeUpAnimController) {
        animator->SetEnabled(false);
        return;
    }
    animator->SetController(WakeUpAnimController);
    animator->Rebind();
    animator->SetEnabled(false);
}

void RagdollWakeUper::CollectBodyParts() {
    bodyParts.clear();
    engine::Transform* root = rootTransform.Get();
    if (!root) return;
    // Hierarchy order: a parent is always before its children.
    root->gameObject().VisitSubtree(true, [&](const engine::GameObject& go) {
        if (&go == &gameObject()) return true;
        // The root is left out because PlaceRootUnderHips moves it on its own; blending it toward
        // a stored pose as well would undo that.
        if (go.tag() != kUntweakableTag && &go.transform() != root)
            bodyParts.push_back({const_cast<engine::Transform&>(go.transform())});
        return true;
    });
}

bool RagdollWakeUper::IsPlayer() const {
    // True for a body with a Human component. Whether that human is the player is asked
    // separately, through Human::IsPlayer in WakeUpPlayer.
    return mainHuman.Get() != nullptr;
}

RagdollStatus* RagdollWakeUper::Status() const {
    return rdStatus.Get();
}

float RagdollWakeUper::MaxHp() const {
    // The status holds the live value, as hits change it; the number given to Init serves only
    // while there is no status.
    const RagdollStatus* status = rdStatus.Get();
    return status ? status->Health.Max : maxHp;
}

float RagdollWakeUper::CurrentHp() const {
    const RagdollStatus* status = rdStatus.Get();
    return status ? status->Health.Current : currentHp;
}

engine::Transform* RagdollWakeUper::Bone(const char* name) const {
    engine::Transform* root = rootTransform.Get();
    if (!root) return nullptr;
    // The first match in hierarchy order wins. After Forget the list is empty and the answer is
    // null, so bones must be looked up before it.
    for (const BodyPart& part : bodyParts)
        if (engine::Transform* t = part.Transform.Get(); t && t->gameObject().name() == name) return t;
    return nullptr;
}

engine::GameObject* RagdollWakeUper::RagdollObject() const {
    if (engine::Transform* root = rootTransform.Get()) return &root->gameObject();
    return &transform().root().gameObject();
}

void RagdollWakeUper::SetBodiesKinematic(bool kinematic) {
    engine::GameObject* ragdoll = rootTransform ? &rootTransform->gameObject() : nullptr;
    if (!ragdoll) return;
    // Kinematic bodies ignore forces and gravity, which lets the animation pose the bones;
    // inactive parts are switched too, so none is left behind in the other mode.
    for (engine::Rigidbody* body : ragdoll->GetComponentsInChildren<engine::Rigidbody>(true))
        body->SetKinematic(kinematic);
}

// ---------------------------------------------------------------- lying and getting up

void RagdollWakeUper::SetRagdollWakeUpStatus(bool wakeUp) {
    if (!mainObject) return;
    if (!wakeUp) {
        // Lying down again from any state restarts the count of still seconds.
        StopAllRoutines();
        replaceRoutine = {};
        if (RagdollStatus* status = rdStatus.Get()) status->CheckWakeUpAbility();
        if (engine::Animator* animator = anim.Get()) animator->SetEnabled(false);
        // Bodies are kinematic only once a get-up has begun, so one that is already lying needs no
        // switch.
        if (CurrentState != RagdollState::Ragdolled) SetBodiesKinematic(false);
        CurrentState = RagdollState::Ragdolled;
        return;
    }
    // A second call during the blend or the clip is ignored; it would store a half-raised pose as
    // the lying one.
    if (CurrentState != RagdollState::Ragdolled) return;
    // A dead body never gets up: its ragdoll lies until it is taken back.
    if (const Character::HitEntity* entity = mainHitEntity.Get(); entity && entity->IsDead()) return;
    engine::Animator* animator = anim.Get();
    if (!animator || !animator->controller()) {
        // Without get-up clips there is nothing to blend into: the body stands up at once.
        CurrentState = RagdollState::Animated;
        DeInitRagdoll(false, true);
        return;
    }
    rdEndTime = engine::Time::GameTime();
    animator->SetEnabled(true);
    CurrentState = RagdollState::BlendToAnim;
    // The pose must be taken now, while the bones are still where physics left them and before the
    // animator just enabled moves them.
    StoreBodyParts();
    SetBodiesKinematic(true);
    const engine::Transform* hips = Bone("hips");
    const engine::Transform* head = Bone("head");
    const engine::Transform* footL = Bone("foot.L");
    const engine::Transform* footR = Bone("foot.R");
    // Feet, head and hips are kept as world positions: PlaceRootUnderHips lines the animated body
    // up with them.
    if (footL && footR) rdFeetPosition = (footL->position() + footR->position()) * 0.5f;
    if (head) rdHeadPosition = head->position();
    if (hips) rdHipPosition = hips->position();
    // Hips whose forward axis points upward mean that the body lies on its back. Without a hips
    // bone the get-up from the chest is taken.
    const bool onBack = hips && hips->forward().y > 0.f;
    animator->SetBool(onBack ? "GetUpFromBack" : "GetUpFromChest", true);
    currentReplaceTime = onBack ? WakeUpFromBackAnimationLength : WakeUpFromChestAnimLength;
    // The count toward the forced wake-up restarts, so a body knocked down again out of its get-up
    // is not forced up by the time of its first fall.
    knockdownTime = engine::Time::GameTime();
}

void RagdollWakeUper::StoreBodyParts() {
    for (BodyPart& part : bodyParts)
        if (const engine::Transform* t = part.Transform.Get()) {
            // World poses, not local ones, so that moving the root during the get-up leaves them
            // as they were.
            part.StoredPosition = t->position();
            part.StoredRotation = t->rotation();
        }
}

void RagdollWakeUper::OnLateFrame() {
    if (CurrentState != RagdollState::BlendToAnim || !mainObject) return;
    // With a BlendTime above 0 the amount stays 1, the pure lying pose, until getUpTransTime has
    // passed, and then falls to 0. With a BlendTime of 0.5, a moment 0.2 s after the transition
    // gives 1 - 0.4 = 0.6.
    const float since = engine::Time::GameTime() - rdEndTime;
    // The root is fitted only during the transition; afterwards it stays put while the bones move
    // over to the clip.
    if (since <= getUpTransTime) PlaceRootUnderHips();
    // A blend time of 0 or less snaps to the animation instead of dividing by it.
    const float amount =
        BlendTime > 0.f ? std::clamp(1.f - (since - getUpTransTime) / BlendTime, 0.f, 1.f) : 0.f;
    BlendBodyParts(amount);
    if (amount <= 0.f) FinishBlend();
}

float RagdollWakeUper::GroundHeight(const engine::Vector3& point, float fallback) const {
    const engine::Transform* ragdoll = rootTransform ? rootTransform.Get() : &transform().root();
    // The ray starts 0.2 above the point, so that ground level with it, or slightly higher, is
    // still hit from above. Triggers are ignored, since they carry nobody.
    const engine::Vector3 from = point + engine::Vec3::Up * 0.2f;
    float highest = -1000.f;
    bool found = false;
    // The nearest hits down: the highest ground comes right after the ragdoll's own parts.
    std::array<engine::RaycastHit, 32> hits;
    const int count = engine::Physics::RaycastNonAlloc(from, engine::Vec3::Down, hits, 1000.f, RayLayerMask,
                                                       engine::QueryTriggerInteraction::Ignore);
    for (const engine::RaycastHit& hit : std::span(hits).first(std::size_t(count))) {
        // The ragdoll's own colliders lie in the ray's way and would otherwise be taken for the
        // ground.
        if (hit.collider->transform().IsChildOf(*ragdoll)) continue;
        if (hit.point.y > highest) highest = hit.point.y;
        found = true;
    }
    // Over nothing (the edge of the world, a hole in the ground) the body keeps its own height
    // rather than being dropped a kilometre down.
    return found ? highest : fallback;
}

void RagdollWakeUper::PlaceRootUnderHips() {
    engine::Transform* root = rootTransform.Get();
    const engine::Transform* hips = Bone("hips");
    if (!root || !hips) return;
    // Shifts the root by the gap between the lying and the animated hips. With lying hips at x 5,
    // animated hips at x 3 and the root at x 2, the root goes to x 4. The height then comes from
    // the ground instead, as the clip is to stand on it.
    engine::Vector3 position = root->position() + (rdHipPosition - hips->position());
    position.y = GroundHeight(position, position.y);
    root->SetPosition(position);
    const engine::Transform* head = Bone("head");
    const engine::Transform* footL = Bone("foot.L");
    const engine::Transform* footR = Bone("foot.R");
    if (head && footL && footR) {
        // The line from the feet to the head shows which way the body lies. Turning the animated
        // line onto the stored one makes the clip start along the fallen body, and since only the
        // heading is compared, the root is not tilted.
        const engine::Vector3 animated = head->position() - (footL->position() + footR->position()) * 0.5f;
        const engine::Vector3 stored = rdHeadPosition - rdFeetPosition;
        root->SetRotation(YawBetween(animated, stored) * root->rotation());
    }
    // Tells PlaceBody that the root now marks where the body gets up.
    blended = true;
}

void RagdollWakeUper::BlendBodyParts(float amount) {
    // Read every animated pose first: setting a parent moves its children.
    std::vector<engine::Vector3> positions;
    std::vector<engine::Quaternion> rotations;
    positions.reserve(bodyParts.size());
    rotations.reserve(bodyParts.size());
    for (const BodyPart& part : bodyParts) {
        const engine::Transform* t = part.Transform.Get();
        // A part that is gone still takes a place in both lists, so that their indexes keep
        // matching bodyParts.
        positions.push_back(t ? t->position() : engine::Vec3::Zero);
        rotations.push_back(t ? t->rotation() : engine::Identity());
    }
    // Parents come before their children in this list, so a child's world rotation is set after
    // its parent's turn and is not disturbed by it.
    for (std::size_t i = 0; i < bodyParts.size(); ++i) {
        engine::Transform* t = bodyParts[i].Transform.Get();
        if (!t) continue;
        // Only the hips are moved; the other bones follow by rotation alone and keep their
        // distance from their parents, so the limbs do not stretch. An amount of 1 gives the
        // stored pose, 0 the animated one.
        if (t->gameObject().name() == "hips")
            t->SetPosition(glm::mix(positions[i], bodyParts[i].StoredPosition, amount));
        t->SetRotation(glm::slerp(rotations[i], bodyParts[i].StoredRotation, amount));
    }
}

void RagdollWakeUper::FinishBlend() {
    // The body is to stand upright, so just the heading of the root is kept.
    if (engine::Transform* root = rootTransform.Get()) root->SetRotation(YawOnly(root->rotation()));
    if (engine::Animator* animator = anim.Get()) {
        // Both flags are cleared, or a later get-up from the other side would find two of them
        // set.
        animator->SetBool("GetUpFromBack", false);
        animator->SetBool("GetUpFromChest", false);
    }
    CurrentState = RagdollState::Animated;
    // The clip's length is waited out from the end of the blend before the real body takes the
    // ragdoll's place.
    ReplaceOnNpcWithDelay(currentReplaceTime);
}

void RagdollWakeUper::ReplaceOnNpcWithDelay(float time) {
    // A newer delay replaces the pending one, so a single hand-back is waiting at a time.
    if (replaceRoutine) StopRoutine(replaceRoutine);
    replaceRoutine = StartRoutine(DelayedHandBack(time));
}

engine::Routine RagdollWakeUper::DelayedHandBack(float time) {
    // Falling again during this wait cancels the hand-back, because SetRagdollWakeUpStatus(false)
    // stops all routines.
    co_await engine::Wait(time);
    replaceRoutine = {};
    DeInitRagdoll(false, true);
}

// ---------------------------------------------------------------- hits while down

void RagdollWakeUper::OnHealthChange(float amount) {
    if (!mainObject) return;
    if (IsPlayer()) {
        Character::HitEntity* player = mainHitEntity.Get();
        if (!player) return;
        // The player's own health follows at once, held at 0: 10 less a hit of 15 gives 0. When he
        // gets up, DeInitRagdoll replaces it with the ragdoll's health.
        player->Health.Set(std::clamp(player->Health.Current - amount, 0.f, player->Health.Max));
        return;
    }
    // The NPC's own health waits for the hand-back. One standing in its get-up clip falls again;
    // the short blend into that clip is not interrupted.
    if (CurrentState == RagdollState::Animated) SetRagdollWakeUpStatus(false);
}

void RagdollWakeUper::TryWakeup() {
    if (!mainObject) return;
    // WakeUpCheck calls this after each check that finds a bone moving; until ForceWakeupTime has
    // passed the ragdoll is left to settle by itself.
    if (engine::Time::GameTime() - knockdownTime <= ForceWakeupTime) return;
    if (!IsPlayer()) {
        // An NPC sliding down a slope or drifting in water would otherwise lie for ever.
        SetRagdollWakeUpStatus(true);
        return;
    }
    // A player is not forced up. Heavy bodies that may be holding him are pushed off, and he loses
    // PeriodicDamage on each further check. The hit goes straight to the status with no direction,
    // so it does not push the bones.
    PushNearbyVehicles();
    if (RagdollStatus* status = rdStatus.Get())
        status->OnHit(Character::DamageType::Instant, nullptr, PeriodicDamage, transform().position(),
                      engine::Vec3::Zero, 0.f);
}

void RagdollWakeUper::PushNearbyVehicles() {
    const engine::Vector3 center = transform().position();
    std::set<engine::Rigidbody*> pushed;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(center, PushRigidbodiesRadius)) {
        engine::Rigidbody* body = collider->attachedRigidbody();
        // A vehicle may have several colliders in the sphere; the set lets its body be pushed just
        // once.
        if (!body || body->gameObject().layer() != BigDynamicLayerNumber || !pushed.insert(body).second)
            continue;
        // An explosion's push: full force at the centre, none at the radius, away from the centre.
        engine::Vector3 away = body->position() - center;
        const float distance = glm::length(away);
        if (distance >= PushRigidbodiesRadius) continue;
        // A body right at the centre has no direction away from it and is pushed upward.
        away = distance > 1e-4f ? away / distance : engine::Vec3::Up;
        // The force falls off evenly: at a quarter of the radius three quarters of PushForce are
        // left, at half of it one half.
        body->AddForce(away * (PushForce * (1.f - distance / PushRigidbodiesRadius)));
    }
}

void RagdollWakeUper::Drowning(float waterDepth) {
    if (!mainObject || IsPlayer()) return;
    // Lays the body down from any state and makes its bones dynamic again, but also starts a new
    // stillness check. The stops that follow must come after it, or the sinking body would try to
    // get up.
    SetRagdollWakeUpStatus(false);
    StopAllRoutines();
    if (RagdollStatus* status = rdStatus.Get()) status->StopAllRoutines();
    engine::Transform* hips = Bone("hips");
    if (!hips) hips = transform().parent();
    if (!hips) return;
    auto* drowning = hips->gameObject().GetComponent<RagdollDrowning>();
    if (!drowning) {
        drowning = &hips->gameObject().AddComponent<RagdollDrowning>();
        // The pool event holds a weak handle, as the component may be gone by then. It removes the
        // component, so that the ragdoll does not come out of the pool still sinking, and it is
        // registered only when the component is added, not on repeated calls.
        engine::Ref<RagdollDrowning> added = *drowning;
        if (auto* pool = PoolManager::TryInstance())
            pool->AddBeforeReturnEvent(&gameObject(), PoolManager::PoolEvent([added](engine::GameObject&) {
                if (RagdollDrowning* left = added.Get()) engine::World::Current().Destroy(*left);
            }));
    }
    drowning->Init(hips, waterDepth);
}

// ---------------------------------------------------------------- hand-back

void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent) {
    engine::GameObject* body = mainObject.Get();
    if (!body) return;
    StopAllRoutines();
    replaceRoutine = {};
    // Everything needed after Forget is copied into locals here, since Forget empties these
    // handles.
    Character::HitEntity* entity = mainHitEntity.Get();
    Character::Human* human = mainHuman.Get();
    const bool npc = humanoidNPC.Get() != nullptr;
    RagdollStatus* status = rdStatus.Get();
    engine::GameObject* ragdoll = RagdollObject();

    // Needs the bones and the blended flag, so it runs before the animator is reset and before
    // Forget.
    PlaceBody(*body, mainObjectDead);
    if (engine::Animator* animator = anim.Get()) {
        animator->SetController(nullptr);
        animator->SetEnabled(false);
    }
    SetBodiesKinematic(false);
    const float health = status ? status->Health.Current : currentHp;
    if (status) status->DeInit();
    // Forgotten before the body clears its ragdoll, which would otherwise release this again.
    Forget();

    if (!mainObjectDead) {
        // The ragdoll's remaining health goes to the body: 35 left on a body with a maximum of 100
        // gives 35 of 100. A body without a maximum takes the one given to Init.
        if (entity) entity->Health.Setup(health, entity->Health.Max > 0.f ? entity->Health.Max : maxHp);
        if (human) human->ClearCurrentRagdoll();
        if (npc && ragdoll) PoolManager::Instance().ReturnToPool(ragdoll);
        // Shown only now that its place and health are set; an NPC's ragdoll has been returned by
        // then, so the two are not seen together.
        body->SetActive(true);
        if (human) WakeUpPlayer(*body, *human);
    } else {
        if (callOnDieEvent && entity) entity->OnDieEventCaller();
        // A dead NPC's ragdoll lies for ragDollDestroyTime before the pool takes it; with a time
        // of 0 or less no removal is arranged here.
        if (npc && ragdoll && ragDollDestroyTime > 0.f)
            PoolManager::Instance().ReturnToPoolWithDelay(ragdoll, ragDollDestroyTime);
        if (human && ragDollDestroyTime > 0.f)
            human->SetRagdollRemovalTime(engine::Time::GameTime() + ragDollDestroyTime);
    }

    // Holds for a ragdoll that stays in the scene, such as a dead body's; one already back in the
    // pool and inactive gets no mark.
    if (ragdoll && ragdoll->activeInHierarchy())
        if (engine::Transform* trigger = transform().parent())
            SetupRagdollMark(*ragdoll, trigger->gameObject());
    // Last, because the steps above still read this object's parent.
    if (auto* pool = PoolManager::TryInstance()) pool->ReturnToPool(&gameObject());
}

void RagdollWakeUper::PlaceBody(engine::GameObject& body, bool mainObjectDead) {
    const engine::Transform* hips = Bone("hips");
    if (!hips) hips = transform().parent();
    const engine::Transform* root = rootTransform.Get();
    engine::Vector3 position = body.transform().position();
    engine::Quaternion rotation = body.transform().rotation();
    // A dead body goes exactly to the hips, without a search for ground, so it stays with its
    // ragdoll even in the air or in water.
    if (mainObjectDead) {
        if (hips) position = hips->position();
    } else if (blended && root) {
        position = root->position();
    } else if (hips) {
        // No get-up was played: the body stands on the ground under the hips.
        position = hips->position();
        position.y = GroundHeight(position, position.y);
    }
    // A body that skipped the get-up keeps the rotation it had.
    if (root && (mainObjectDead || blended)) rotation = YawOnly(root->rotation());
    body.transform().SetPositionAndRotation(position, rotation);
}

void RagdollWakeUper::WakeUpPlayer(engine::GameObject& body, Character::Human& human) {
    if (human.IsPlayer()) {
        auto& camera = Character::CameraManager::Instance();
        // The mode is reset before the config is set, as the config goes to whichever mode is
        // current afterwards.
        if (camera.GetCurrentCameraMode() != camera.ActivateModeOnStart.Get()) camera.ResetCameraMode();
        camera.SetCameraTarget(&body.transform());
        if (auto* mode = camera.GetCurrentCameraMode()) mode->SetCameraConfigMode("Default");
        if (auto* player = body.GetComponent<Character::Player>()) player->ResetRotation();
        if (auto* driver = human.AnimController()) {
            driver->SetEnabled(true);
            driver->ResetCollisionNormal();
            // The get-up clip ends standing: the hidden body must take over standing too, not
            // in the glide or fall it was knocked down in, and posed now, since a frame may
            // draw him before the next physics step updates his animator.
            if (engine::Animator* animator = driver->MainAnimator.Get()) {
                animator->Rebind();
                animator->Advance(0.f);
            }
        }
    }
    human.CheckReloadOnWakeUp();
}

void RagdollWakeUper::SetupRagdollMark(engine::GameObject& objectForAttaching,
                                       engine::GameObject& poolTrigger) {
    // One mark is enough, and returning here also avoids registering a second pool event for it.
    if (objectForAttaching.GetComponent<RagdollMark>()) return;
    engine::Ref<RagdollMark> mark = objectForAttaching.AddComponent<RagdollMark>();
    auto* pool = PoolManager::TryInstance();
    if (!pool) return;
    // The trigger may be a part of a pooled object (the ragdoll's hips): its pooled root counts.
    engine::GameObject* trigger = &poolTrigger;
    // Climbs from the given object until the pool knows a prefab for it. Without such an ancestor
    // no event is registered and the mark stays.
    while (trigger && !pool->PrefabOf(trigger)) {
        engine::Transform* parent = trigger->transform().parent();
        trigger = parent ? &parent->gameObject() : nullptr;
    }
    if (!trigger) return;
    pool->AddBeforeReturnEvent(trigger, PoolManager::PoolEvent([mark](engine::GameObject&) {
                                   if (RagdollMark* left = mark.Get())
                                       engine::World::Current().Destroy(*left);
                               }));
}

void RagdollWakeUper::Release() {
    // Unlike DeInitRagdoll this ends the binding without moving the body, giving it health or
    // activating it. Forget comes before the return to the pool, so a second call stops here.
    if (!mainObject) return;
    StopAllRoutines();
    if (RagdollStatus* status = rdStatus.Get()) status->DeInit();
    if (engine::Animator* animator = anim.Get()) {
        animator->SetController(nullptr);
        animator->SetEnabled(false);
    }
    SetBodiesKinematic(false);
    Forget();
    if (auto* pool = PoolManager::TryInstance()) pool->ReturnToPool(&gameObject());
}

void RagdollWakeUper::Forget() {
    // The emptied mainObject is what marks this as unbound. The status, animator and root handles
    // are kept, and Init binds them anew.
    mainObject.Reset();
    mainHitEntity.Reset();
    mainHuman.Reset();
    humanoidNPC.Reset();
    bodyParts.clear();
    blended = false;
    CurrentState = RagdollState::Animated;
}

void RagdollWakeUper::DeInit() {
    // An earlier hand-back has already unbound the status and freed the bodies, so this is skipped
    // then. Unlike Release, the animator is not touched and nothing is returned to the pool.
    if (mainObject) {
        if (RagdollStatus* status = rdStatus.Get()) status->DeInit();
        SetBodiesKinematic(false);
    }
    Forget();
}

}  // namespace Game::Enemy
