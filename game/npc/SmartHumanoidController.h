#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "character/AttackState.h"
#include "character/Faction.h"
#include "character/HitEntity.h"
#include "core/SlowUpdateProc.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"
#include "input/InputFilter.h"
#include "npc/ActionType.h"
#include "npc/BaseControllerNPC.h"
#include "npc/HumanoidSensorType.h"
#include "npc/SmartHumanoidAnimationController.h"

namespace Game::Enemy {

class BaseStatusNPC;
class SmartHumanoidWeaponController;

/// What the combat brain is doing.
enum class ActionState { None = 0, Waypoints = 1, Enemy = 2, RunOut = 3 };

/// The brain of an alarmed NPC: keeps its attackers and the entities its sensor sees, picks the
/// nearest valid one twice a second, fights or flees by temperament along the nav mesh, chooses
/// its weapon by distance, side-steps friends in the line of fire and obstacles its side
/// triggers report, and once nobody is left searches around and turns quiet again.
class SmartHumanoidController : public BaseControllerNPC {
  public:
    /// Metres added to the height of the points the NPC looks at (along its path, at its target).
    static constexpr float TargetHeightOffset = 1.4f;
    /// Per second: each step the forward amount covers LerpMult times the step (at most all) of the way
    /// to its goal.
    static constexpr float LerpMult = 2.f;
    /// Factor on RunSpeed during the first SprintDurationTime seconds of a flight.
    static constexpr float RunOutSpeedCounter = 2.5f;
    /// Metres; not read: the attack waits for the last path corner within a fixed 1 m.
    static constexpr float TargetCornersError = 1.f;
    /// Seconds the aim is held on after the weapon stops asking for it.
    static constexpr float AimDelay = 2.f;
    /// Seconds of the side-step to the right when a friend stands in the line of fire.
    static constexpr float StrafeTime = 1.f;
    /// Seconds without a target (in back-to-quiet mode) before the search begins; each hit on the NPC starts
    /// them again.
    static constexpr float BackToTargetSearchingTime = 5.f;
    /// Seconds of searching after which the body goes back to its quiet brain.
    static constexpr float BackToDummyTime = 3.f;
    /// Seconds the NPC keeps the direction it turned to around an obstacle its front trigger reported, while
    /// it follows a path.
    static constexpr float EvadeTime = 1.f;
    /// The same, in seconds, while it flees.
    static constexpr float RunOutEvadeTime = 5.f;
    /// Factor on RangeAttackDistance, with a ranged weapon, against a target more than 5 m above it.
    static constexpr float AirAttackDistanceCounter = 3.f;
    /// Seconds between two target selections.
    static constexpr float SlowUpdatePeriod = 0.5f;
    /// A chase plans its path again at least this often (seconds), and at once when the target
    /// moves farther than ChaseReplanTargetMove (metres) from where the plan led; in between the
    /// agent's corridor carries the body along the path it has.
    static constexpr float ChaseReplanPeriod = 0.25f;
    /// Metres; see ChaseReplanPeriod.
    static constexpr float ChaseReplanTargetMove = 0.5f;
    /// The sight line to the target is looked along at most this often (seconds); between two
    /// looks the brain keeps the last answer for the same target.
    static constexpr float SightLinePeriod = 0.1f;

    /// Logs the target's name every frame while the game shows debug output.
    bool DebugLog = false;
    /// Temperament: a Coward flees, a Neutral flees once badly hurt, others fight; the body's own links
    /// replace it while the brain drives that body.
    ActionType NPCActionType = ActionType::Neutral;
    /// Forward amount (0..1, the share of a run) asked of the animation when walking; the body moves by root
    /// motion, so it is no speed in m/s.
    float WalkSpeed = 0.5f;
    /// Forward amount (0..1) asked of the animation when running, as WalkSpeed.
    float RunSpeed = 1.f;
    /// Seconds a flight starts at RunSpeed times RunOutSpeedCounter; the body's own links replace it while
    /// the brain drives that body.
    float SprintDurationTime = 2.f;
    /// Metres: the attack distance with a ranged weapon, and the far end of the range that takes one up; Init
    /// takes it from the last ranged weapon's RangedFireDistanceNPC.
    float RangeAttackDistance = 15.f;
    /// Metres: a target nearer than this makes the NPC take its melee weapon; farther (up to
    /// RangeAttackDistance), its ranged one.
    float MeleeWeaponDistance = 2.f;
    /// Metres: the attack distance with a melee weapon.
    float MeleeAttackDistance = 3.4f;
    /// Attacks whatever it sees that is not Friendly, not only the Hostile; cleared when a flight leaves the
    /// active sectors.
    bool IsFCKingManiac = false;
    /// Objects on the "BigDynamic" layer (vehicles) no longer block the line of sight.
    bool VehiclesAsTargets = false;
    /// Moves the body from this brain's request every frame; initialised with the body and released with it.
    engine::Ref<SmartHumanoidAnimationController> AnimationController;
    /// The weapons of the body; initialised with the body and released with it.
    engine::Ref<SmartHumanoidWeaponController> WeaponController;
    /// The trigger volume the hero's aim assistance finds the NPC by: on while the brain drives a body.
    engine::Ref<engine::Collider> AutoAimTrigger;
    /// Only plans the paths (the body moves by root motion); on while the brain drives a body.
    engine::Ref<engine::NavMeshAgent> NavMeshAgent;

