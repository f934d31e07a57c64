#pragma once
#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Game::Weapons {

/// A shared hit effect of the scene, moved to each hit point and emitted there. This base moves
/// the effect and counts the emissions; the particle emitters join it with the effects system.
class BaseHitEffect : public engine::Component {
  public:
    /// Moves the effect to `position` and emits it.
    virtual void Emit(const engine::Vector3& position);
    /// Emissions so far.
    int EmitCount() const { return emitCount; }

  private:
    int emitCount = 0;
};

/// A scene singleton of one hit-effect kind, registered when created (the newest wins);
/// Instance() throws std::logic_error with the kind's "... is not initialized".
template <class Self>
class SharedHitEffect : public BaseHitEffect, public Game::Core::SceneSingleton<Self> {
  public:
    void OnCreate() override { this->RegisterInstance(static_cast<Self&>(*this)); }
    void OnDestroy() override { this->UnregisterInstance(static_cast<const Self&>(*this)); }
};

/// The blood shown where flesh is hit.
class BloodHitEffect : public SharedHitEffect<BloodHitEffect> {
  public:
    static constexpr const char* ClassName = "BloodHitEffect";
};

/// The sparks shown where metal is hit.
class SparksHitEffect : public SharedHitEffect<SparksHitEffect> {
  public:
    static constexpr const char* ClassName = "SparksHitEffect";
};

}  // namespace Game::Weapons
