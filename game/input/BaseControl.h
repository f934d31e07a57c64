#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/storage/JsonValue.h"
#include "engine/ui/Rect.h"
#include "input/TouchLayout.h"
#include "input/TouchProcessor.h"

namespace Game::Character {

class MobileControls;

/// A touch control of the camera kit's touch host, a component on the host's object. The host
/// updates it once a frame (GameUpdate) after scanning the touches and draws it in the GUI pass;
/// the control itself has no step hooks. Its layout members are the BaseControlFields.
class BaseControl : public engine::Component, public BaseControlFields {
  public:
    /// Seconds; counts a kind's activity (see Pan).
    float OperationTimer = 0.f;
    bool Active = false;
    bool Operating = false;
    int Operations = 0;

    virtual ControlType Type() const = 0;
    /// Follows `processor`'s slots from now on and forgets any followed touch.
    virtual void Init(std::shared_ptr<const TouchProcessor> processor);
    /// The control's layout map (TouchLayout's member names).
    engine::JsonMap SerializeJSON() const { return TouchLayout::WriteControl(GetLayout()); }
    /// Reads the layout map; on a missing, mistyped or out-of-range member nothing changes and
    /// the problem is logged. False then.
    bool DeserializeJSON(const engine::JsonMap& map);
    virtual void GameUpdate() {}
    virtual void Draw() = 0;
    virtual engine::Vector2 GetInputAxis() const { return engine::Vector2(0.f); }
    virtual bool AbortUpdateOtherControls() const { return false; }
    /// Stick and camera panel touch selection: the first live slot that started on this side.
    virtual void DetectTouches();
    /// A pressed button switches its DisableInputGroup off, a released one on again.
    void OnTouchDown();
    void OnTouchUp();

    /// Whether a touch starting at `position` (pixels) starts on this control's side.
    bool IsSide(engine::Vector2 position) const;
    /// The texture name when "MobileResources/" + name exists; empty otherwise.
    static std::string FindTexture(const std::string& name);

    /// The control's stored members; SetLayout applies them (a kind ignores another kind's).
    virtual ControlLayout GetLayout() const = 0;
    virtual void SetLayout(const ControlLayout& layout) = 0;

    /// The control's rectangle in pixels (y runs downward from the top), from the current screen.
    void UpdateRect();
    /// A touch position (origin bottom-left) lies in the rectangle.
    bool ContainPoint(engine::Vector2 position) const;

  protected:
    /// The followed slot at `index`, or null for -1 or a slot the processor does not have.
    const SimTouch* Slot(int index) const;
    int ActiveTouchCount() const;
    const TouchProcessor* Processor() const { return touchProcessor.get(); }
    static engine::Vector2 ScreenSize();

    engine::Rect rect;

  private:
    friend class MobileControls;
    std::shared_ptr<const TouchProcessor> touchProcessor;
    bool removed = false;
};

/// A control kind with its own layout members `Fields` and type code `Kind`.
template <class Fields, ControlType Kind>
class TouchControl : public BaseControl, public Fields {
  public:
    TouchControl() { static_cast<BaseControlFields&>(*this) = ControlLayout::Make(Kind).base; }

    ControlType Type() const override { return Kind; }
    ControlLayout GetLayout() const override {
        return ControlLayout{static_cast<const BaseControlFields&>(*this), static_cast<const Fields&>(*this)};
    }
    void SetLayout(const ControlLayout& layout) override {
        static_cast<BaseControlFields&>(*this) = layout.base;
        if (const Fields* own = std::get_if<Fields>(&layout.kind)) static_cast<Fields&>(*this) = *own;
    }
};

}  // namespace Game::Character
