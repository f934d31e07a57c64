#pragma once
#include <array>

#include "core/SceneSingleton.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace Game::Character::Utils {

/// A pool of 20 debug spheres shown for a number of frames.
class DebugDraw : public engine::Component, public Game::Core::MadeOnFirstUse<DebugDraw> {
  public:
    static constexpr const char* ClassName = "DebugDraw";
    /// One pooled sphere: its object (none until first used) and the frames it has left.
    struct DbgObject {
        engine::Ref<engine::GameObject> obj;
        int timer = 0;
    };

    /// Instance() is the scene's instance; else this makes one on a child "DebugDraw" of the
    /// camera root.
    static DebugDraw& MakeInstance();
    /// Spheres are shown only while this is on; default true.
    static inline bool Enabled = true;

    /// Shows a sphere at position, scaled uniformly by scale, in colour, for `time` frames: an
    /// inactive pooled sphere is reused first, then an empty slot gets a new one, else the
    /// sphere with the fewest frames left.
    void Sphere(const engine::Vector3& position, float scale, const engine::Color& colour, int time);

    /// The holder of the spheres, active exactly while Enabled.
    engine::GameObject* DebugRoot() const { return debugRoot.Get(); }
    const std::array<DbgObject, 20>& Objects() const { return dbgObjects; }

    void OnCreate() override;
    /// Counts every sphere's frames down and hides it once they run out.
    void OnFrame() override;
    void OnDestroy() override;

  private:
    DbgObject& FreeSlot();

    /// A child of this object, so that switching the spheres off does not stop this
    /// component's own frame step.
    engine::Ref<engine::GameObject> debugRoot;
    std::array<DbgObject, 20> dbgObjects;
};

}  // namespace Game::Character::Utils
