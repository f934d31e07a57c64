/*
 * Manages the touch controls, which are BaseControl components on this object, and answers named
 * queries from their state. Each frame OnFrame rebuilds the sorted controls list, scans the
 * touches into the shared touchProcessor and updates the controls in list order; the Get methods
 * read what this leaves behind. Layouts from a text resource, a JSON map or the built-in set all
 * pass through ApplyLayout, which replaces the whole set of controls. Init has to come before a
 * control is added or updated, so those paths call it themselves.
 */
#include "input/MobileControls.h"

#include <algorithm>

#include "camera/CameraInstance.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/TextResources.h"
#include "input/Button.h"
#include "input/CameraPanel.h"
#include "input/Pan.h"
#include "input/Rotate.h"
#include "input/Stick.h"
#include "input/TouchProcessor.h"
#include "input/Zoom.h"

namespace Game::Character {
namespace {

const char* LayoutName(MobileControls::Layout layout) {
    // Indexed by the layout's numeric value, so the order has to match the enum; a value outside
    // the table gives "Empty".
    static const char* const names[] = {"Empty", "FPS", "Orbit", "RPG", "RTS", "ThirdPerson"};
    int i = int(layout);
    return i >= 0 && i < int(std::size(names)) ? names[i] : "Empty";
}

/// Texture names whose resource is missing are dropped, so drawing never looks for them again.
void ResolveTextures(ControlLayout& control) {
    if (auto* button = std::get_if<ButtonFields>(&control.kind)) {
        button->TextureDefault = BaseControl::FindTexture(button->TextureDefault);
        button->TexturePressed = BaseControl::FindTexture(button->TexturePressed);
    } else if (auto* stick = std::get_if<StickFields>(&control.kind)) {
        stick->MoveControlsCircle = BaseControl::FindTexture(stick->MoveControlsCircle);
        stick->MoveControlsHit = BaseControl::FindTexture(stick->MoveControlsHit);
    }
}

template <class T>
T& Named(T& control, const std::string& name) {
    control.InputKey0 = name;
    return control;
}

}  // namespace

MobileControls& MobileControls::MakeInstance() {
    return CameraInstance::CreateInstance<MobileControls>("MobileControls");
}

void MobileControls::OnCreate() {
    RegisterInstance(*this);
    Init();
    isPanning = false;
}

void MobileControls::Init() {
    // The processor doubles as the mark that Init has run. Without this check the repeated calls
    // from OnFrame and AddControl would make new processors, and controls would no longer share
    // one.
    if (touchProcessor) return;
    touchProcessor = std::make_shared<TouchProcessor>(TouchLayout::TouchSlots);
    for (BaseControl* control : gameObject().GetComponents<BaseControl>()) control->Init(touchProcessor);
    RefreshControls();
}

void MobileControls::OnFrame() {
    Init();
    // Rebuilt each frame so that added or destroyed controls and changed priorities take effect.
    RefreshControls();
    // The scan precedes the updates so that the controls work on this frame's touches.
    touchProcessor->ScanInput();
    isPanning = false;
    for (const engine::Ref<BaseControl>& ref : controls) {
        BaseControl* control = ref.Get();
        if (!control) continue;
        control->GameUpdate();
        // One panning Pan is enough. GetZoom and GetRotation then return 0, so a gesture that pans
        // doesn't zoom or turn as well.
        if (auto* pan = dynamic_cast<const Pan*>(control); pan && pan->IsPanning()) isPanning = true;
    }
}

void MobileControls::OnGui() {
    for (const engine::Ref<BaseControl>& ref : controls)
        if (BaseControl* control = ref.Get()) control->Draw();
}

bool MobileControls::ControlOrder(const BaseControl& a, const BaseControl& b) {
    // The comparison has to stay strict: sorting requires that two controls of equal priority both
    // compare false.
    return a.Priority > b.Priority;
}

std::vector<BaseControl*> MobileControls::GetControls() const {
    std::vector<BaseControl*> out = gameObject().GetComponents<BaseControl>();
    // Being stable, the sort leaves equal priorities in component order, so the same control keeps
    // answering a key that two of them share.
    std::stable_sort(out.begin(), out.end(),
                     [](const BaseControl* a, const BaseControl* b) { return ControlOrder(*a, *b); });
    return out;
}

void MobileControls::RefreshControls() {
    controls.clear();
    for (BaseControl* control : GetControls()) controls.emplace_back(control);
}

// The first control in priority order that carries the key decides, whatever its type. If it isn't
// a T the cast gives null and the search ends, so a Button keyed "Zoom" hides a Zoom control of
// that name with a lower priority.
template <class T>
const T* MobileControls::Find(const std::string& key) const {
    for (const engine::Ref<BaseControl>& ref : controls) {
        const BaseControl* control = ref.Get();
        if (!control) continue;
        if (control->InputKey0 == key || control->InputKey1 == key) return dynamic_cast<const T*>(control);
    }
    return nullptr;
}

float MobileControls::GetAxis(const std::string& key) const {
    const BaseControl* control = Find<BaseControl>(key);
    if (!control || (control->Type() != ControlType::Stick && control->Type() != ControlType::CameraPanel))
        return 0.f;
    engine::Vector2 axis = control->GetInputAxis();
    // The first key stands for x and the second for y: a stick keyed "Horizontal" and "Vertical"
    // at (0.3, -0.8) answers 0.3 and -0.8. If both keys are equal, x is returned.
    return control->InputKey0 == key ? axis.x : axis.y;
}

bool MobileControls::GetButton(const std::string& key) const {
    const Button* button = Find<Button>(key);
    return button && button->IsPressed();
}

bool MobileControls::GetButtonDown(const std::string& key) const {
    const Button* button = Find<Button>(key);
    return button && button->State == Button::ButtonState::Begin;
}

bool MobileControls::GetButtonUp(const std::string& key) const {
    const Button* button = Find<Button>(key);
    return button && button->State == Button::ButtonState::End;
}

float MobileControls::GetZoom(const std::string& key) const {
    const Zoom* zoom = Find<Zoom>(key);
    return zoom && zoom->Active && !isPanning ? zoom->ZoomDelta : 0.f;
}

float MobileControls::GetRotation(const std::string& key) const {
    const Rotate* rotate = Find<Rotate>(key);
    return rotate && rotate->Active && !isPanning ? rotate->RotateAngle : 0.f;
}

engine::Vector2 MobileControls::GetPan(const std::string& key) const {
    const Pan* pan = Find<Pan>(key);
    return pan && pan->IsPanning() ? pan->PanPosition : engine::Vector2(0.f);
}

std::string MobileControls::LayoutPath(Layout layout) {
    return std::string("Config/MobileLayouts/") + LayoutName(layout) + "Layout";
}

// The result tells only whether the resource was used. On failure the current controls are still
// replaced, by the built-in layout, whereas Deserialize keeps them.
bool MobileControls::LoadLayout(Layout layout) {
    std::string path = LayoutPath(layout);
    std::optional<std::string> text = engine::TextResources::Load(path);
    std::string error;
    std::vector<ControlLayout> loaded;
    if (!text || text->empty())
        error = "it is missing or empty";
    else if (!TouchLayout::ReadText(*text, loaded, error))
        error = "it is broken: " + error;
    // An error text marks failure; the prefix added for a broken layout keeps it non-empty even if
    // ReadText gives no reason.
    if (!error.empty()) {
        engine::Log::Error("MobileControls: touch layout \"" + path + "\" not used, " + error +
                           "; using the built-in layout");
        ApplyLayout(BuiltInLayout(layout));
        return false;
    }
    ApplyLayout(loaded);
    return true;
}

engine::JsonMap MobileControls::Serialize() const {
    std::vector<ControlLayout> layout;
    for (const BaseControl* control : GetControls()) layout.push_back(control->GetLayout());
    return TouchLayout::WriteLayout(layout);
}

bool MobileControls::Deserialize(const engine::JsonMap& map) {
    std::vector<ControlLayout> layout;
    std::string error;
    // Reads into a local list first, so a map that fails halfway has changed nothing.
    if (!TouchLayout::ReadLayout(engine::JsonValue(map), layout, error)) {
        engine::Log::Error("MobileControls: touch layout not applied, the controls stay: " + error);
        return false;
    }
    ApplyLayout(layout);
    return true;
}

void MobileControls::ApplyLayout(const std::vector<ControlLayout>& layout) {
    RemoveAll();
    // Taken by value because ResolveTextures edits the texture names; the caller's layout keeps
    // its own.
    for (ControlLayout control : layout) {
        ResolveTextures(control);
        AddControl(control.Type()).SetLayout(control);
    }
    RefreshControls();
}

// The new control isn't in the controls list until RefreshControls runs. Callers do that
// themselves, which lets ApplyLayout refresh once for a whole batch.
template <class T>
T& MobileControls::AddControl() {
    Init();
    T& control = gameObject().AddComponent<T>();
    control.Init(touchProcessor);
    return control;
}

BaseControl& MobileControls::AddControl(ControlType type) {
    switch (type) {
        case ControlType::CameraPanel:
            return AddControl<CameraPanel>();
        case ControlType::Button:
            return AddControl<Button>();
        case ControlType::Zoom:
            return AddControl<Zoom>();
        case ControlType::Rotate:
            return AddControl<Rotate>();
        case ControlType::Pan:
            return AddControl<Pan>();
        // Every type not named above becomes a Stick.
        default:
            return AddControl<Stick>();
    }
}

Button& MobileControls::CreateButton(const std::string& name) {
    Button& b = Named(AddControl<Button>(), name);
    RefreshControls();
    return b;
}

Zoom& MobileControls::CreateZoom(const std::string& name) {
    Zoom& z = Named(AddControl<Zoom>(), name);
    RefreshControls();
    return z;
}

Rotate& MobileControls::CreateRotation(const std::string& name) {
    Rotate& r = Named(AddControl<Rotate>(), name);
    RefreshControls();
    return r;
}

Pan& MobileControls::CreatePan(const std::string& name) {
    Pan& p = Named(AddControl<Pan>(), name);
    RefreshControls();
    return p;
}

BaseControl* MobileControls::CreateMasterControl(const std::string& axis0, const std::string& axis1,
                                                 ControlType type, ControlSide side) {
    // Runs before the type is checked, so a call with a type other than Stick or CameraPanel
    // clears the side and returns null.
    RemoveMasterControl(side);
    if (type != ControlType::Stick && type != ControlType::CameraPanel) return nullptr;
    BaseControl& control = AddControl(type);
    control.Side = side;
    control.InputKey0 = axis0;
    control.InputKey1 = axis1;
    RefreshControls();
    return &control;
}

void MobileControls::RemoveMasterControl(ControlSide side) {
    // Goes by Side alone, so a control of any type on that side is removed.
    for (BaseControl* control : GetControls())
        if (control->Side == side) RemoveControl(*control);
}

// The control goes with the frame's deferred destroys: a layout loaded mid-frame leaves the old
// controls answering the rest of the frame's queries, ahead of the new ones.
void MobileControls::RemoveControl(BaseControl& control) {
    // Until the deferred destroy happens GetControls still returns the control; the flag keeps a
    // second removal from queueing another destroy.
    if (control.removed) return;
    control.removed = true;
    world().Destroy(control);
}

void MobileControls::RemoveAll() {
    for (BaseControl* control : GetControls()) RemoveControl(*control);
}

// Copies look and toggle behaviour but not the input keys, so the target still answers to its own
// name.
void MobileControls::DuplicateButtonValues(Button& target, const Button& source) {
    DuplicateBasicValues(target, source);
    target.PreserveTextureRatio = source.PreserveTextureRatio;
    target.Toggle = source.Toggle;
    target.TextureDefault = source.TextureDefault;
    target.TexturePressed = source.TexturePressed;
}

void MobileControls::DuplicateBasicValues(BaseControl& target, const BaseControl& source) {
    target.Position = source.Position;
    target.Size = source.Size;
}

}  // namespace Game::Character
