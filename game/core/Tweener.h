#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

/// Moves or turns a transform to a target over a fixed time, one physics step at a time, and
/// calls back in the step the move ends. One tweener, made on first use.
class Tweener : public engine::Component, public Game::Core::MadeOnFirstUse<Tweener> {
  public:
    static constexpr const char* ClassName = "Tweener";
    /// A callback without arguments or result.
    using OnFinish = std::function<void()>;

    /// One running move or turn.
    class Tween {
      public:
        virtual ~Tween() = default;
        /// Advances by `step` seconds and writes the transform.
        virtual void Update(float step) = 0;

        engine::Ref<engine::Transform> Transform;
        /// The duration, seconds.
        float Time = 0.f;
        /// Seconds elapsed so far, summed in single precision step by step.
        float Timeout = 0.f;
        /// Called once when the tween ends; may be empty.
        OnFinish callback;

      protected:
        /// Timeout / Time, clamped to 0..1; a tween of no duration is at its end.
        float Factor() const;
    };

    class TweenPos : public Tween {
      public:
        void Update(float step) override;
        engine::Vector3 TargetPos{0.f};
        engine::Vector3 StartPos{0.f};
    };

    class TweenRot : public Tween {
      public:
        void Update(float step) override;
        engine::Quaternion TargetRot = engine::Identity();
        engine::Quaternion StartRot = engine::Identity();
    };

    /// A new host object "Tweener" with the tweener on it.
    static Tweener& MakeInstance();

    /// Moves `transform` in world space from where it is now to `targetPos` in `time` seconds.
    void MoveTo(engine::Transform& transform, const engine::Vector3& targetPos, float time,
                OnFinish onFinish = {});
    /// Turns `transform` in world space from its rotation now to `rot` in `time` seconds.
    void RotateTo(engine::Transform& transform, const engine::Quaternion& rot, float time,
                  OnFinish onFinish = {});

    /// Running tweens, in the order they were started.
    std::size_t RunningTweens() const { return tweens.size(); }

    void OnCreate() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

  private:
    void Start(std::unique_ptr<Tween> tween, engine::Transform& transform, float time, OnFinish onFinish);

    std::vector<std::unique_ptr<Tween>> tweens;
    std::vector<const Tween*> finishedTweens;
};
