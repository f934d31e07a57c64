#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

/// When a player advances: once a frame before OnLateFrame, or in every physics step after the
/// components' OnPhysicsStep (so bodies moved by root motion are simulated with it).
enum class AnimatorUpdateMode : std::uint8_t { Normal, AnimatePhysics };

/// A component the animation system advances while it is live (Animator, Animation).
class AnimatedComponent : public Component {
  public:
    ~AnimatedComponent() override;
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode);
    /// Advances by `deltaSeconds` of game time and poses the bones.
    virtual void Advance(float deltaSeconds) = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimatorSystem;
    class AnimatorSystem* system_ = nullptr;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
};

/// Advances the live animated components of one World in FramePhase::Animation (normal mode) and
/// FramePhase::PhysicsAnimation (physics mode), each list in the order the components became live.
class AnimatorSystem : public WorldSystem {
  public:
    /// The animation system of `world`, made and adopted by it on first use.
    static AnimatorSystem& Of(World& world);
    void RunPhase(FramePhase phase) override;
    std::size_t count() const;

  private:
    friend class AnimatedComponent;
    void Add(AnimatedComponent& c);
    void Remove(AnimatedComponent& c);
    void Compact(std::vector<AnimatedComponent*>& list);
    static void AdvanceOne(AnimatedComponent& c, float dt);

    std::vector<AnimatedComponent*> lists_[2];  // by update mode; null once removed
    int running_ = 0;
};

}  // namespace engine
