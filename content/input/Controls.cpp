/*
 * Builds the tree of touch controls under UI/Canvas/Game/Controls, with a panel for each way of
 * moving, filled with sticks, look pads and buttons. Input leaves by several routes: named buttons
 * press and release virtual buttons, axis buttons set a value on a ControlButtonManager, and
 * sticks and pads are given the names of their axes. BuildControls has to run first, because
 * BuildWeaponControls finds the Game and OnFoot objects by their paths. Sibling order matters
 * throughout: a later child lies in front, so the wide look pads belong behind the buttons that
 * overlap them.
 */
#include "content/input/Controls.h"

#include <initializer_list>
#include <string>

#include "content/core/UiKit.h"
#include "engine/input/VirtualInput.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "input/AxisTouchButton.h"
#include "input/BikeControlPanel.h"
#include "input/ButtonEvents.h"
#include "input/CarControlPanel.h"
#include "input/CharacterControlPanel.h"
#include "input/ControlButtonManager.h"
#include "input/ControlsPanelManager.h"
#include "input/DropShipControlPanel.h"
#include "input/JoyPad.h"
#include "input/Joystick.h"
#include "input/LookControlsSwitcher.h"
#include "input/MechControlPanel.h"
#include "input/ParachuteControlPanel.h"
#include "input/SubPanelsController.h"
#include "input/TankControlPanel.h"
#include "input/TouchPad.h"
#include "input/Wheel.h"
#include "match/MenuPanelManager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace Game::UI;

using namespace content::ui;

/// What a button says on screen: its name, but for the few whose input names read oddly.
std::string CaptionOf(const std::string& name) {
    // Only the text changes: the button captioned "Punch" still presses the virtual button "Jab".
    // A name that is not listed is shown as it is.
    static const std::pair<const char*, const char*> kCaptions[] = {
        {"Jab", "Punch"},       {"Cross", "Kick"},       {"ShootRope", "Rope"},
        {"Fire2", "Fire 2"},    {"RadioNext", ">"},      {"RadioPrevious", "<"},
        {"TurnLeft", "Turn L"}, {"TurnRight", "Turn R"}, {"GetOutButton", "Exit"},
    };
    for (const auto& [input, caption] : kCaptions)
        if (name == input) return caption;
    return name;
}

// Each group of controls has its own outline colour, so a thumb finds its group at a glance.
constexpr engine::Color kMoveAccent{0.35f, 0.72f, 1.f, 1.f};
constexpr engine::Color kMeleeAccent{1.f, 0.62f, 0.2f, 1.f};
constexpr engine::Color kPowerAccent{0.4f, 0.95f, 0.45f, 1.f};
constexpr engine::Color kWeaponAccent{1.f, 0.35f, 0.35f, 1.f};
constexpr engine::Color kSystemAccent = kOutlineColor;

/// The button's caption, centred on it and not hit by pointers.
void NamedCaption(GameObject& button, const std::string& name) {
    Caption(button, CaptionOf(name));
}

/// The exit button of a vehicle panel, on the right below the weapon box.
GameObject& GetOutButton(GameObject& panel) {
    // Hangs from the upper-right corner, covering 120 to 230 units below the top edge. It comes
    // without a click component; callers that need one add engine::Button to the returned object.
    GameObject& go =
        Area(panel, "GetOutButton", {{1.f, 1.f}, {-20.f, -120.f}, {110.f, 110.f}}, kSystemAccent);
    NamedCaption(go, "GetOutButton");
    return go;
}

/// A button that holds the named virtual button while a finger rests on it.
GameObject& NamedButton(GameObject& parent, const std::string& name, const Place& at,
                        engine::Color accent = kOutlineColor) {
    // The object's name has a suffix that the input's name lacks: "Jump" makes the object
    // JumpButton, which presses "Jump".
    GameObject& go = Area(parent, name + "Button", at, accent);
    NamedCaption(go, name);
    // Press and release must use the same name, or the virtual button would stay held after the
    // finger lifts. The handlers run long after this call, so they keep their own copy of the
    // name.
    go.AddComponent<ButtonOnDown>().OnDownEvents.Add(
        [name] { engine::VirtualInput::Current().PressButton(name); });
    go.AddComponent<ButtonOnUp>().OnUpEvents.Add(
        [name] { engine::VirtualInput::Current().ReleaseButton(name); });
    return go;
}

