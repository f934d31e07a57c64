/*
 * Holds an animator's runtime state and drives its update. Setting a controller rebuilds the
 * layers, behaviours and parameter values, while the bones are bound only at the next Advance that
 * steps. Parameter calls turn an id into an index shared by the controller's parameter list,
 * values_ and velocities_, and the state queries read those values for speeds and blend weights.
 * Advance gathers held time, steps the layers, poses the bones, handles root motion and IK, and
 * only then installs a controller that was set meanwhile.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// The cast relies on Animator::Kind and AnimatorParameterType listing their values in the same
// order.
AnimatorParameterType TypeOf(int kind) {
    return AnimatorParameterType(kind);
}

// Critically damped approach of `target`; `velocity` carries over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(smoothTime, 1e-4f);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) without calling it. From 0 toward 1 at rest, with smoothTime 0.2 and dt
    // 0.1, omega is 10 and x is 1, so decay is about 0.368, the result 0.263 and the new velocity
    // 3.68.
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target > current) == (out > target)) {  // never past the target
        out = target;
        velocity = 0.f;
    }
    return out;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int h = AnimatorHash(name);
    // A default info, returned for a bad layer or a layer without a state, has hash 0 and must
    // match no name.
    return shortNameHash != 0 && (h == shortNameHash || h == fullPathHash);
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return shortNameHash != 0 && AnimatorHash(tag) == tagHash;
}

Animator::~Animator() = default;

// ---------------------------------------------------------------- controller and binding

void Animator::SetController(ControllerPtr controller) {
    // Applying at once would clear the layers and behaviours that the running update is still
    // using. The separate flag is needed because null is a valid controller to switch to. If
    // several are set in one update, the last wins.
    if (advancing_) {
        pendingController_ = std::move(controller);
        hasPendingController_ = true;
        return;
    }
    controller_ = std::move(controller);
    ApplyController();
}

void Animator::ApplyController() {
    // Cleared before the null test, so an animator without a controller has no layers and the
    // layer queries return their empty results.
    behaviours_.clear();
    layers_.clear();
    values_.clear();
    bonesBound_ = false;
    if (!controller_) return;
    controller_->Compile();
    layers_.resize(controller_->layerCount());
    behaviours_.resize(controller_->layerCount());
    for (std::size_t l = 0; l < controller_->layerCount(); ++l) {
        const AnimatorLayer& layer = controller_->layer(l);
        for (const AnimatorState& s : layer.states) {
            // Every state gets a list, even an empty one, so that the state index also indexes
            // behaviours_[l].
            auto& list = behaviours_[l].emplace_back();
            for (const auto& make : s.behaviours) list.push_back(make());
        }
    }
    ResetRuntime();
}

// Needs a controller. Replacing each LayerRun also drops its bone mask, and an empty mask means
// every bone, so both callers clear bonesBound_ first to make the next Advance run Bind and
// rebuild it. Behaviour objects are kept: after Rebind the same instances go on, while
// ApplyController has just made new ones.
void Animator::ResetRuntime() {
    const auto& params = controller_->parameters();
    values_.resize(params.size());
    velocities_.assign(params.size(), 0.f);
    for (std::size_t i = 0; i < params.size(); ++i) values_[i] = params[i].defaultValue;
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const AnimatorLayer& layer = controller_->layer(l);
        LayerRun& run = layers_[l];
        run = LayerRun{};
        // -1 marks a layer without states; InfoOf and the clip query test for it before calling
        // StateOf, which does no range check.
        run.current.state = layer.states.empty() ? -1 : layer.defaultIndex;
        run.weight = layer.defaultWeight;
    }
    heldSeconds_ = 0.f;
    deltaPosition_ = Vec3::Zero;
    deltaRotation_ = Identity();
}

void Animator::Rebind() {
    if (!controller_) return;
    if (bonesBound_)
        for (std::size_t i = 0; i < bound_.size(); ++i)
            if (Transform* bone = bound_.bone(i))
                bone->SetLocalPositionAndRotation(bound_.defaultPosition(i), bound_.defaultRotation(i));
    bonesBound_ = false;
    ResetRuntime();
}

void Animator::Bind() {
    bonesBound_ = true;
    const BoneTable& table = controller_->bones();
    // Missing bones are only reported; their entries stay in the table, so indices into the pose
    // arrays and masks still match it.
    int missing = bound_.Bind(transform(), table);
    if (missing > 0)
        Log::Warning("Animator on '" + gameObject().name() + "': " + std::to_string(missing) + " of " +
                     std::to_string(table.size()) + " bones not found");
    poseRotations_.resize(table.size());
    posePositions_.resize(table.size());
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const auto& maskNames = controller_->layer(l).mask;
        auto& mask = layers_[l].mask;
        mask.clear();
        if (maskNames.empty()) continue;
        // Starts with every bone excluded. If none of the mask names is found, it stays that way,
        // unlike the empty mask of a layer that names no bones.
        mask.assign(table.size(), 0);
        std::vector<Transform*> roots;
        for (const auto& name : maskNames)
            if (Transform* t = FindBone(transform(), name)) roots.push_back(t);
        for (std::size_t b = 0; b < table.size(); ++b) {
            Transform* bone = bound_.bone(b);
            // A named bone brings its whole subtree: naming "spine" also marks the bones below it,
            // but not its parent.
            for (Transform* r : roots)
                if (bone && (bone == r || bone->IsChildOf(*r))) mask[b] = 1;
        }
    }
    headBone_ = Ref<Transform>(FindBone(transform(), headBoneName_));
    bodyBone_ = Ref<Transform>(FindBone(transform(), bodyBoneName_));
    limbBones_.fill(LimbBones{});
}

void Animator::SetLookAtBones(std::string head, std::string body) {
    headBoneName_ = std::move(head);
    bodyBoneName_ = std::move(body);
    // Before the first bind only the names are stored, and Bind looks them up.
    if (bonesBound_) {
        headBone_ = Ref<Transform>(FindBone(transform(), headBoneName_));
        bodyBone_ = Ref<Transform>(FindBone(transform(), bodyBoneName_));
    }
}

// ---------------------------------------------------------------- parameters

void Animator::Warn(int id, std::string_view name, const char* what) const {
    // Keyed by id alone, so an id is logged once whichever problem comes first, and the list
    // survives a change of controller.
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
    warned_.push_back(id);
    std::string label = name.empty() ? std::to_string(id) : std::string(name);
    Log::Warning(Format("Animator on '{0}': parameter '{1}' {2}", {gameObject().name(), label, what}));
}

int Animator::ParameterOf(int id, Kind kind, std::string_view name) const {
    int index = controller_ ? controller_->ParameterIndex(id) : -1;
    if (index < 0) {
        Warn(id, name, "does not exist");
        return -1;
    }
    AnimatorParameterType type = controller_->parameters()[std::size_t(index)].type;
    // Floats and ints read and write each other, as do bools and triggers.
    auto numeric = [](AnimatorParameterType t) {
        return t == AnimatorParameterType::Float || t == AnimatorParameterType::Int;
    };
    // Compares the two families, not the exact types: Int passes for a Float request and Trigger
    // for a Bool one, but Bool fails for Float.
    bool fits = numeric(type) == numeric(TypeOf(int(kind)));
    if (!fits) {
        Warn(id, name, "has another type");
        return -1;
    }
    return index;
}

void Animator::Set(int id, Kind kind, float value, std::string_view name) {
    int index = ParameterOf(id, kind, name);
    if (index < 0) return;
    if (controller_->parameters()[std::size_t(index)].type == AnimatorParameterType::Int)
        value = std::trunc(value);
    values_[std::size_t(index)] = value;
}

float Animator::Get(int id, Kind kind, std::string_view name) const {
    int index = ParameterOf(id, kind, name);
    return index < 0 ? 0.f : values_[std::size_t(index)];
}

void Animator::SetFloat(int id, float value, std::string_view name) {
    int index = ParameterOf(id, Kind::Float, name);
    if (index < 0) return;
    values_[std::size_t(index)] = value;
    // Drops the speed left from damped calls, so that the next one starts from rest at this value.
    velocities_[std::size_t(index)] = 0.f;
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime, std::string_view name) {
    int index = ParameterOf(id, Kind::Float, name);
    if (index < 0) return;
    auto i = std::size_t(index);
    // With damping on, a deltaTime of 0 or less leaves both value and velocity as they are.
    if (dampTime <= 0.f) {
        values_[i] = value;
        velocities_[i] = 0.f;
    } else if (deltaTime > 0.f) {
        values_[i] = SmoothDamp(values_[i], value, velocities_[i], dampTime, deltaTime);
    }
}

// ---------------------------------------------------------------- state queries

const AnimatorState& Animator::StateOf(int layer, int state) const {
    return controller_->layer(std::size_t(layer)).states[std::size_t(state)];
}

float Animator::StateSpeed(const AnimatorState& s) const {
    float mult = s.speedIndex >= 0 ? values_[std::size_t(s.speedIndex)] : 1.f;
    return s.speed * mult;
}

// For a blend, the length is the weighted sum of the clip lengths: clips of 1 s and 2 s at weights
// 0.25 and 0.75 give 1.75 s, so it changes with the parameters. A state without motions uses its
// own length. This overwrites the scratch weights_, so a caller must not rely on weights it
// computed there earlier. The floor keeps the result above zero.
float Animator::StateLength(const AnimatorState& s) const {
    float length = 0.f;
    if (s.motions.size() == 1 && s.motions[0].clip) {
        length = s.motions[0].clip->length();
    } else if (!s.motions.empty()) {
        MotionWeights(s, weights_);
        for (std::size_t i = 0; i < s.motions.size(); ++i)
            if (s.motions[i].clip) length += weights_[i] * s.motions[i].clip->length();
    } else {
        length = s.length;
    }
    return std::max(length, 1e-4f);
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const AnimatorState& s = StateOf(layer, p.state);
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = p.time;
    info.length = StateLength(s);
    info.speed = s.speed;
    info.speedMultiplier = s.speedIndex >= 0 ? values_[std::size_t(s.speedIndex)] : 1.f;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return InfoOf(layer, layers_[std::size_t(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    // This also rejects layer numbers out of range, so the index below is valid.
    if (!IsInTransition(layer)) return {};
    return InfoOf(layer, layers_[std::size_t(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[std::size_t(layer)].transition != nullptr;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (layer < 0 || layer >= layerCount() || layers_[std::size_t(layer)].current.state < 0) return out;
    const AnimatorState& s = StateOf(layer, layers_[std::size_t(layer)].current.state);
    MotionWeights(s, weights_);
    for (std::size_t i = 0; i < s.motions.size(); ++i)
        if (s.motions[i].clip && weights_[i] > 0.f) out.push_back({s.motions[i].clip, weights_[i]});
    return out;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.f;
    return layer == 0 ? 1.f : layers_[std::size_t(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer > 0 && layer < layerCount()) layers_[std::size_t(layer)].weight = std::clamp(weight, 0.f, 1.f);
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float /*eyesWeight*/,
                               float clampWeight) {
    lookAt_.weight = std::clamp(weight, 0.f, 1.f);
    // The body and head shares have no upper limit here; only the overall weight and the clamp are
    // held to 0..1.
    lookAt_.body = std::max(bodyWeight, 0.f);
    lookAt_.head = std::max(headWeight, 0.f);
    lookAt_.clamp = std::clamp(clampWeight, 0.f, 1.f);
}

