#pragma once
#include <stdexcept>
#include <string>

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

/// A scene singleton of one hit-effect kind, registered when created.
template <class Self>
class SharedHitEffect : public BaseHitEffect {
  public:
    /// The registered effect; throws std::logic_error with the kind's "... is not initialized".
    static Self& Instance() {
        if (!instance) throw std::logic_error(std::string(Self::ClassName) + " is not initialized");
        return *instance;
    }
    static Self* TryInstance() { return instance; }

    void OnCreate() override { instance = static_cast<Self*>(this); }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

  private:
    static inline Self* instance = nullptr;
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