/// A button that sets an axis button's value while held and zero when let go.
GameObject& AxisButton(GameObject& parent, const std::string& name, ControlButtonManager& axis, float value,
                       const Place& at) {
    GameObject& go = Area(parent, name, at);
    NamedCaption(go, name);
    // The handlers outlive this call and hold a reference that they test first, so an event that
    // comes when the axis object is gone does nothing.
    engine::Ref<ControlButtonManager> target = axis;
    go.AddComponent<ButtonOnDown>().OnDownEvents.Add([target, value] {
        if (target) target->SetAxis(value);
    });
    go.AddComponent<ButtonOnUp>().OnUpEvents.Add([target] {
        if (target) target->SetAxis(0.f);
    });
    return go;
}

// A second stick in the same panel needs an axis name of its own, or both would drive the same
// axis; the Lean and Altitude sticks pass theirs for that reason.
Joystick& MoveStick(GameObject& panel, const std::string& name, AxisOption axes, const Place& at,
                    const std::string& horizontal = "Horizontal", const std::string& vertical = "Vertical") {
    GameObject& go = Area(panel, name, at);
    Joystick& stick = go.AddComponent<Joystick>();
    // The base is made before the thumb, so that the thumb is drawn over it.
    stick.Base = Knob(go, "Base", 200.f, kMoveAccent);
    stick.Thumb = Knob(go, "Thumb", 90.f, kMoveAccent);
    stick.axesToUse = axes;
    stick.horizontalAxisName = horizontal;
    stick.verticalAxisName = vertical;
    return stick;
}

TouchPad& LookPad(GameObject& panel) {
    // Covers the right half of the 1280 by 720 reference canvas at full height, and so lies under
    // many buttons. Create it before them, or move it to the back afterwards, or it takes their
    // touches.
    GameObject& go = Area(panel, "LookPad", {{1.f, 0.f}, {0.f, 0.f}, {640.f, 720.f}});
    TouchPad& pad = go.AddComponent<TouchPad>();
    pad.HorizontalAxisName = "Horizontal_R";
    pad.VerticalAxisName = "Vertical_R";
    return pad;
}

/// The aim area in front of the look pad: its pad starts off and its switcher turns it on while
/// pressed. It sits on the screen's lower-right corner, where the pad's base keeps to the screen.
JoyPad& AimArea(GameObject& panel) {
    GameObject& go = Area(panel, "AimArea", {{1.f, 0.f}, {0.f, 0.f}, {320.f, 320.f}});
    JoyPad& pad = go.AddComponent<JoyPad>();
    pad.Base = Knob(go, "Base", 200.f, kWeaponAccent);
    pad.Thumb = Knob(go, "Thumb", 90.f, kWeaponAccent);
    // The same two axes as the look pad, so turning the view by either pad reaches the same
    // reader.
    pad.HorizontalAxisName = "Horizontal_R";
    pad.VerticalAxisName = "Vertical_R";
    pad.SetEnabled(false);
    go.AddComponent<LookControlsSwitcher>();
    return pad;
}

// Panel must be a component with a ControlsType member. The component is added and given its type
// before the object is switched off. Callers then fill a panel that is already inactive unless
// they pass true for `shown`, as Character and OnFoot do.
template <class Panel>
Panel& MakePanel(GameObject& parent, const std::string& name, ControlsType type, bool shown = false) {
    GameObject& go = Stretched(parent, name);
    Panel& panel = go.AddComponent<Panel>();
    panel.ControlsType = type;
    go.SetActive(shown);
    return panel;
}

