#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/LimbIK.h"
#include "engine/anim/Pose.h"
#include "engine/scene/Event.h"

namespace engine {

/// What a layer plays (current) or fades into (next).
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;  ///< of "LayerName.StateName"
    int tagHash = 0;
    /// Passes played: 0 at the start, 1 at the end of the first pass, and on past 1 (a looping
    /// state keeps counting its loops; a non-looping one holds its last pose meanwhile).
    float normalizedTime = 0.f;
    /// Seconds of one pass at speed 1.
    float length = 0.f;
    float speed = 1.f;
    /// The value of the state's speed parameter (1 without one).
    float speedMultiplier = 1.f;
    bool loop = false;

    /// The state's name, or "LayerName.StateName".
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

/// A clip a layer's state plays and its share of that state's pose.
struct AnimatorClipInfo {
    ClipPtr clip;
    float weight = 0.f;
};

/// Plays an AnimatorController on the bones under its object: the state machines of its layers
/// advance by the parameters, their clips are blended into the bones' local poses, root motion is
/// reported (and applied), and the look-at callback may turn the head. Runs in
/// FramePhase::Animation, or in FramePhase::PhysicsAnimation in AnimatePhysics mode.
///
/// Each update, in order: layer by layer, time advances, events fire, a finished cross-fade ends,
/// one transition may start, behaviours get their update; then the bones are posed, root motion
/// goes to `animatorMove` (or, when it has no handler and applyRootMotion is on, to the transform),
/// then `animatorIK` runs for each layer with an IK pass and the look-at is applied.
///
/// Parameters are addressed by name or by StringToHash(name); an unknown name or a wrong type is
/// logged once per animator and ignored.
class Animator : public AnimatedComponent {
  public:
    static int StringToHash(std::string_view name) { return AnimatorHash(name); }

    Animator() = default;
    explicit Animator(ControllerPtr controller) { SetController(std::move(controller)); }
    ~Animator() override;

    const ControllerPtr& controller() const { return controller_; }
    /// Swaps the controller: states and parameters start over from its defaults; the bones are
    /// found again at the next update. Deferred to the end of the update when called inside one.
    void SetController(ControllerPtr controller);
    /// Puts the bones back in their bound pose, finds them again and restarts every layer in its
    /// default state with the parameters at their defaults.
    void Rebind();
    /// The controller is set (and its parameters exist).
    bool isInitialized() const { return controller_ != nullptr; }

    // ---- Parameters ----
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(int id, float value) { SetFloat(id, value, {}); }
    /// Moves the parameter toward `value`, critically damped over about `dampTime` seconds, by one
    /// step of `deltaTime` seconds; dampTime 0 sets it.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloat(StringToHash(name), value, dampTime, deltaTime, name);
    }
    void SetFloat(int id, float value, float dampTime, float deltaTime) {
        SetFloat(id, value, dampTime, deltaTime, {});
    }
    float GetFloat(std::string_view name) const { return Get(StringToHash(name), Kind::Float, name); }
    float GetFloat(int id) const { return Get(id, Kind::Float, {}); }
    void SetInteger(std::string_view name, int value) {
        Set(StringToHash(name), Kind::Int, float(value), name);
    }
    void SetInteger(int id, int value) { Set(id, Kind::Int, float(value), {}); }
    int GetInteger(std::string_view name) const { return int(Get(StringToHash(name), Kind::Int, name)); }
    int GetInteger(int id) const { return int(Get(id, Kind::Int, {})); }
    void SetBool(std::string_view name, bool value) {
        Set(StringToHash(name), Kind::Bool, value ? 1.f : 0.f, name);
    }
    void SetBool(int id, bool value) { Set(id, Kind::Bool, value ? 1.f : 0.f, {}); }
    bool GetBool(std::string_view name) const { return Get(StringToHash(name), Kind::Bool, name) != 0.f; }
    bool GetBool(int id) const { return Get(id, Kind::Bool, {}) != 0.f; }
    /// Sets the trigger; it stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(std::string_view name) { Set(StringToHash(name), Kind::Trigger, 1.f, name); }
    void SetTrigger(int id) { Set(id, Kind::Trigger, 1.f, {}); }
    void ResetTrigger(std::string_view name) { Set(StringToHash(name), Kind::Trigger, 0.f, name); }
    void ResetTrigger(int id) { Set(id, Kind::Trigger, 0.f, {}); }

