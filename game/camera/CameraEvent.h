#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "camera/config/Config.h"
#include "camera/config/Param.h"
#include "camera/effects/CameraEffects.h"
#include "camera/modes/Modes.h"
#include "engine/base/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Game::Character {

/// What a camera volume does when a marked collider enters it.
enum class EventType { Effect = 0, ConfigParam = 1, ConfigMode = 2, LookAt = 3, CustomMessage = 4 };

/// A camera volume: a component on a trigger collider. When a collider whose object carries a
/// CameraTrigger enters, it plays a camera effect, changes one parameter of the active camera
/// mode's table (optionally eased), switches that table to another set, remembers the active
/// mode for a later configuration reset, or sends a message by name. On the firing collider's
/// exit (RestoreOnExit) or after a timeout (RestoreOnTimeout) it puts things back. One firing at
/// a time: other marked colliders entering meanwhile are ignored.
///
/// Changes and restores go to the table that was active at entry, held weakly: a later mode
/// switch does not redirect them into another mode's table, and they stop once that table is
/// destroyed.
class CameraEvent : public engine::Component {
  public:
    /// A value the entry saved for its restore: a key or set name, a parameter's old value, or
    /// the camera mode type that was active.
    using SavedValue =
        std::variant<std::monostate, bool, float, engine::Vector2, engine::Vector3, std::string, Modes::Type>;

    /// An eased change of one parameter of one set of one table.
    class ITween {
      public:
        virtual ~ITween() = default;
        /// The set written.
        std::string mode;
        std::string key;
        /// Total easing time, seconds.
        float time = 0.f;
        /// Seconds left.
        float timeout = 0.f;
        /// The table written: the one active when the tween started.
        engine::Ref<Config::Config> table;

        /// Writes the value at t (0 start .. 1 end) along the smoothstep curve.
        virtual void Interpolate(float t) = 0;
        /// The value the tween ends on.
        virtual SavedValue EndValue() const = 0;
    };
    class FloatTween : public ITween {
      public:
        float t0 = 0.f, t1 = 0.f;
        void Interpolate(float t) override;
        SavedValue EndValue() const override { return t1; }
    };
    class Vector2Tween : public ITween {
      public:
        engine::Vector2 t0{0.f}, t1{0.f};
        void Interpolate(float t) override;
        SavedValue EndValue() const override { return t1; }
    };
    class Vector3Tween : public ITween {
      public:
        engine::Vector3 t0{0.f}, t1{0.f};
        void Interpolate(float t) override;
        SavedValue EndValue() const override { return t1; }
    };

    // --- Set in the scene.

    EventType Type = EventType::Effect;
    /// ConfigParam: the key; ConfigMode: the set; CustomMessage: the message sent on entry.
    std::string StringParam0;
    /// ConfigParam: the new String value or Selection option; CustomMessage: the message sent on
    /// restore.
    std::string StringParam1;
    /// ConfigParam: the parameter's kind; the new value is the field of that kind.
    Config::ConfigValue ConfigParamValueType = Config::ConfigValue::Bool;
    bool ConfigParamBool = false;
    float ConfigParamFloat = 0.f;
    engine::Vector2 ConfigParamVector2{0.f};
    engine::Vector3 ConfigParamVector3{0.f};
    /// Effect: the effect played.
    CameraEffects::Type CameraEffect = CameraEffects::Type::Explosion;
    /// CustomMessage: the receiver.
    engine::Ref<engine::GameObject> CustomObject;
    /// Restore when the firing collider leaves (or vanishes from the world); default off.
    bool RestoreOnExit = false;
    /// Ease Range, Vector2 and Vector3 changes and their restores over SmoothTimeout; default off.
    bool SmoothFloatParams = false;
    /// Easing time, seconds; default 1.
    float SmoothTimeout = 1.f;
    /// LookAt: which of the two objects are required (at least one flag must be on).
    bool LookAtFrom = false;
    bool LookAtTo = false;
    engine::Ref<engine::Transform> LookAtFromObject;
    engine::Ref<engine::Transform> LookAtToObject;
    /// Restore RestoreTimeout seconds after the last collider of any kind entered; default off.
    bool RestoreOnTimeout = false;
    /// Seconds; default 1.
    float RestoreTimeout = 1.f;
    /// LookAt: on restore, set RestoreConfigurationName as the default configuration of the mode
    /// that was active at entry.
    bool RestoreConfiguration = false;
    std::string RestoreConfigurationName;

    // --- Operations.

    /// Eases `key` of set `mode` of the active mode's table from t0 to t1 over `time` seconds,
    /// replacing a tween already running on the same table, set and key.
    void SmoothParam(const std::string& mode, const std::string& key, float t0, float t1, float time);
    void SmoothParam(const std::string& mode, const std::string& key, const engine::Vector2& t0,
                     const engine::Vector2& t1, float time);
    void SmoothParam(const std::string& mode, const std::string& key, const engine::Vector3& t0,
                     const engine::Vector3& t1, float time);
    /// The restore step: on a timeout when RestoreOnTimeout is on; on a collider leaving only
    /// when RestoreOnExit is on and `other` fired the event. With neither flag, every exit just
    /// makes the volume ready to fire again.
    void Exit(bool onTimeout, engine::Collider* other);

    // --- State.

    /// A firing is active (until its restore).
    bool IsActive() const { return active; }
    /// The collider that fired the active event; null when idle or when it was destroyed.
    engine::Collider* CameraTriggerCollider() const { return cameraTrigger.Get(); }
    /// The running tweens in start order.
    const std::vector<std::unique_ptr<ITween>>& Tweens() const { return tweens; }
    /// Seconds left until the timed restore.
    float RestorationTimeout() const { return restorationTimeout; }
    /// A ConfigMode entry switched the table's set, and the restore has not switched it back.
    bool ParamChanged() const { return paramChanged; }
    const SavedValue& OldParam0() const { return oldParam0; }
    const SavedValue& OldParam1() const { return oldParam1; }
    const SavedValue& OldParam2() const { return oldParam2; }

    /// Tweens, then the firing collider's presence, then the restore timer.
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    static Config::Config* CurrentTable();
    void Fire();
    void FireEffect();
    void FireConfigParam();
    void FireConfigMode();
    void FireLookAt();
    void SendCustom(const std::string& message);
    void Restore();
    void RestoreConfigParam();
    void RestoreConfigMode();
    void RestoreLookAt();
    bool SaveCurrentValue(Config::Config& table, const std::string& set);
    void ApplyNewValue(Config::Config& table, const std::string& set);
    /// Writes `to` into the range or vector `key`, or eases it there with SmoothFloatParams.
    template <class V>
    void SetOrEase(Config::Config& table, const std::string& set, const std::string& key, const V& to);
    void AddTween(std::unique_ptr<ITween> tween);
    const ITween* FindTween(const Config::Config& table, const std::string& set,
                            const std::string& key) const;
    void StepTweens(float dt);
    bool FiringColliderVanished() const;
    void Clear();
    void LogError(const std::string& text) const;

    std::vector<std::unique_ptr<ITween>> tweens;
    engine::Ref<engine::Collider> cameraTrigger;
    /// Kept apart from cameraTrigger: a firing stays active when its collider is destroyed
    /// without an exit, until the vanishing is noticed and handled as an exit.
    bool active = false;
    SavedValue oldParam0;
    SavedValue oldParam1;
    SavedValue oldParam2;
    /// The table the entry changed or switched; its restore goes there.
    engine::Ref<Config::Config> oldTable;
    float restorationTimeout = 0.f;
    bool paramChanged = false;
};

}  // namespace Game::Character