// Offsets run from the lower-right corner, so x is negative to move inwards. Right(-340, 20) spans
// 340 to 460 from the right edge; the next column at -476 and the next row at 156 each leave a gap
// of 16.
Place Right(float x, float y, float size = 120.f) {
    return {{1.f, 0.f}, {x, y}, {size, size}};
}
Place Left(float x, float y, float size = 120.f) {
    return {{0.f, 0.f}, {x, y}, {size, size}};
}
// Ends at 420 in both directions. The controls to its right start at x = 440 and the fire button
// above it at y = 430, so a change of size here has to move them too.
const Place kMoveArea{{0.f, 0.f}, {0.f, 0.f}, {420.f, 420.f}};

// Panel needs the three members set here. The aim area must come after the look pad: the two
// overlap in the lower-right 320 by 320 units, and only the later one gets touches there.
template <class Panel>
void HeroSticks(Panel& panel) {
    panel.MoveJoystick = MoveStick(panel.gameObject(), "MoveJoystick", AxisOption::Both, kMoveArea);
    panel.RotatePad = LookPad(panel.gameObject());
    panel.AimJoystick = AimArea(panel.gameObject());
}

// One row of a button table. A row without an accent gets the neutral outline, as the Copter
// panel's do.
struct Control {
    const char* name;
    Place at;
    engine::Color accent = kOutlineColor;
};

void Buttons(GameObject& panel, std::initializer_list<Control> buttons) {
    for (const Control& c : buttons) NamedButton(panel, c.name, c.at, c.accent);
}

SubCharacterPanel& HeroLayout(GameObject& parent, const std::string& name, ControlsType type, bool shown) {
    auto& panel = MakePanel<SubCharacterPanel>(parent, name, type, shown);
    // The sticks and pads go in first, so the buttons that the caller adds afterwards lie in front
    // of them.
    HeroSticks(panel);
    return panel;
}

void CharacterPanel(GameObject& controls, MenuPanelManager& switcher) {
    auto& character = MakePanel<SubPanelsController>(controls, "Character", ControlsType::Character, true);
    GameObject& root = character.gameObject();
    SubCharacterPanel& onFoot = HeroLayout(root, "OnFoot", ControlsType::OnFoot, true);
    // Laid out in the reference canvas: the aim pad keeps the lower-right corner, the weapon box
    // and the stat bars the upper corners, the crosshair the middle. Reset sits beside the
    // weapon buttons, off the look pad, where a drag to look round never presses it.
    Buttons(onFoot.gameObject(), {{"Jump", Right(-340.f, 20.f), kMoveAccent},
                                  {"Sprint", Right(-340.f, 156.f), kMoveAccent},
                                  {"Crouch", Right(-476.f, 20.f), kMoveAccent},
                                  {"Action", Right(-476.f, 156.f), kPowerAccent},
                                  {"Jab", Right(-20.f, 340.f), kMeleeAccent},
                                  {"Cross", Right(-156.f, 340.f), kMeleeAccent},
                                  {"ShootRope", Right(-292.f, 340.f), kPowerAccent},
                                  {"Fly", Right(-428.f, 340.f), kPowerAccent},
                                  {"SuperKick", Right(-20.f, 476.f), kMeleeAccent},
                                  {"Walk", Left(440.f, 20.f, 90.f), kMoveAccent},
                                  {"Reset", {{0.f, 0.f}, {244.f, 574.f}, {80.f, 64.f}}, kSystemAccent}});
    // Uses the same four places beside the aim area as the layout on foot, with other inputs in
    // them: Fly sits where Jump was, and Jump where Crouch was.
    SubCharacterPanel& flying = HeroLayout(root, "Flying", ControlsType::OnFly, false);
    Buttons(flying.gameObject(), {{"Fly", Right(-340.f, 20.f), kPowerAccent},
                                  {"ShootRope", Right(-340.f, 156.f), kPowerAccent},
                                  {"Jump", Right(-476.f, 20.f), kMoveAccent},
                                  {"Sprint", Right(-476.f, 156.f), kMoveAccent}});
    character.ControlPanels = {onFoot.gameObject(), flying.gameObject()};
    // The first panel to open is the whole Character panel; of its two layouts, OnFoot is the one
    // left active.
    switcher.FirstOpen = root;
}