Vector3 Animator::rootPosition() const {
    return transform().position() + deltaPosition_;
}

Quaternion Animator::rootRotation() const {
    // The delta turns about world axes, so it is multiplied on the left.
    return deltaRotation_ * transform().rotation();
}

// ---------------------------------------------------------------- the update

void Animator::SetStepEvery(int every, int phase) {
    stepEvery_ = std::max(1, every);
    // The remainder of a negative phase is negative in C++; the second step brings it into range.
    // Phase -1 with every 4 gives -1, then 3.
    stepPhase_ = ((phase % stepEvery_) + stepEvery_) % stepEvery_;
}

bool Animator::HoldsStep(float& deltaSeconds) {
    // A step of zero or negative time runs at once and leaves the held time for the next real
    // step.
    if (deltaSeconds <= 0.f) return false;
    heldSeconds_ += deltaSeconds;
    // With every 3, phase 0 and frames of 0.016 s, counts 1 and 2 are held and count 3 steps with
    // 0.048 s.
    if (stepEvery_ > 1 && Time::FrameCount() % stepEvery_ != stepPhase_) return true;
    deltaSeconds = heldSeconds_;
    heldSeconds_ = 0.f;
    return false;
}

void Animator::Advance(float deltaSeconds) {
    if (!controller_) return;
    if (HoldsStep(deltaSeconds)) return;
    // Recorded before speed_ is applied, so it is game time and not playback time.
    lastStepSeconds_ = deltaSeconds;
    if (!bonesBound_) Bind();
    struct Advancing {  // cleared even when a behaviour or callback throws
        explicit Advancing(bool& flag) : flag(flag) { flag = true; }
        ~Advancing() { flag = false; }
        bool& flag;
    };
    {
        // The guard covers everything that can call user code, so layerCount() cannot change
        // through SetController during the loop. IK comes last because it adjusts bones that
        // PoseBones has already written.
        Advancing guard(advancing_);
        float dt = deltaSeconds * speed_;
        for (int l = 0; l < layerCount(); ++l) StepLayer(l, dt);
        PoseBones();
        ComputeRootMotion(dt);
        ApplyRootMotion();
        RunIK();
    }
    // Runs after the guard's scope has ended. If a callback throws, this is skipped and the
    // waiting controller stays pending until an update completes.
    if (hasPendingController_) {
        hasPendingController_ = false;
        controller_ = std::move(pendingController_);
        ApplyController();
    }
}

}  // namespace engine
