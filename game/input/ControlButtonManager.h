#pragma once
#include <memory>
#include <string>

#include "engine/input/VirtualAxis.h"
#include "engine/scene/Component.h"

namespace Game::UI {

/// A named axis that interface events set (the pedal buttons of a bicycle or tank panel bind
/// SetAxis to their down and up events).
class ControlButtonManager : public engine::Component {
  public:
    std::string AxisName = "Vertical";

    /// Sets the axis.
    void SetAxis(float value);

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<engine::VirtualAxis> axis;
};

}  // namespace Game::UI