void CarPanel(GameObject& controls) {
    auto& car = MakePanel<CarControlPanel>(controls, "Car", ControlsType::Car);
    GameObject& root = car.gameObject();
    // The wheel component sits on the invisible 420 by 420 zone, so a drag that starts beside the
    // 300 wide image counts as well. The image itself is not hit by pointers.
    GameObject& wheelArea = Area(root, "Wheel", kMoveArea);
    Wheel& wheel = wheelArea.AddComponent<Wheel>();
    wheel.WheelImage = Knob(wheelArea, "WheelImage", 300.f);
    MoveStick(root, "Pedals", AxisOption::OnlyVertical, Right(-20.f, 20.f, 260.f));
    // Made after the wheel and the pedals, so it has to be moved to the back. In front it would
    // cover the pedals in the lower-right corner and take their touches.
    LookPad(root).transform().SetAsFirstSibling();
    GameObject& radioArea = engine::RectTransform::CreateChild(root, "Radio");
    auto& radio = radioArea.AddComponent<ControlButtonManager>();
    radio.AxisName = "Radio";
    // The centres lie 120 apart and the buttons are 90 wide, which leaves 30 between them. They
    // push the same axis in opposite directions, 1 for next and -1 for previous.
    AxisButton(radioArea, "RadioNext", radio, 1.f, {{0.5f, 1.f}, {60.f, -20.f}, {90.f, 90.f}});
    AxisButton(radioArea, "RadioPrevious", radio, -1.f, {{0.5f, 1.f}, {-60.f, -20.f}, {90.f, 90.f}});
    GetOutButton(root).AddComponent<engine::Button>();
}

/// The two-wheeler and tank layout: a steering stick, the pedals on an axis button, the get-out
/// button shown after the get-in animation.
template <class Panel>
Panel& PedalPanel(GameObject& controls, const std::string& name, ControlsType type) {
    auto& panel = MakePanel<Panel>(controls, name, type);
    GameObject& root = panel.gameObject();
    LookPad(root);
    // This sets the whole list, so further sticks have to be appended after the function returns,
    // as the Lean sticks are.
    panel.Joysticks = {MoveStick(root, "Steer", AxisOption::OnlyHorizontal, kMoveArea)};
    GameObject& pedals = engine::RectTransform::CreateChild(root, "Pedals");
    auto& axis = pedals.AddComponent<ControlButtonManager>();
    // Gas and brake share this one manager, with 1 for gas and -1 for brake, and the panel refers
    // to the same object. No AxisName is set here, so the component's own default stays.
    panel.ButtonManager = axis;
    AxisButton(pedals, "Gas", axis, 1.f, Right(-20.f, 20.f, 150.f));
    AxisButton(pedals, "Brake", axis, -1.f, Right(-190.f, 20.f, 150.f));
    GameObject& getOut = GetOutButton(root);
    getOut.AddComponent<engine::Button>();
    getOut.SetActive(false);
    panel.GetOutButton = getOut;
    panel.GetInAnimationLength = 1.f;
    return panel;
}

