#pragma once
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Game::Weapons {

/// A shared hit effect of the scene, moved to each hit point and emitted there.
class BaseHitEffect : public engine::Component {
  public:
    /// The particle emitters on the effect and under it, collected when it is created.
    std::vector<engine::Ref<engine::ParticleSystem>> emmiters;

    void OnCreate() override;
    /// Moves the effect to `position` and emits every emitter once.
    virtual void Emit(const engine::Vector3& position);
    /// Emissions so far.
    int EmitCount() const { return emitCount; }

  protected:
    /// A uniformly drawn live template of `templates` is taken from the pool at `position` and
    /// given back after `seconds`; false (nothing placed, warned once) when there is no live
    /// template or no pool.
    bool PlaceSplash(const std::vector<engine::Ref<engine::GameObject>>& templates,
                     const engine::Vector3& position, float seconds);
    void CountEmit() { ++emitCount; }

  private:
    int emitCount = 0;
    bool warnedNoSplash = false;
};

/// A scene singleton of one hit-effect kind, registered when created (the newest wins);
/// Instance() throws std::logic_error with the kind's "... is not initialized".
template <class Self>
class SharedHitEffect : public BaseHitEffect, public Game::Core::SceneSingleton<Self> {
  public:
    void OnCreate() override {
        BaseHitEffect::OnCreate();
        this->RegisterInstance(static_cast<Self&>(*this));
    }
    void OnDestroy() override { this->UnregisterInstance(static_cast<const Self&>(*this)); }
};

/// Blood: with splash templates a random splash is placed at the hit and freed after
/// DestructCopyTime; without any the emitters emit.
template <class Self>
class BloodSplashEffect : public SharedHitEffect<Self> {
  public:
    static constexpr float DestructCopyTime = 5.f;
    /// Templates of blood splashes.
    std::vector<engine::Ref<engine::GameObject>> BloodSFXTemplates;

    void Emit(const engine::Vector3& position) override {
        if (!BloodSFXTemplates.empty()) {
            this->transform().SetPosition(position);
            if (this->PlaceSplash(BloodSFXTemplates, position, DestructCopyTime)) return this->CountEmit();
        }
        // A broken list (no live template, no pool) still shows the emitters' blood.
        BaseHitEffect::Emit(position);
    }
};

/// The blood shown where flesh is hit.
class BloodHitEffect : public BloodSplashEffect<BloodHitEffect> {
  public:
    static constexpr const char* ClassName = "BloodHitEffect";
};

/// The sparks shown where metal is hit.
class SparksHitEffect : public SharedHitEffect<SparksHitEffect> {
  public:
    static constexpr const char* ClassName = "SparksHitEffect";
};

}  // namespace Game::Weapons
