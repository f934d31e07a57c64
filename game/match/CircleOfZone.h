#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class LineRenderer;
}

namespace Game::GlobalComponent {

class Zone;

/// Draws the zone's current circle (or, with ShowNextZone, the next one) as a closed ring on the
/// line renderer of its object, at the centre's height; the line shows exactly while the zone is
/// active.
class CircleOfZone : public engine::Component {
  public:
    /// Points around the ring; fewer than 3 are drawn as 3.
    int PointsCount = 64;
    bool ShowNextZone = false;

    void OnStart() override;
    void OnFrame() override;

  private:
    void DrawRing(const Zone& zone);

    engine::Ref<engine::LineRenderer> line;
};

}  // namespace Game::GlobalComponent
