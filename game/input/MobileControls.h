#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ExecutionOrder.h"
#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/storage/JsonValue.h"
#include "input/TouchControlTypes.h"
#include "input/TouchLayout.h"

namespace Game::Character {

class BaseControl;
class Button;
class Zoom;
class Rotate;
class Pan;
class TouchProcessor;

/// The camera kit's touch-control host, which its presets read through InputWrapper. It tracks
/// two touch slots and, once a frame before the camera manager runs, updates the touch controls
/// on its object; its queries only read what that update left. The game loads no layout into it,
/// so as the game runs the host holds no controls and every query answers zero or false.
class MobileControls : public engine::Component, public Game::Core::MadeOnFirstUse<MobileControls> {
  public:
    static constexpr const char* ClassName = "MobileControls";
    /// Before the camera manager (-50), whose input poll reads the host in the same frame.
    static constexpr int ExecutionOrder = Game::Core::ExecutionOrder::MobileControls;

    enum class Layout { Empty = 0, FPS = 1, Orbit = 2, RPG = 3, RTS = 4, ThirdPerson = 5 };

    /// Instance() is the registered host; else this makes a new one on the child
    /// "MobileControls" of the camera root.
    static MobileControls& MakeInstance();

    // ---- Queries: the first control (in GetControls order) bearing the key answers ----
    /// A stick's or camera panel's x under its InputKey0, y under its InputKey1; else 0.
    float GetAxis(const std::string& key) const;
    /// A button under `key` is held / began / ended; false without such a button.
    bool GetButton(const std::string& key) const;
    bool GetButtonDown(const std::string& key) const;
    bool GetButtonUp(const std::string& key) const;
    /// A zoom area's ZoomDelta while it is active; 0 while a pan is reported.
    float GetZoom(const std::string& key) const;
    /// A rotation area's RotateAngle while it is active; 0 while a pan is reported.
    float GetRotation(const std::string& key) const;
    /// A pan area's PanPosition while it reports a pan; the zero vector otherwise.
    engine::Vector2 GetPan(const std::string& key) const;
    /// Some pan area reported a pan in this frame's update (zoom and rotation answer 0 then).
    bool IsPanning() const { return isPanning; }

    // ---- Layouts ----
    /// The resource path of a layout: "Config/MobileLayouts/" + name + "Layout".
    static std::string LayoutPath(Layout layout);
    /// The layout that ships in code; used whenever the resource is missing or broken.
    static std::vector<ControlLayout> BuiltInLayout(Layout layout);
    /// Replaces the controls with the layout's resource; when it is missing or broken, logs why
    /// and uses the built-in layout instead. True when the resource was used.
    bool LoadLayout(Layout layout);
    /// The controls' layout map, keyed "0", "1", ... in GetControls order.
    engine::JsonMap Serialize() const;
    /// Replaces every control with those of `map`, or, when any entry is broken, logs why and
    /// changes nothing. False then.
    bool Deserialize(const engine::JsonMap& map);
    /// Replaces every control with `controls`.
    void ApplyLayout(const std::vector<ControlLayout>& controls);

    // ---- Layout editing ----
    Button& CreateButton(const std::string& name);
    Zoom& CreateZoom(const std::string& name);
    Rotate& CreateRotation(const std::string& name);
    Pan& CreatePan(const std::string& name);
    /// Replaces the controls of `side` with a Stick or a CameraPanel; null (and only the removal)
    /// for another type.
    BaseControl* CreateMasterControl(const std::string& axis0, const std::string& axis1, ControlType type,
                                     ControlSide side);
    void RemoveMasterControl(ControlSide side);
    /// Takes the control off the host at the end of the frame; until then it updates and answers.
    void RemoveControl(BaseControl& control);
    static void DuplicateButtonValues(Button& target, const Button& source);
    static void DuplicateBasicValues(BaseControl& target, const BaseControl& source);

    /// The controls on the object (those removed this frame too), higher Priority first, equal priorities in
    /// their order on the object.
    std::vector<BaseControl*> GetControls() const;
    /// The order of GetControls: a strict weak ordering on Priority alone.
    static bool ControlOrder(const BaseControl& a, const BaseControl& b);

    const TouchProcessor& GetTouchProcessor() const { return *touchProcessor; }

    void OnCreate() override;
    void OnFrame() override;
    void OnGui() override;
    void OnDestroy() override { UnregisterInstance(*this); }

  private:
    void Init();
    /// Re-reads the controls on the object into `controls`, in GetControls order.
    void RefreshControls();
    template <class T>
    T& AddControl();
    BaseControl& AddControl(ControlType type);
    void RemoveAll();
    template <class T>
    const T* Find(const std::string& key) const;

    std::shared_ptr<TouchProcessor> touchProcessor;
    /// The ordered controls the frame update and the queries walk; refreshed each frame and by
    /// every change the host makes itself.
    std::vector<engine::Ref<BaseControl>> controls;
    bool isPanning = false;
};

}  // namespace Game::Character
