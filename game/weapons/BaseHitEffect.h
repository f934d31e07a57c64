#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Game::Weapons {

/// A shared hit effect of the scene, moved to each hit point and emitted there.
/// Needs: the pool (splashes).
class BaseHitEffect : public engine::Component {
  public:
    /// The particle emitters on the effect and under it, collected when it is created.
    std::vector<engine::Ref<engine::ParticleSystem>> emmiters;

    void OnCreate() override;
    /// Gives back the splashes whose time is up.
    void OnFrame() override;
    /// A switched-off or destroyed effect gives back every splash it placed at once.
    void OnDisable() override;
    void OnDestroy() override;
    /// Moves the effect to `position` and emits every emitter once.
    virtual void Emit(const engine::Vector3& position);
    /// Emissions so far.
    int EmitCount() const { return emitCount; }
    /// Splashes placed and not given back yet.
    int SplashesOut() const;

  protected:
    /// A uniformly drawn live template of `templates` is taken from the pool at `position` and
    /// given back after `seconds` (the same for every splash of an effect); when its pool is at
    /// its cap, the oldest splash of that template this effect placed is moved to `position`
    /// and played again instead, never leaving the pool's hands. False (nothing placed, warned once) when
    /// there is no live template, no pool, or no splash can be had.
    bool PlaceSplash(const std::vector<engine::Ref<engine::GameObject>>& templates,
                     const engine::Vector3& position, float seconds);
    void CountEmit() { ++emitCount; }

  private:
    /// A splash out of the pool: which of the templates it copies, and when it goes back.
    struct PlacedSplash {
        engine::Ref<engine::GameObject> copy;
        std::size_t templateIndex = 0;
        float due = 0.f;
    };
    /// The live template drawn for this hit, or null (and its index) when none is live.
    static const engine::GameObject* DrawTemplate(
        const std::vector<engine::Ref<engine::GameObject>>& templates, std::size_t& index);
    /// Moves the oldest placed splash of the template, if this effect holds one, to `position`,
    /// plays it there again and holds it until `due`.
    bool ReplayOldestOf(std::size_t templateIndex, const engine::Vector3& position, float due);
    /// Starts again the bursts under `part` that play when a splash leaves the pool.
    static void ReplayBursts(engine::Transform& part);
    void ReturnSplash(PlacedSplash& splash);
    void ReturnAllSplashes();
    void DropReturned();
    void WarnNoSplash(const std::string& why);

    // Oldest first, from placedHead on: the splashes of an effect are held equally long, so the
    // first one is always the next due. Entries before placedHead are spent and dropped in bulk,
    // so a steady stream of hits allocates nothing.
    std::vector<PlacedSplash> placed;
    std::size_t placedHead = 0;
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
    void OnDestroy() override {
        BaseHitEffect::OnDestroy();
        this->UnregisterInstance(static_cast<const Self&>(*this));
    }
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
