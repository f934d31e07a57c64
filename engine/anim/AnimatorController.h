#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Pose.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// The number an animator addresses a parameter, state or tag name by (FNV-1a of the UTF-8 bytes).
int AnimatorHash(std::string_view name);

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    /// The value after a bind: the float, the int, or non-zero for a set bool.
    float defaultValue = 0.f;
};

enum class AnimatorConditionMode {
    Greater,   ///< float or int parameter > threshold
    Less,      ///< float or int parameter < threshold
    Equals,    ///< int parameter == threshold
    NotEqual,  ///< int parameter != threshold
    If,        ///< bool or trigger set
    IfNot,     ///< bool or trigger not set
};

struct AnimatorCondition {
    AnimatorConditionMode mode;
    std::string parameter;
    float threshold = 0.f;
    int parameterIndex = -1;  ///< filled when the controller is compiled
};

/// A way from one state to another (or from any state). Taken when every condition holds and,
/// with an exit time, once the source's normalised time reaches it (on a looping source with an
/// exit time below 1, at that point of every pass). Triggers among its conditions are consumed
/// when it is taken. A transition with neither conditions nor exit time is never taken.
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;
    /// Cross-fade length in seconds of the source's playback; 0 switches at once.
    float duration = 0.25f;
    /// Normalised time the destination starts at.
    float offset = 0.f;
    /// Any-state transitions only: whether it may restart the state already playing.
    bool canTransitionToSelf = false;
    int destinationIndex = -1;  ///< filled when the controller is compiled

    AnimatorTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.f) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorTransition& ExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
};

/// A call by name on the animator's object when the state's playback passes `normalizedTime`
/// (in [0, 1), once per pass of a looping state).
struct AnimatorEvent {
    float normalizedTime = 0.f;
    std::string function;
    MessageArg argument;
};

/// One clip of a state, or one child of its blend tree.
struct AnimatorMotion {
    ClipPtr clip;
    /// Blend tree: the parameter value (1D) or point (2D) where this child has full weight.
    float threshold = 0.f;
    Vector2 position{0.f};
    /// Blend tree: root motion this child adds by its weight to the state's own (metres per
    /// second in the animator's local axes, degrees per second about its up axis), so a walk and a
    /// run in one tree move at their own speeds.
    Vector3 rootVelocity{0.f};
    float rootTurnRate = 0.f;
    std::vector<int> trackBone;  ///< filled when the controller is compiled
};

enum class BlendTreeType {
    /// Children on a line of one float parameter; the two around the value share the weight.
    Simple1D,
    /// Children at directions of two float parameters (a child at the centre is the idle).
    SimpleDirectional2D,
};

struct AnimatorState {
    std::string name;
    std::string tag;
    /// One clip, or the children of a blend tree.
    std::vector<AnimatorMotion> motions;
    bool isBlendTree = false;
    BlendTreeType blendType = BlendTreeType::Simple1D;
    std::string blendParameter;
    std::string blendParameterY;
    /// Seconds of one pass when the state has no clip.
    float length = 1.f;
    bool loop = true;
    float speed = 1.f;
    /// Float parameter the speed is multiplied by; empty for none.
    std::string speedParameter;
    /// Root motion while the state plays at speed 1: metres per second in the animator's local axes
    /// and degrees per second about its up axis.
    Vector3 rootVelocity{0.f};
    float rootTurnRate = 0.f;
    std::vector<AnimatorEvent> events;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::function<std::unique_ptr<StateMachineBehaviour>()>> behaviours;

    // Filled when the controller is compiled.
    int nameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    int blendIndex = -1;
    int blendIndexY = -1;
    int speedIndex = -1;

    AnimatorTransition& AddTransition(std::string destinationState);
    AnimatorState& AddEvent(float normalizedTime, std::string function, MessageArg argument = {});
    /// Adds a blend tree child (1D: at `threshold`).
    AnimatorState& AddBlendChild(ClipPtr clip, float threshold);
    /// Adds a 2D blend tree child at `position`.
    AnimatorState& AddBlendChild(ClipPtr clip, Vector2 position);
    /// Adds a 1D blend tree child at `threshold` with its own root motion.
    AnimatorState& AddBlendChild(ClipPtr clip, float threshold, Vector3 childRootVelocity,
                                 float childRootTurnRate = 0.f);
    /// Every animator playing the controller makes its own T with these arguments.
    template <class T, class... Args>
    AnimatorState& AddBehaviour(Args... args) {
        behaviours.push_back([args...] { return std::unique_ptr<StateMachineBehaviour>(new T(args...)); });
        return *this;
    }
};

/// Layers are evaluated in order; each overrides the ones before it by its weight (layer 0 always
/// counts fully), only on the bones its mask lists (with their subtrees) when it has a mask.
struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.f;
    /// Bone names or paths this layer drives; empty for every bone.
    std::vector<std::string> mask;
    /// The look-at callback runs for this layer.
    bool ikPass = false;
    std::deque<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    /// The state a bind starts in; empty for the first.
    std::string defaultState;

    AnimatorState& AddState(std::string stateName, ClipPtr clip = nullptr);
    /// A state of a blend tree on float `parameter` (and `parameterY` for 2D).
    AnimatorState& AddBlendTree(std::string stateName, std::string parameter,
                                BlendTreeType type = BlendTreeType::Simple1D, std::string parameterY = {});
    AnimatorTransition& AddAnyStateTransition(std::string destinationState);
    AnimatorState* FindState(std::string_view stateName);

    int defaultIndex = 0;  ///< filled when the controller is compiled
};

/// The data an Animator plays, built in code by content. Build it whole before its first use: it
/// is compiled (names resolved to indices, clips mapped to bones) when an animator first binds it,
/// and later edits are not seen. Names that resolve to nothing are logged and left out.
class AnimatorController {
  public:
    explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.f);
    AnimatorLayer& AddLayer(std::string name, float defaultWeight = 1.f);
    AnimatorLayer& layer(std::size_t index) { return layers_[index]; }
    const AnimatorLayer& layer(std::size_t index) const { return layers_[index]; }
    std::size_t layerCount() const { return layers_.size(); }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }

    /// Resolves the names; runs once, on the first bind.
    void Compile();
    bool compiled() const { return compiled_; }
    /// Parameter index of a name hash, or -1.
    int ParameterIndex(int hash) const;
    const BoneTable& bones() const { return bones_; }

  private:
    int ResolveParameter(const std::string& name, const std::string& where) const;
    void CompileTransition(AnimatorLayer& layer, AnimatorTransition& t, const std::string& where);
    void CompileState(AnimatorLayer& layer, AnimatorState& state);

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorLayer> layers_;
    std::unordered_map<int, int> parameterByHash_;
    BoneTable bones_;
    bool compiled_ = false;
};

using ControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace engine
