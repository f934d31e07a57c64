#pragma once
#include "input/BaseControl.h"

namespace Game::Character {

/// Pans with one finger that started in its rectangle, or with two fingers moving the same way
/// when DoublePan. It always follows touch slots 0 and 1. The host reports PanPosition while the
/// pan is Active and Operations has reached 4.
class Pan : public TouchControl<PanFields, ControlType::Pan> {
  public:
    /// Operations at which the host reports the pan.
    static constexpr int ReportedOperations = 4;

    engine::Vector2 PanPosition{0.f};

    void Init(std::shared_ptr<const TouchProcessor> processor) override;
    void GameUpdate() override;
    void DetectTouches() override;
    void Draw() override;
    /// Whether the host reports the pan now.
    bool IsPanning() const { return Active && Operations >= ReportedOperations; }

  private:
    void CountOperations();
    void TrackStarts(const SimTouch& t0, const SimTouch& t1);
    void TrackTwoFingers(const SimTouch& t0, const SimTouch& t1);

    engine::Vector2 offset{0.f};
    engine::Vector2 start0{0.f};
    engine::Vector2 start1{0.f};
    float negTimeout = 0.f;
};

}  // namespace Game::Character