    SmartHumanoidController();
    ~SmartHumanoidController() override;

    void Init(BaseNPC& npc) override;
    void DeInit() override;
    void OnPhysicsStep() override;

    void AddPersonalTarget(Character::HitEntity* newTarget);
    void AddTarget(Character::HitEntity* newTarget, bool toSecondary);
    void RemoveTarget(Character::HitEntity* oldTarget, bool fromSighnLine);
    /// Turns the back-to-quiet mode on: once nobody is left the NPC searches and turns quiet.
    virtual void InitBackToDummyLogic();
    void ResetSearchTimer(Character::HitEntity* disturber);
    void UpdateSensorInfo(HumanoidSensorType sensorType);
    void DropSensorStatus();
    float FollowDistance() const { return attackDistance - 2.f; }
    void AggroOnHitEvent(Character::HitEntity* disturber) { AddPersonalTarget(disturber); }

    // ---- Read by tests and tools ----
    Character::HitEntity* EnemyTarget() const { return enemyTarget.Get(); }
    ActionState CurrentActionState() const { return currentActionState; }
    bool ChangeOnDummy() const { return changeOnDummy; }
    float BackToTargetSearchingLeft() const { return BackToTargetSearching; }
    const std::vector<engine::Ref<Character::HitEntity>>& PersonalTargets() const { return personalTargets; }
    const std::vector<engine::Ref<Character::HitEntity>>& TargetsInSight() const {
        return targetInSightSensor;
    }
    const std::vector<engine::Ref<Character::HitEntity>>& SecondaryTargetsInSight() const {
        return secondaryTargetInSightSensor;
    }
    bool FrontBlocked() const { return frontBlocked; }
    /// The move steers round what the side sensors report (on its way, not while it fights).
    bool AvoidsObstacles() const {
        return IsInited && moveToDestination && (!attackEnemy || currentActionState == ActionState::RunOut);
    }
    /// The request last handed to the animation controller.
    const SmartHumanoidAnimationController::Input& LastInput() const { return input; }
    float MoveSpeed() const { return moveSpeed; }
    /// This frame's decision to attack the target.
    bool AttackEnemy() const { return attackEnemy; }
    /// This frame's decision to move.
    bool MoveToDestination() const { return moveToDestination; }
    float AttackDistance() const { return attackDistance; }
    /// Seconds left of the side-step around an obstacle.
    float EvadeTimeLeft() const { return evadeTimer; }

  protected:
    void FrameStep() override;
    /// Target selection, every SlowUpdatePeriod.
    virtual void SlowUpdate();
    /// The temperament's answer to the chosen target this frame: engage or flee.
    virtual void ActOnTarget(Character::HitEntity& target);
    /// Whether an attacker may join the personal targets: anyone not Friendly.
    virtual bool MayBecomePersonalTarget(const Character::HitEntity& target) const;
    /// Whether an entity may join a sight list: anyone not Friendly.
    virtual bool MayBecomeTarget(const Character::HitEntity& target) const;
    /// The selection's filter of the personal targets.
    virtual bool PersonalFilter(const Character::HitEntity* target) const;
    /// The selection's filter of the two sight lists.
    virtual bool SensorFilter(const Character::HitEntity* target) const;
    /// Current health at or below 0.3 of the maximum.
    bool BadlyHurt() const;
    void UpdateEnemyState(float sqrRange);
    void RunAwayFromTarget(Character::HitEntity& target);
    void UpdateEnemyLostState();
    void SearchForTarget();
    bool CalculatePathToPoint(const engine::Vector3& point);
    void SetNavMeshPath();
    /// Runs along the way to `point` as CalculatePathToPoint and SetNavMeshPath do, but keeps
    /// following the path it has while that still leads to the point (see ChaseReplanPeriod).
    /// False when no way leads there; nothing is followed then.
    bool ChaseToPoint(const engine::Vector3& point);
    void SwitchOnComfortWeapon(float range);
    void UpdateAttack(Character::AttackState& attackState);
    void ProceedMove();
    engine::Vector3 SmoothVelocityVector(const engine::Vector3& v);
    engine::Vector3 CalculateMoveVectorWithObstaclesAvoid(engine::Vector3 v, bool resetEvade,
                                                          float evadeTime);
    bool TargetInSightLine(const Character::HitEntity& target) const;
    /// TargetInSightLine at SightLinePeriod: a new target is looked at at once.
    bool TargetSeen(Character::HitEntity& target);
    void DropGunOnDeath();