    // ---- States and layers ----
    int layerCount() const { return int(layers_.size()); }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The state a cross-fade leads to; all zero when the layer is not in one.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    /// The clips of the layer's current state with weight (a blend tree's children by the
    /// parameters now); empty for a state without clips.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    /// Layer 0 always counts fully, whatever its weight.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    /// Playback speed of every layer; default 1, 0 holds the pose.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // ---- Root motion ----
    /// Whether the animator moves its transform by the states' root motion when `animatorMove` has
    /// no handler. Default off.
    bool applyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool on) { applyRootMotion_ = on; }
    /// The last update's root motion: world-space movement and rotation (about world up).
    const Vector3& deltaPosition() const { return deltaPosition_; }
    const Quaternion& deltaRotation() const { return deltaRotation_; }
    /// The transform's pose with the last update's root motion added.
    Vector3 rootPosition() const;
    Quaternion rootRotation() const;
    /// Raised after the bones are posed, in every update; a handler takes over the root motion.
    Event<void()> animatorMove;

    // ---- Look-at ----
    /// Raised with the layer index for each layer with an IK pass, after the root motion. Look-at
    /// settings are cleared before each call: set them inside it.
    Event<void(int)> animatorIK;
    void SetLookAtPosition(const Vector3& worldPosition) { lookAt_.position = worldPosition; }
    /// Overall weight, then the body's, head's and eyes' share (eyes are not animated) and how far
    /// the turn is clamped (0 free, 0.5 at most 90 degrees, 1 none).
    void SetLookAtWeight(float weight, float bodyWeight = 0.f, float headWeight = 1.f, float eyesWeight = 0.f,
                         float clampWeight = 0.5f);
    /// Bone names the look-at turns (found at bind); default "head" and "spine".
    void SetLookAtBones(std::string head, std::string body);

    // ---- Limb goals ----
    /// Set inside the IK callback like the look-at (cleared before each call); after it, each
    /// limb with a weight is bent toward its goal (LimbIK.h). Bones by LimbBones::Names.
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position) { Limb(goal).position = position; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { Limb(goal).positionWeight = weight; }
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { Limb(goal).rotation = rotation; }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { Limb(goal).rotationWeight = weight; }
    void SetIKHintPosition(AvatarIKHint hint, const Vector3& position) {
        limbGoals_[std::size_t(hint)].hintPosition = position;
    }
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
        limbGoals_[std::size_t(hint)].hintWeight = weight;
    }
    /// The goal as the last IK callback left it.
    const LimbGoal& GetIKGoal(AvatarIKGoal goal) const { return limbGoals_[std::size_t(goal)]; }

    // ---- Behaviours ----
    /// The first behaviour of type T on any state, or null.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& layer : behaviours_)
            for (const auto& state : layer)
                for (const auto& b : state)
                    if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    void Advance(float deltaSeconds) override;

    // ---- Stepping at a lower rate ----
    /// Steps only on the frames whose count leaves `phase` when divided by `every` (from 1;
    /// `phase` is taken modulo it); the time of the frames between is held and added to the next
    /// step, so the motion over time is the same. 1 (the default) steps every frame; a step of
    /// zero time always runs.
    void SetStepEvery(int every, int phase = 0);
    int stepEvery() const { return stepEvery_; }
    /// Game time the last step covered, seconds, the held frames included.
    float lastStepSeconds() const { return lastStepSeconds_; }

  private:
    enum class Kind { Float, Int, Bool, Trigger };
    struct Playing {
        int state = -1;
        float time = 0.f;      // normalised
        float previous = 0.f;  // normalised time before the last advance
        bool fresh = false;    // the last advance was its first: its start point counts
        bool advanced = false;
    };
    struct LayerRun {
        Playing current;
        Playing next;
        const AnimatorTransition* transition = nullptr;
        float elapsed = 0.f;
        float weight = 1.f;
        bool pendingEnter = true;
        std::vector<char> mask;  // per bone; empty: every bone
    };
    struct LookAt {
        Vector3 position{0.f};
        float weight = 0.f, body = 0.f, head = 1.f, clamp = 0.5f;
    };

    int ParameterOf(int id, Kind kind, std::string_view name) const;
    void Set(int id, Kind kind, float value, std::string_view name);
    float Get(int id, Kind kind, std::string_view name) const;
    void SetFloat(int id, float value, std::string_view name);
    void SetFloat(int id, float value, float dampTime, float deltaTime, std::string_view name);
    void Warn(int id, std::string_view name, const char* what) const;

    /// Adds `deltaSeconds` to the held time; true when this frame is not a step of the rate,
    /// else `deltaSeconds` becomes the held time.
    bool HoldsStep(float& deltaSeconds);
    void ApplyController();
    void ResetRuntime();
    void Bind();
    AnimatorStateInfo InfoOf(int layer, const Playing& p) const;
    const AnimatorState& StateOf(int layer, int state) const;
    float StateSpeed(const AnimatorState& s) const;
    float StateLength(const AnimatorState& s) const;

    // Layer stepping (AnimatorStates.cpp).
    void StepLayer(int layer, float dt);
    void AdvancePlaying(int layer, Playing& p, float dt);
    void FireEvents(int layer, const Playing& p);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, int layer, const Playing& p) const;
    bool TryTransitions(int layer);
    void StartTransition(int layer, const AnimatorTransition& t);
    void FinishTransition(int layer);
    void RaiseEnter(int layer, const Playing& p);
    void RaiseExit(int layer, const Playing& p);
    void RaiseUpdate(int layer, const Playing& p);

    // Posing (AnimatorPose.cpp).
    void MotionWeights(const AnimatorState& s, std::vector<float>& out) const;
    void SampleState(int layer, const Playing& p, float weight);
    void PoseBones();
    void ComputeRootMotion(float dt);
    void ApplyRootMotion();
    void RunIK();
    void ApplyLookAt();
    void ApplyLimbGoals();
    LimbGoal& Limb(AvatarIKGoal goal) { return limbGoals_[std::size_t(goal)]; }

    ControllerPtr controller_;
    ControllerPtr pendingController_;
    bool hasPendingController_ = false;
    std::vector<float> values_;
    std::vector<float> velocities_;
    std::vector<LayerRun> layers_;
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> behaviours_;
    mutable std::vector<int> warned_;
    BoundBones bound_;
    bool bonesBound_ = false;
    PoseMixer mixer_;
    std::vector<Quaternion> poseRotations_;
    std::vector<Vector3> posePositions_;
    mutable std::vector<float> weights_;  // scratch
    float speed_ = 1.f;
    bool applyRootMotion_ = false;
    bool advancing_ = false;
    int stepEvery_ = 1;
    int stepPhase_ = 0;
    float heldSeconds_ = 0.f;
    float lastStepSeconds_ = 0.f;
    Vector3 deltaPosition_{0.f};
    Quaternion deltaRotation_ = Identity();
    LookAt lookAt_;
    std::string headBoneName_ = "head";
    std::string bodyBoneName_ = "spine";
    Ref<Transform> headBone_;
    Ref<Transform> bodyBone_;
    std::array<LimbGoal, 4> limbGoals_{};
    std::array<LimbBones, 4> limbBones_{};
};

}  // namespace engine
