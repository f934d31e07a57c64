#pragma once
#include <array>
#include <functional>
#include <vector>

#include "character/AttackState.h"
#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::Enemy {

class BaseNPC;

/// Turns the fighting brains' per-frame request into the body's motion and animator parameters:
/// turning toward the look point, the ground check with its sticky pull, friction, air control
/// and the parameters of the NPC animation data. The animator's root motion moves the body on
/// the ground.
class SmartHumanoidAnimationController : public engine::Component {
  public:
    /// The request of one frame.
    struct Input {
        /// World-space move vector.
        engine::Vector3 CamMove{0.f};
        /// x sideways and y forward amount, used while aiming.
        engine::Vector3 InputMove{0.f};
        engine::Vector3 LookPos{0.f};
        bool SmoothAimRotation = false;
        bool AimTurn = false;
        Character::AttackState AttackState;
    };
    struct LookAtWeights {
        float weight = 1.f, bodyWeight = 0.2f, headWeight = 0.8f, eyesWeight = 0.f, clampWeight = 0.5f;
    };

    static constexpr float MaxCheckGroundVerticalVelocity = 5.f;
    static constexpr float AirSpeed = 6.f;
    static constexpr float AirControl = 2.f;
    static constexpr float AnimSpeedMultiplier = 1.f;

    float AutoTurnThresholdAngle = 100.f;
    float AutoTurnSpeed = 2.f;
    float StationaryTurnSpeed = 180.f;
    float MovingTurnSpeed = 360.f;
    float MoveSpeedMultiplier = 1.f;
    std::int32_t GroundLayerMask = ~0;
    float GroundStickyEffect = 1.f;
    engine::PhysicsMaterial ZeroFrictionMaterial{0.f, 0.f};
    engine::PhysicsMaterial HighFrictionMaterial{1.f, 0.f};
    float GravityMultiplier = 2.f;
    struct LookAtWeights LookAtWeights;
    /// Told the landing speed when the body comes down on the ground.
    std::function<void(float)> OnFallImpactCallback;
    /// Template of the smash explosion of robot NPCs; none for people.
    engine::Ref<engine::GameObject> SmashTemplate;
    /// Optional point to look at.
    engine::Ref<engine::Transform> LookTarget;
    bool DebugLog = false;

    void Init(BaseNPC& npc);
    void DeInit();
    /// One frame of the request.
    void Move(const Input& input);
    /// While the animator's "ForceGet" is set the body cannot move.
    bool CantMove() const;
    void StartInCar(int vehicleType, bool force, bool driverDead);
    /// The smash explosion in front of the body, owned by `owner`, sparing `ignored`.
    void Smash(Character::HitEntity* owner, const std::vector<engine::GameObject*>& ignored);
    /// A player or a robot within 5 m in front.
    bool HasRobotInFront() const;
    bool OnGround() const { return onGround; }
    float ForwardAmount() const { return forwardAmount; }
    float TurnAmount() const { return turnAmount; }
    float StrafeAmount() const { return strafeAmount; }

    /// The hits of the last ground ray, nearest first.
    const std::vector<engine::RaycastHit>& GroundHits() const { return groundHits; }

  protected:
    /// Root motion: the body takes the animator's turn, and on the ground its step as velocity.
    void OnAnimatorMove();
    /// The look-at of the IK pass.
    void OnAnimatorIK(int layer);

    engine::Ref<engine::Animator> controlledAnimator;
    engine::Ref<engine::Rigidbody> rbody;
    engine::Ref<engine::Collider> mainCollider;
    engine::Ref<engine::Transform> rootTransform;
    Input input;
    engine::Vector3 velocity{0.f};
    engine::Vector3 lookPos{0.f};
    float turnAmount = 0.f;
    float forwardAmount = 0.f;
    float strafeAmount = 0.f;
    bool onGround = false;
    std::vector<engine::RaycastHit> groundHits;
    std::array<engine::RaycastHit, 5> currentHits{};

  private:
    void BindAnimator();
    void UnbindAnimator();
    void ConvertMoveInput(const engine::Transform& root);
    void ApplyAutoTurn(const engine::Transform& root);
    /// Turns the transform by the step's turn; the body takes it over later in the step.
    void ApplyExtraTurnRotation(engine::Transform& root, float dt);
    /// True when it held the body to the ground, its pose (the transform's turn included) set.
    bool CheckGroundStatus(engine::Transform& root, engine::Rigidbody& body, float dt);
    /// Something on the ground mask right in front, so the sticky pull would drag the body into it.
    bool FrontBlocked(const engine::Vector3& origin, const engine::Vector3& forward,
                      const engine::Rigidbody& body) const;
    /// FrontBlocked as last looked at, looking again when the answer is old, after a landing,
    /// or when the body turned, moved or started to move since.
    bool FrontBlockedNow(const engine::Vector3& origin, const engine::Vector3& forward,
                         const engine::Rigidbody& body, bool wasGrounded);
    void SetFriction();
    bool IsMoving() const;
    void UpdateVelocities(engine::Rigidbody& body, float dt);
    void UpdateAnimator(float dt);
    void UpdateMeleeParameters(engine::Animator& animator, const Character::AttackState& attack);
    engine::GameObject* RootObject() const;

    /// The last look in front of the feet.
    struct FrontLook {
        bool looked = false;
        bool blocked = false;
        bool moving = false;
        float at = 0.f;
        engine::Vector3 origin{0.f};
        engine::Vector3 forward{0.f};
    } front;
    engine::Ref<engine::Animator> boundAnimator;
    int moveToken = 0, ikToken = 0;
};

}  // namespace Game::Enemy