void VehiclePanels(GameObject& controls) {
    auto& moto = PedalPanel<BikeControlPanel>(controls, "Moto", ControlsType::Moto);
    // Appended, so Steer keeps index 0 and Lean gets index 1. At exactly 200 by 200 the area is
    // not over the limit for invisible zones and shows a button face.
    moto.Joysticks.push_back(
        MoveStick(moto.gameObject(), "Lean", AxisOption::OnlyHorizontal, Left(440.f, 20.f, 200.f), "Lean"));
    auto& bike = PedalPanel<BikeControlPanel>(controls, "Bike", ControlsType::Bike);
    bike.Joysticks.push_back(
        MoveStick(bike.gameObject(), "Lean", AxisOption::OnlyHorizontal, Left(440.f, 20.f, 200.f), "Lean"));
    // Gas ends at y = 170, so starting at 190 leaves 20 between the two; the tank's Fire button
    // below uses the same place.
    NamedButton(bike.gameObject(), "Jump", Right(-20.f, 190.f));
    auto& tank = PedalPanel<TankControlPanel>(controls, "Tank", ControlsType::Tank);
    NamedButton(tank.gameObject(), "Fire", Right(-20.f, 190.f));
    // GetComponent picks the image on the knob object itself; the outline strips have their own
    // images on child objects.
    tank.ReloadIndicator =
        Knob(Stretched(tank.gameObject(), "Reload"), "ReloadIndicator", 80.f).GetComponent<engine::Image>();

    // The plain ControlPanel gets no references to its sticks here: they are tied to the game by
    // axis names alone.
    auto& copter = MakePanel<ControlPanel>(controls, "Copter", ControlsType::Copter);
    LookPad(copter.gameObject());
    MoveStick(copter.gameObject(), "MoveJoystick", AxisOption::Both, kMoveArea);
    // The horizontal name is the default, written out only because the vertical one comes after it
    // in the parameter list. Without "Vertical_Heli" this stick would share "Vertical" with
    // MoveJoystick.
    MoveStick(copter.gameObject(), "Altitude", AxisOption::OnlyVertical, Right(-20.f, 20.f, 260.f),
              "Horizontal", "Vertical_Heli");
    // The altitude zone reaches 280 units from the right edge, so these start at 300 to stay clear
    // of it.
    Buttons(copter.gameObject(), {{"Fire", Right(-300.f, 20.f)}, {"Fire2", Right(-300.f, 160.f)}});
    GetOutButton(copter.gameObject()).AddComponent<engine::Button>();
}

void MechPanel(GameObject& controls) {
    auto& mech = MakePanel<MechControlPanel>(controls, "Mech", ControlsType::Mech);
    GameObject& root = mech.gameObject();
    HeroSticks(mech);
    NamedButton(root, "Fire2", Right(-340.f, 20.f));
    GameObject& left = NamedButton(root, "TurnLeft", Left(440.f, 20.f, 100.f));
    // Spans x = 560 to 660, while the look pad starts at 640 on the reference canvas. In that
    // strip the button gets the touch because it was created later.
    GameObject& right = NamedButton(root, "TurnRight", Left(560.f, 20.f, 100.f));
    // Both turn buttons start hidden, and the panel reaches them through the references set below.
    left.SetActive(false);
    right.SetActive(false);
    mech.RotateLeft = left;
    mech.RotateRight = right;
    GameObject& getOut = GetOutButton(root);
    getOut.AddComponent<engine::Button>();
    getOut.SetActive(false);
    mech.GetOutButton = getOut;
    mech.GetInAnimationLength = 1.f;
    mech.ReloadIndicator =
        Knob(Stretched(root, "Reload"), "ReloadIndicator", 80.f).GetComponent<engine::Image>();
}

void MatchPanels(GameObject& controls) {
    auto& dropShip = MakePanel<DropShipControlPanel>(controls, "DropShip", ControlsType::DropShip);
    dropShip.RotatePad = LookPad(dropShip.gameObject());
    // Unlike the vehicle panels, this one puts no engine::Button on its exit button.
    dropShip.GetOutButton = GetOutButton(dropShip.gameObject());
    dropShip.SetComponentActiveStatus(false);
    auto& parachute = MakePanel<ParachuteControlPanel>(controls, "Parachute", ControlsType::Parachute);
    parachute.RotatePad = LookPad(parachute.gameObject());
    parachute.MoveJoystick = MoveStick(parachute.gameObject(), "MoveJoystick", AxisOption::Both, kMoveArea);
    parachute.SetComponentActiveStatus(false);
}

/// The weapon-choice panel: a dimmed screen with a row of slot buttons in the middle.
GameObject& WeaponChoicePanel(GameObject& game, WeaponControls& out, int slotCount) {
    GameObject& panel = Stretched(game, "WeaponChoicePanel");
    // Besides dimming the game, the full-size image catches pointers, so a touch beside the slots
    // does not reach the controls underneath.
    panel.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 0.55f};
    constexpr float kSize = 130.f, kGap = 20.f;
    // Left edge of a row centred on zero. Four slots need 4 * 130 + 3 * 20 = 580 units, so it
    // starts at -290 and the slot centres fall at -225, -75, 75 and 225.
    const float left = -(float(slotCount) * kSize + float(slotCount - 1) * kGap) / 2.f;
    for (int i = 0; i < slotCount; ++i) {
        const Place at{{0.5f, 0.5f}, {left + float(i) * (kSize + kGap) + kSize / 2.f, 0.f}, {kSize, kSize}};
        GameObject& button =
            ClickButton(panel, "WeaponSlot" + std::to_string(i), "Slot " + std::to_string(i), at);
        RectOf(button).SetPivot({0.5f, 0.5f});
        // Added in slot order, so the index in slotButtons is the slot's number.
        out.slotButtons.push_back(&button);
    }
    panel.SetActive(false);
    return panel;
}

}  // namespace

