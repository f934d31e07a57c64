#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Slider;
}

namespace Game::GlobalComponent {

class Zone;

/// The HUD bar of the zone: where the player stands between the next circle (0) and the current
/// one (1), and how far the running shrink has come. Shown exactly while the zone is active.
class PositionsSlidersManager : public engine::Component {
  public:
    engine::Ref<engine::Slider> PlayerSlider;
    engine::Ref<engine::Slider> CurrentCircleSlider;
    engine::Ref<engine::Slider> NextCircleSlider;
    /// Where the two circle marks rest during a pause.
    float offset = 0.05f;

    void OnStart() override;
    void OnFrame() override;

  private:
    void ShowSliders(bool shown);
    void WhileShrinking(const Zone& zone, const engine::Vector3& player, float dn);
    void WhilePausing(const Zone& zone, float dn, float dc);

    engine::Ref<GlobalComponent::Zone> zone;
    float rememberedRadius = 0.f;
    engine::Vector3 rememberedCenter{0.f};
};

}  // namespace Game::GlobalComponent
