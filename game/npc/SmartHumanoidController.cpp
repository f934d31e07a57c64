/*
 * Runs the brain of a fighting NPC, from noticing others to attacking, fleeing or giving up.
 * Sensors and hits fill three target lists; SlowUpdate, paced by the physics step, boils them down
 * to enemyTarget and a squared range; FrameStep acts on that choice, then lets the weapons answer
 * and moves the body. Between two slow updates the frames work with the last choice. Init ties the
 * brain to a body and DeInit must undo it, because the same brain can take another body later, so
 * run state is cleared and scene settings are put back.
 */
#include "npc/SmartHumanoidController.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "character/FactionsManager.h"
#include "core/GameManager.h"
#include "core/SectorManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "npc/BaseNPC.h"
#include "npc/BaseStatusNPC.h"
#include "npc/SmartHumanoidWeaponController.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "weapons/PickUpManager.h"
#include "weapons/RangedWeapon.h"
#include "weapons/Weapon.h"

namespace Game::Enemy {

using Character::HitEntity;
using Character::Relations;
using engine::Vector3;
using Weapons::WeaponArchetype;

namespace {

// A null entity gives false, as dynamic_cast of null is null; RemoveTarget leans on this.
bool IsPlayer(const HitEntity* entity) {
    return dynamic_cast<const Character::Player*>(entity) != nullptr;
}

// Spares the square root. Callers must compare with a squared limit: 9 stands for a distance of 3.
float SqrDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

SmartHumanoidController::SmartHumanoidController()
    : velocityFilter(std::make_unique<Character::InputFilter>(10, 1.f)),
      slowUpdateProc(std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, SlowUpdatePeriod)) {
    personaltargetsToAttackPredicate = [this](const HitEntity* t) { return PersonalFilter(t); };
    targetsToAttackPredicate = [this](const HitEntity* t) { return SensorFilter(t); };
}

SmartHumanoidController::~SmartHumanoidController() = default;

// ---- Taking and leaving a body ----

void SmartHumanoidController::Init(BaseNPC& npc) {
    BaseControllerNPC::Init(npc);
    // Must come before the NPC's links and the weapons below overwrite these settings.
    KeepSceneValues();
    if (const SpecificNPCLinks* links = npc.SpecificNpcLinks.Get()) {
        NPCActionType = links->SmartActionType;
        SprintDurationTime = links->SmartSprintTime;
    }
    currentStatus = npc.StatusNpc;
    if (BaseStatusNPC* status = currentStatus.Get()) {
        status->OnHitEvent.Add(this, &SmartHumanoidController::AggroOnHitEvent);
        status->DiedEvent.Add(this, &SmartHumanoidController::DropGunOnDeath);
    }
    rootTransform = npc.transform();
    if (auto* animation = AnimationController.Get()) animation->Init(npc);
    if (auto* weapons = WeaponController.Get()) weapons->Init(npc);
    // Melee reach holds until a ranged weapon is actually taken in hand.
    attackDistance = MeleeAttackDistance;
    SwitchOnComfortWeapon(RangeAttackDistance);
    if (auto* trigger = AutoAimTrigger.Get()) trigger->SetEnabled(true);
    if (auto* agent = NavMeshAgent.Get()) {
        // The agent only plans; the body moves by root motion and carries the brain along.
        agent->updatePosition = false;
        agent->updateRotation = false;
        agent->SetEnabled(true);
    }
    if (auto* weapons = WeaponController.Get()) {
        // The last ranged weapon in the list wins: distances of 15 and then 30 leave 30. DeInit
        // brings back the scene's own value.
        for (const auto& weaponRef : weapons->Weapons) {
            if (const auto* ranged = dynamic_cast<const Weapons::RangedWeapon*>(weaponRef.Get())) {
                RangeAttackDistance = ranged->RangedFireDistanceNPC;
            }
        }
    }
    const int bigDynamic = engine::LayerMask::NameToLayer("BigDynamic");
    // Turns the layer number into a one-bit mask, so layer 3 gives 8. A missing layer gives mask
    // 0, which matches nothing, and the unsigned shift keeps layer 31 well defined.
    bigDynamicLM = bigDynamic >= 0 ? std::int32_t(1u << unsigned(bigDynamic)) : 0;
}

void SmartHumanoidController::DeInit() {
    // Fetched before currentStatus is reset below, since the handlers must be taken off this very
    // status.
    BaseStatusNPC* status = currentStatus.Get();
    // ResetSearchTimer is attached only by InitBackToDummyLogic, which sets this flag, so the flag
    // also says whether there is a handler to remove.
    if (changeOnDummy) {
        if (status) status->OnHitEvent.Remove(this, &SmartHumanoidController::ResetSearchTimer);
        BackToTargetSearching = 0.f;
        changeOnDummy = false;
    }
    if (status) {
        status->OnHitEvent.Remove(this, &SmartHumanoidController::AggroOnHitEvent);
        status->DiedEvent.Remove(this, &SmartHumanoidController::DropGunOnDeath);
    }
    previousAim = false;
    currentStatus.Reset();
    rootTransform.Reset();
    ClearRunState();
    if (auto* animation = AnimationController.Get()) animation->DeInit();
    if (auto* weapons = WeaponController.Get()) weapons->DeInit();
    if (auto* trigger = AutoAimTrigger.Get()) trigger->SetEnabled(false);
    if (auto* agent = NavMeshAgent.Get()) agent->SetEnabled(false);
    path.Clear();
    // Comes after the weapons and the run state are dropped, so that the next Init starts from the
    // scene's settings and not from those of the last body.
    RestoreSceneValues();
    BaseControllerNPC::DeInit();
}

void SmartHumanoidController::KeepSceneValues() {
    // Only the first Init stores the values. The flag is never cleared, so later bodies cannot
    // replace the scene's settings with their own.
    if (sceneValuesKept) return;
    sceneValues = {NPCActionType, SprintDurationTime, RangeAttackDistance, IsFCKingManiac};
    sceneValuesKept = true;
}

void SmartHumanoidController::RestoreSceneValues() {
    if (!sceneValuesKept) return;
    NPCActionType = sceneValues.NPCActionType;
    SprintDurationTime = sceneValues.SprintDurationTime;
    RangeAttackDistance = sceneValues.RangeAttackDistance;
    IsFCKingManiac = sceneValues.IsFCKingManiac;
}

void SmartHumanoidController::ClearRunState() {
    // The attackers go too: the next body this brain takes never met them.
    personalTargets.clear();
    targetInSightSensor.clear();
    secondaryTargetInSightSensor.clear();
    personalTargetsToAttack.clear();
    targetsToAttack.clear();
    secondaryTargetsToAttack.clear();
    // Without this the first frames on a new body would act on the old body's enemy, until a slow
    // update chose again.
    enemyTarget.Reset();
    rangeToNearestTarget = 0.f;
    enemyTargetPosition = Vector3(0.f);
    currentActionState = ActionState::None;
    attackEnemy = moveToDestination = false;
    moveSpeed = 1.f;
    smoothedSpeed = 0.f;
    smoothAim = false;
    strafeTimer = 0.f;
    // Zero means that no search is running; SearchForTarget stamps the time when it finds zero.
    SearchingStartTime = 0.f;
    stashedMoveVector = Vector3(0.f);
    evadeTimer = 0.f;
    chasePlan = {};
    keptSight = {};
    DropSensorStatus();
    velocityFilter->Reset(engine::Vector2(0.f));
    input = {};
    currentAttackState = {};
}

// Target choice is paced by slowUpdateProc on the physics step, as weighing every listed target
// each frame would cost more than it gains.
void SmartHumanoidController::OnPhysicsStep() {
    if (IsInited) slowUpdateProc->ProceedOnFixedUpdate();
}

// ---- Target lists ----

Relations SmartHumanoidController::RelationTo(const HitEntity& target) const {
    const BaseStatusNPC* status = currentStatus.Get();
    auto* factions = Character::FactionsManager::TryInstance();
    // With no status or no factions the answer is Neutral: such a target may enter the lists, but
    // the sight filter passes it only for a maniac.
    if (!status || !factions) return Relations::Neutral;
    return factions->GetRelations(status->Faction, target.Faction);
}

// Neutral ones are let in on purpose of the rule: only friends are refused, so a neutral attacker
// can be fought back.
bool SmartHumanoidController::MayBecomePersonalTarget(const HitEntity& target) const {
    return RelationTo(target) != Relations::Friendly;
}

bool SmartHumanoidController::MayBecomeTarget(const HitEntity& target) const {
    return RelationTo(target) != Relations::Friendly;
}

// An attacker goes into the personal list, which SlowUpdate asks first, and into the primary sight
// list as well. Each list holds it once.
void SmartHumanoidController::AddPersonalTarget(HitEntity* newTarget) {
    if (!IsInited || !newTarget || !MayBecomePersonalTarget(*newTarget)) return;
    bool known = false;
    for (const auto& t : personalTargets) known = known || t == newTarget;
    if (!known) personalTargets.emplace_back(newTarget);
    AddTarget(newTarget, false);
}

void SmartHumanoidController::AddTarget(HitEntity* newTarget, bool toSecondary) {
    if (!IsInited || !newTarget || !MayBecomeTarget(*newTarget)) return;
    // The brain must not target its own body, nor anything that hangs under the NPC in the scene.
    if (newTarget == currentStatus.Get()) return;
    if (const BaseNPC* npc = Npc(); npc && newTarget->transform().IsChildOf(npc->transform())) return;
    auto& list = toSecondary ? secondaryTargetInSightSensor : targetInSightSensor;
    for (const auto& t : list) {
        if (t == newTarget) return;
    }
    list.emplace_back(newTarget);
}

// Leaves the personal list alone, so an attacker is still remembered after it slips out of sight.
void SmartHumanoidController::RemoveTarget(HitEntity* oldTarget, bool fromSighnLine) {
    if (!IsInited) return;
    // The player is never lost only because he left the sensor.
    if (fromSighnLine && IsPlayer(oldTarget)) return;
    auto remove = [oldTarget](std::vector<engine::Ref<HitEntity>>& list) {
        std::erase_if(list, [oldTarget](const engine::Ref<HitEntity>& t) { return t == oldTarget; });
    };
    // While fleeing, the primary list keeps its entries; otherwise losing sight of the pursuer
    // would end the flight at once.
    if (currentActionState != ActionState::RunOut) remove(targetInSightSensor);
    remove(secondaryTargetInSightSensor);
}

void SmartHumanoidController::InitBackToDummyLogic() {
    // The second test keeps a repeated call from adding the hit handler twice or restarting the
    // countdown.
    if (!IsInited || changeOnDummy) return;
    if (BaseStatusNPC* status = currentStatus.Get()) {
        status->OnHitEvent.Add(this, &SmartHumanoidController::ResetSearchTimer);
    }
    changeOnDummy = true;
    // FrameStep counts this down while there is no target and searches once it has run out; a
    // target or a hit sets it back to the full time.
    BackToTargetSearching = BackToTargetSearchingTime;
}

void SmartHumanoidController::ResetSearchTimer(HitEntity* /*disturber*/) {
    BackToTargetSearching = BackToTargetSearchingTime;
}

// Only ever raises a flag. A side stays blocked until DropSensorStatus clears all three, so a
// sensor has to report again after each clearing.
void SmartHumanoidController::UpdateSensorInfo(HumanoidSensorType sensorType) {
    switch (sensorType) {
        case HumanoidSensorType::Front:
            frontBlocked = true;
            break;
        case HumanoidSensorType::Right:
            rightBlocked = true;
            break;
        case HumanoidSensorType::Left:
            leftBlocked = true;
            break;
    }
}

void SmartHumanoidController::DropSensorStatus() {
    frontBlocked = rightBlocked = leftBlocked = false;
}

// ---- Target selection ----

bool SmartHumanoidController::PersonalFilter(const HitEntity* target) const {
    // Unlike the sight filter this accepts neutral targets, since whoever is on the personal list
    // has earned a place there.
    return target && currentStatus && RelationTo(*target) != Relations::Friendly;
}

bool SmartHumanoidController::SensorFilter(const HitEntity* target) const {
    if (!target) return false;
    const Relations relation = RelationTo(*target);
    // A maniac attacks neutral and hostile targets alike, others only hostile ones.
    return IsFCKingManiac ? relation != Relations::Friendly : relation == Relations::Hostile;
}

// A reference to a destroyed object reads as empty, and those entries are dropped here.
void SmartHumanoidController::PurgeDestroyed(std::vector<engine::Ref<HitEntity>>& list) {
    std::erase_if(list, [](const engine::Ref<HitEntity>& t) { return !t; });
}

void SmartHumanoidController::RemoveEverywhere(const HitEntity* target) {
    // All three lists are cleaned, or a dead target dropped from one would come back through the
    // next.
    for (auto* list : {&personalTargets, &targetInSightSensor, &secondaryTargetInSightSensor}) {
        std::erase_if(*list, [target](const engine::Ref<HitEntity>& t) { return t == target; });
    }
}

void SmartHumanoidController::SelectFrom(std::vector<engine::Ref<HitEntity>>& from,
                                         std::vector<engine::Ref<HitEntity>>& scratch,
                                         bool (SmartHumanoidController::*filter)(const HitEntity*) const,
                                         void (SmartHumanoidController::*standIn)(HitEntity*),
                                         HitEntity*& best, float& bestRange) {
    PurgeDestroyed(from);
    scratch.clear();
    for (const auto& t : from) {
        if ((this->*filter)(t.Get())) scratch.push_back(t);
    }
    const Vector3 position = Position();
    auto* players = GlobalComponent::PlayerManager::TryInstance();
    for (const auto& ref : scratch) {
        HitEntity* target = ref.Get();
        if (!target) {
            continue;  // destroyed by a stand-in's side effects; already purged from the lists
        }
        if (!target->isActiveAndEnabled()) {
            const bool player = IsPlayer(target);
            if (player && players) {
                // An inactive player may be represented by another object, such as while he is not
                // on foot; that one is offered in his place, unless it is the same entity.
                if (HitEntity* standing = players->PlayerAsTarget(); standing && standing != target) {
                    (this->*standIn)(standing);
                }
            }
            // A player caught in the middle of getting in or out stays listed, since he is
            // inactive only for the change. Any other inactive target is forgotten.
            if (!(player && players && players->IsGettingInOrOut())) RemoveEverywhere(target);
            continue;
        }
        if (target->IsDead()) {
            RemoveEverywhere(target);
            continue;
        }
        const engine::Collider* collider = target->MainCollider.Get();
        // Measured to the nearest point of the collider, so a large target counts from its
        // surface: a centre 5 away with 2 of body toward the NPC gives 3, stored as 9.
        const Vector3 nearest = collider ? collider->ClosestPoint(position) : target->transform().position();
        const float range = SqrDistance(position, nearest);
        // The strict comparison keeps the earlier entry when two are equally near.
        if (range < bestRange) {
            best = target;
            bestRange = range;
        }
    }
}

void SmartHumanoidController::SlowUpdate() {
    if (!IsInited) return;
    HitEntity* best = nullptr;
    float bestRange = std::numeric_limits<float>::infinity();
    if (personalTargets.empty() && targetInSightSensor.empty() && secondaryTargetInSightSensor.empty()) {
        DebugMessage("Вокруг ни души");
    } else {
        // The lists are asked in order of weight and a later one only if the earlier gave nothing,
        // so a distant attacker is chosen over a nearer enemy merely seen.
        SelectFrom(personalTargets, personalTargetsToAttack, &SmartHumanoidController::PersonalFilter,
                   &SmartHumanoidController::AddStandInPersonal, best, bestRange);
        if (!best) {
            SelectFrom(targetInSightSensor, targetsToAttack, &SmartHumanoidController::SensorFilter,
                       &SmartHumanoidController::AddStandInPrimary, best, bestRange);
        }
        if (!best) {
            SelectFrom(secondaryTargetInSightSensor, secondaryTargetsToAttack,
                       &SmartHumanoidController::SensorFilter, &SmartHumanoidController::AddStandInSecondary,
                       best, bestRange);
        }
    }
    // With nothing found the target becomes none and the range infinite. The range is squared, and
    // UpdateEnemyState takes its root.
    enemyTarget = best;
    rangeToNearestTarget = bestRange;
    // Asked before the text is put together, so the strings cost nothing when debugging is off.
    if (DebugOn())
        DebugMessage(best ? "Выбрал целью " + best->gameObject().name()
                          : std::string("Не нашел подходящей цели"));
}

// ---- The frame ----

void SmartHumanoidController::FrameStep() {
    if (!IsInited || !rootTransform) return;
    // While the animator holds the body the whole frame is skipped, countdowns included.
    if (const auto* animation = AnimationController.Get(); animation && animation->CantMove()) return;
    // Puts the brain back on its parent's origin each frame, so it cannot drift away from the body
    // that carries it.
    transform().SetLocalPosition(Vector3(0.f));
    transform().SetLocalRotation(engine::Identity());
    // Both wishes are built anew each frame; a branch below that says nothing leaves the NPC
    // standing and not attacking.
    attackEnemy = moveToDestination = false;

    if (HitEntity* target = enemyTarget.Get()) {
        DebugMessage(target->gameObject().name());
        // Any frame with a target refills the countdown, so the search begins only after an
        // unbroken time without one.
        BackToTargetSearching = BackToTargetSearchingTime;
        ActOnTarget(*target);
    } else {
        if (changeOnDummy && BackToTargetSearching <= 0.f) {
            SearchForTarget();
            // The search may have handed the body back to its quiet brain.
            if (!IsInited) return;
        } else if (BackToTargetSearching > 0.f) {
            BackToTargetSearching -= engine::Time::DeltaTime();
        }
        // An enemy just lost is still followed to where it was last seen; a flight ends here as
        // soon as there is no target.
        if (currentActionState == ActionState::Enemy)
            UpdateEnemyLostState();
        else
            currentActionState = ActionState::None;
    }

    // The order counts: the weapons need attackEnemy from above, UpdateAttack may change the
    // returned state in place, and the movement comes last so that it works with the final state.
    if (auto* weapons = WeaponController.Get()) currentAttackState = weapons->UpdateAttackState(attackEnemy);
    UpdateAttack(currentAttackState);
    ProceedMove();
}

bool SmartHumanoidController::BadlyHurt() const {
    // At 30 percent the NPC already counts as badly hurt: 60 of 200 is true, 61 is not.
    const BaseStatusNPC* status = currentStatus.Get();
    return status && status->Health.Current <= 0.3f * status->Health.Max;
}

void SmartHumanoidController::ActOnTarget(HitEntity& target) {
    // A coward flees from any target, a neutral NPC only when badly hurt, and every other type
    // fights.
    const bool flee =
        NPCActionType == ActionType::Coward || (NPCActionType == ActionType::Neutral && BadlyHurt());
    if (flee)
        RunAwayFromTarget(target);
    else
        UpdateEnemyState(rangeToNearestTarget);
}

void SmartHumanoidController::UpdateEnemyState(float sqrRange) {
    HitEntity* target = enemyTarget.Get();
    BaseNPC* npc = Npc();
    if (!target || !npc) return;
    // Two ranges are in play: d comes from the last slow update and reaches to the target's
    // collider, while rangeToClosestTarget is taken now, to its origin.
    const float d = std::sqrt(sqrRange);
    const Vector3 position = Position();
    const Vector3 targetPosition = target->transform().position();
    enemyTargetPosition = targetPosition;
    const float rangeToClosestTarget = glm::length(targetPosition - position);
    // Flattened to the NPC's own height, so the spot can be walked to and a later arrival check
    // ignores how high the target was.
    enemyTargetPosition.y = position.y;

    bool high = false;
    if (!ChaseToPoint(targetPosition)) {
        moveToDestination = false;
        // A target more than 5 above that cannot be chased directly is approached from below, at
        // the point under it on the NPC's level.
        if (targetPosition.y - position.y > 5.f) {
            if (CalculatePathToPoint(enemyTargetPosition)) SetNavMeshPath();
            high = true;
        }
    }
    SwitchOnComfortWeapon(rangeToClosestTarget);
    const auto* weapons = WeaponController.Get();
    if (weapons && weapons->CurrentWeapon() && weapons->CurrentArchetype() == WeaponArchetype::Ranged) {
        // Worked out from RangeAttackDistance each frame, so the factor for high targets never
        // piles up: 20 with a factor of 1.5 gives 30 every time.
        attackDistance = RangeAttackDistance * (high ? AirAttackDistanceCounter : 1.f);
    }

    PhraseType phrase = PhraseType::Alarm;
    // The cheap range test comes first, so sight is checked only for targets within reach.
    if (d < attackDistance && TargetSeen(*target)) {
        bool nearLastCorner = high;
        if (const auto* agent = NavMeshAgent.Get()) {
            // The next corner within 1 of the destination means the path is on its last stretch.
            // Before that a bend still lies between the two, and the NPC keeps walking instead of
            // attacking.
            nearLastCorner =
                nearLastCorner || SqrDistance(agent->steeringTarget(), agent->destination()) < 1.f;
        }
        attackEnemy = nearLastCorner;
        // Stops 2 inside the reach: with a reach of 20 it attacks below 20 but stands only below
        // 18, so a target stepping back slightly does not leave it out of range at once.
        if (d < attackDistance - 2.f && nearLastCorner) moveToDestination = false;
        phrase = PhraseType::Attack;
    }
    npc->TryTalk(phrase);
    // Marks the fight as running, which makes FrameStep follow the last known position when the
    // target is lost.
    currentActionState = ActionState::Enemy;
}

bool SmartHumanoidController::StandsInActiveSector() const {
    // Without a sector grid every place counts as active.
    const auto* sectors = GlobalComponent::SectorManager::TryInstance();
    return !sectors || sectors->IsInActiveSector(Position());
}

void SmartHumanoidController::RunAwayFromTarget(HitEntity& target) {
    const float now = engine::Time::GameTime();
    // The start time is taken only on entering the flight; stamping it each frame would make the
    // sprint endless.
    if (currentActionState != ActionState::RunOut) {
        startRunTime = now;
        if (BaseNPC* npc = Npc()) npc->TryTalk(PhraseType::RunOut);
    }
    if (StandsInActiveSector()) {
        // Forgets the aim, so that UpdateAttack does not hold the gun up for a while as the NPC
        // turns to run.
        previousAim = false;
        moveToDestination = true;
        // The faster pace lasts SprintDurationTime and then drops to RunSpeed: with 5 s and a
        // factor of 1.5, it runs at 1.5 times RunSpeed for the first 5 s.
        const bool sprinting = now - startRunTime < SprintDurationTime;
        moveSpeed = RunSpeed * (sprinting ? RunOutSpeedCounter : 1.f);
        currentActionState = ActionState::RunOut;
    } else {
        // Out here the NPC gives up the flight: the one it fled from leaves its sight lists even
        // while it was running (RemoveTarget keeps a fled-from target otherwise), and it walks on.
        currentActionState = ActionState::None;
        // The state was set to None first, or the primary list would be kept, and false is passed
        // so that even the player is removed.
        RemoveTarget(&target, false);
        // Neutral targets no longer pass the sight filter from here on; DeInit restores the
        // scene's setting.
        IsFCKingManiac = false;
        moveToDestination = true;
        moveSpeed = WalkSpeed;
    }
}

void SmartHumanoidController::UpdateEnemyLostState() {
    // The limit is squared, but 1 is its own square, so the NPC counts as arrived within 1 of the
    // last known spot.
    if (SqrDistance(Position(), enemyTargetPosition) > 1.f) {
        moveToDestination = true;
        moveSpeed = RunSpeed;
    } else {
        currentActionState = ActionState::None;
    }
}

void SmartHumanoidController::SearchForTarget() {
    const float now = engine::Time::GameTime();
    if (SearchingStartTime == 0.f) SearchingStartTime = now;
    if (now - SearchingStartTime >= BackToDummyTime) {
        SearchingStartTime = 0.f;
        // Hands the body to the quiet brain, which can de-initialise this one within the call.
        // Nothing here may touch the body afterwards, hence the return and the IsInited check in
        // FrameStep.
        if (BaseNPC* npc = Npc()) npc->ChangeController(npc->QuietControllerType);
        return;
    }
    const Vector3 position = Position();
    // A random spot in a 10 by 10 square around the NPC, at its own height; when no path leads
    // there, the path is left as it was.
    const Vector3 point =
        position + Vector3(engine::Random::Range(-5.f, 5.f), 0.f, engine::Random::Range(-5.f, 5.f));
    if (CalculatePathToPoint(point)) SetNavMeshPath();
}

// ---- Weapons ----

bool SmartHumanoidController::ActivateMelee() {
    auto* weapons = WeaponController.Get();
    // On failure nothing changes: the current weapon, its reach and the aim stay as they were.
    if (!weapons || !weapons->ActivateWeaponByType(WeaponArchetype::Melee)) return false;
    attackDistance = MeleeAttackDistance;
    // Leaving the gun is no lowering of the aim, so UpdateAttack must not hold the aim pose after
    // it.
    previousAim = false;
    return true;
}

// Picks by distance and leaves a fitting weapon alone. With a melee distance of 3 and a ranged
// distance of 20, 10 calls for the gun and 2 for melee, while 25 or exactly 3 keeps what is in
// hand.
void SmartHumanoidController::SwitchOnComfortWeapon(float range) {
    auto* weapons = WeaponController.Get();
    if (!weapons) return;
    const bool hasWeapon = weapons->CurrentWeapon() != nullptr;
    const WeaponArchetype current = weapons->CurrentArchetype();
    if (MeleeWeaponDistance < range && range < RangeAttackDistance &&
        !(hasWeapon && current == WeaponArchetype::Ranged)) {
        // The reach grows only if a ranged weapon was really activated, so an NPC without one
        // keeps its present reach.
        if (weapons->ActivateWeaponByType(WeaponArchetype::Ranged)) attackDistance = RangeAttackDistance;
    } else if (range < MeleeWeaponDistance && !(hasWeapon && current == WeaponArchetype::Melee)) {
        ActivateMelee();
    }
}

void SmartHumanoidController::UpdateAttack(Character::AttackState& attackState) {
    const float now = engine::Time::GameTime();
    // The weapon has just stopped aiming: the pose is held for AimDelay, so short breaks between
    // shots do not make the arms drop and rise.
    if (previousAim && !attackState.Aim) {
        smoothAim = true;
        lastAimTime = now;
    }
    // Stores the weapon's own answer, before the hold below changes it. Storing the held value
    // would look like a fresh lowering each frame and the hold would never end.
    previousAim = attackState.Aim;
    if (smoothAim) {
        if (now - lastAimTime < AimDelay)
            attackState.Aim = true;
        else
            smoothAim = false;
    }
    // A friend in the line of fire starts the strafe timer, giving the NPC time to step aside.
    if (attackState.RangedAttackState == Weapons::RangedAttackState::ShootInFriendly)
        strafeTimer = StrafeTime;
    auto* weapons = WeaponController.Get();
    if (!weapons) return;
    // An empty gun is swapped for melee before the attack below is carried out.
    if (!weapons->CheckCurrentWeaponAmmoExist()) ActivateMelee();
    if (attackState.CanAttack) weapons->Attack(enemyTarget.Get());
}

void SmartHumanoidController::DropGunOnDeath() {
    const BaseStatusNPC* status = currentStatus.Get();
    const auto* weapons = WeaponController.Get();
    if (!status || !rootTransform) return;
    const GameManager* game = GameManager::Instance();
    const bool transformersGame = game && game->IsTransformersGame;
    // One unit to the left of the body, so the pick-up does not lie inside it.
    const Vector3 point = rootTransform->position() - rootTransform->right();
    // A transformer of a transformers game would leave energy, a pick-up the game does not have
    // yet; in such a game nobody drops bullets.
    if (transformersGame || !weapons) return;
    const Weapons::Weapon* weapon = weapons->CurrentWeapon();
    // Only the weapon in hand counts: an NPC that dies holding a melee weapon drops no bullets.
    if (!weapon || weapon->Archetype != WeaponArchetype::Ranged) return;
    try {
        PickUps::PickUpManager::Instance().GenerateBulletsOnPoint(point, weapon->AmmoType);
    } catch (const std::logic_error& error) {
        // A missing pick-up template must not stop the rest of the death.
        engine::Log::Error(error.what());
    }
}

// ---- Helpers ----

engine::Vector3 SmartHumanoidController::Position() const {
    const engine::Transform* root = rootTransform.Get();
    // Without a body the brain's own place stands in, so callers get a position even after DeInit.
    return root ? root->position() : transform().position();
}

bool SmartHumanoidController::DebugOn() const {
    return DebugLog && GameManager::ShowDebugs;
}

// The text is built by the caller before this check, so costly messages should ask DebugOn first,
// as SlowUpdate does.
void SmartHumanoidController::DebugMessage(std::string_view text) const {
    if (DebugOn()) engine::Log::Debug(text);
}

}  // namespace Game::Enemy