// The returned pointers refer to objects that the world holds; the caller does not own them. The
// two paths repeat names given in BuildControls, CharacterPanel and HeroLayout, so renaming one of
// those objects has to be followed here.
WeaponControls BuildWeaponControls(engine::World& world, int slotCount) {
    WeaponControls out;
    GameObject* game = world.Find("UI/Canvas/Game");
    GameObject* onFoot = world.Find("UI/Canvas/Game/Controls/Character/OnFoot");
    // Without the controls tree the result goes back unfilled, so a caller has to check before
    // using its buttons.
    if (!game || !onFoot) return out;
    // Above the move stick's zone and below the stat bars of the upper-left corner.
    out.fire = &NamedButton(*onFoot, "Fire", Left(20.f, 430.f, 130.f), kWeaponAccent);
    // Firing aims too, as the press area over the look pad does: the camera takes its aiming
    // view and turns to the target under the crosshair while the finger is down.
    out.fire->GetComponent<ButtonOnDown>()->OnDownEvents.Add(
        [] { engine::VirtualInput::Current().PressButton("Aim"); });
    // The counterpart of the press above: without it "Aim" would stay held after the finger lifts.
    // NamedButton's own handlers remain, so one touch holds both "Fire" and "Aim".
    out.fire->GetComponent<ButtonOnUp>()->OnUpEvents.Add(
        [] { engine::VirtualInput::Current().ReleaseButton("Aim"); });
    // Fire ends at x = 150, so this starts 16 units to its right.
    out.reload = &ClickButton(*onFoot, "ReloadButton", "Reload", Left(166.f, 430.f, 100.f), kWeaponAccent);
    // This row begins at y = 574, just above the fire button's top at 560. Next covers x = 20 to
    // 100, Weapons 112 to 232 and the Reset button 244 to 324, with gaps of 12; widening one
    // pushes it into its neighbour.
    out.nextWeapon = &ClickButton(*onFoot, "NextWeaponButton", "Next",
                                  {{0.f, 0.f}, {20.f, 574.f}, {80.f, 64.f}}, kWeaponAccent);
    out.weapons = &ClickButton(*onFoot, "WeaponsButton", "Weapons",
                               {{0.f, 0.f}, {112.f, 574.f}, {120.f, 64.f}}, kWeaponAccent);
    // A child of Game rather than OnFoot, and newer than Controls, so when shown it lies over all
    // the control panels.
    out.choicePanel = &WeaponChoicePanel(*game, out, slotCount);
    return out;
}

GameObject& BuildControls(engine::World& world) {
    GameObject& ui = world.CreateObject("UI");
    // Has to be made through RectTransform, because the canvas and the stretched children below it
    // rely on rectangle layout.
    GameObject& canvas = engine::RectTransform::CreateObject(world, "Canvas", &ui.transform());
    ScreenCanvas(canvas);
    GameObject& game = Stretched(canvas, "Game");
    GameObject& controls = Stretched(game, "Controls");
    // Added before the panels, since CharacterPanel writes its FirstOpen.
    auto& switcher = controls.AddComponent<MenuPanelManager>();
    CharacterPanel(controls, switcher);
    CarPanel(controls);
    VehiclePanels(controls);
    MechPanel(controls);
    MatchPanels(controls);
    // Added last: on creation it collects the panels built above and opens the first one.
    controls.AddComponent<ControlsPanelManager>();
    return ui;
}

}  // namespace content
