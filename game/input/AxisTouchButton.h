#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/VirtualAxis.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace Game::UI {

/// One of a pair of buttons driving one axis (left and right, or up and down): a press moves the
/// axis toward axisValue by responseSpeed x frame time; a release writes zero. When enabled it
/// pairs with the last enabled button on the same axis, and gives that one its partner too when
/// it has none.
class AxisTouchButton : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
  public:
    std::string axisName = "Horizontal";
    /// The value a press moves toward; default 1.
    float axisValue = 1.f;
    /// Units per second; default 3.
    float responseSpeed = 3.f;
    /// The opposite button on the same axis.
    engine::Ref<AxisTouchButton> pairedWith;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

  private:
    void FindPairedButton();

    /// The enabled buttons, in the order they were enabled: the pairing looks here, never in the
    /// whole scene.
    static inline std::vector<engine::Ref<AxisTouchButton>> enabledButtons;
    std::shared_ptr<engine::VirtualAxis> axis;
};

}  // namespace Game::UI