    std::vector<engine::Ref<Character::HitEntity>> personalTargets, targetInSightSensor,
        secondaryTargetInSightSensor;
    std::vector<engine::Ref<Character::HitEntity>> personalTargetsToAttack, targetsToAttack,
        secondaryTargetsToAttack;
    std::function<bool(const Character::HitEntity*)> personaltargetsToAttackPredicate,
        targetsToAttackPredicate;
    engine::Ref<BaseStatusNPC> currentStatus;
    engine::Ref<engine::Transform> rootTransform;
    ActionState currentActionState = ActionState::None;
    bool attackEnemy = false;
    bool moveToDestination = false;
    engine::Ref<Character::HitEntity> enemyTarget;
    float rangeToNearestTarget = 0.f;
    engine::Vector3 enemyTargetPosition{0.f};
    float attackDistance = 0.f;
    std::unique_ptr<Character::InputFilter> velocityFilter;
    float moveSpeed = 1.f;
    float smoothedSpeed = 0.f;
    SmartHumanoidAnimationController::Input input;
    float startRunTime = 0.f;
    bool previousAim = false;
    float lastAimTime = 0.f;
    bool smoothAim = false;
    Character::AttackState currentAttackState;
    float strafeTimer = 0.f;
    float BackToTargetSearching = 0.f;
    bool changeOnDummy = false;
    float SearchingStartTime = 0.f;
    bool frontBlocked = false, rightBlocked = false, leftBlocked = false;
    engine::Vector3 stashedMoveVector{0.f};
    float evadeTimer = 0.f;
    std::int32_t bigDynamicLM = 0;
    engine::NavMeshPath path;
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;

    /// The last path a chase found: where it was asked to lead, where it ends, and when.
    struct ChasePlan {
        bool live = false;
        engine::Vector3 point{0.f};
        engine::Vector3 end{0.f};
        float time = 0.f;
    };
    ChasePlan chasePlan;
    bool ChasePlanStillLeadsTo(const engine::Vector3& point) const;

    /// The last look along the sight line: at whom, when, and whether the way was clear.
    struct KeptSight {
        engine::Ref<Character::HitEntity> target;
        float time = 0.f;
        bool seen = false;
    };
    KeptSight keptSight;

  private:
    /// The values the scene gave the brain, which Init overwrites from each body it takes; put
    /// back at DeInit so that the next body of the pooled brain starts from the same brain.
    struct SceneValues {
        ActionType NPCActionType = ActionType::Neutral;
        float SprintDurationTime = 0.f;
        float RangeAttackDistance = 0.f;
        bool IsFCKingManiac = false;
    };
    void KeepSceneValues();
    void RestoreSceneValues();
    /// Forgets the fight: targets, timers and the movement state of the last body.
    void ClearRunState();
    /// How the NPC's side stands toward `target`'s; Neutral without a faction manager.
    Character::Relations RelationTo(const Character::HitEntity& target) const;
    /// One list of the selection: filters `from` into `scratch` and measures what is left.
    /// `standIn` adds the entity that now stands for a hidden player.
    void SelectFrom(std::vector<engine::Ref<Character::HitEntity>>& from,
                    std::vector<engine::Ref<Character::HitEntity>>& scratch,
                    bool (SmartHumanoidController::*filter)(const Character::HitEntity*) const,
                    void (SmartHumanoidController::*standIn)(Character::HitEntity*),
                    Character::HitEntity*& best, float& bestRange);
    void AddStandInPersonal(Character::HitEntity* standIn) { AddPersonalTarget(standIn); }
    void AddStandInPrimary(Character::HitEntity* standIn) { AddTarget(standIn, false); }
    void AddStandInSecondary(Character::HitEntity* standIn) { AddTarget(standIn, true); }
    void RemoveEverywhere(const Character::HitEntity* target);
    static void PurgeDestroyed(std::vector<engine::Ref<Character::HitEntity>>& list);
    bool ActivateMelee();
    /// Whether the brain's debug lines are written; a line is only put together when they are.
    bool DebugOn() const;
    void DebugMessage(std::string_view text) const;
    engine::Vector3 Position() const;
    bool StandsInActiveSector() const;

    SceneValues sceneValues;
    bool sceneValuesKept = false;
};

}  // namespace Game::Enemy
