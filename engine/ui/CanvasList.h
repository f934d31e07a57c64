#pragma once
#include <vector>

#include "engine/scene/World.h"

namespace engine {

class Canvas;

/// The enabled canvases of one World, kept as they are enabled and disabled so the event system
/// and the painter never search the world for them. Made and adopted by the world on first use;
/// joins no frame phase.
class CanvasList : public WorldSystem {
  public:
    /// The list of `world`, made on first use.
    static CanvasList& Of(World& world);
    /// The list of `world`, or null when no canvas was ever enabled there.
    static const CanvasList* Find(const World& world) { return world.FindSystem<CanvasList>(); }

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    /// A canvas's sorting order changed.
    void Reorder() { dirty_ = true; }

    /// The enabled root canvases, back to front: lower sorting order first, then earlier in the
    /// hierarchy (scenes in load order, the surviving objects last). The hierarchy position is
    /// read when the list changes, not every frame.
    const std::vector<Canvas*>& BackToFront() const;

  private:
    void Sort() const;

    std::vector<Canvas*> canvases_;
    mutable std::vector<Canvas*> sorted_;
    mutable bool dirty_ = false;
    World* world_ = nullptr;
};

}  // namespace engine
