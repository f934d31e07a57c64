#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Math.h"
#include "engine/storage/JsonValue.h"
#include "input/TouchControlTypes.h"

namespace Game::Character {

/// The members every touch control keeps in a layout. Position and size are fractions of the
/// screen width and height.
struct BaseControlFields {
    engine::Vector2 Position{0.f};
    engine::Vector2 Size{0.f};
    bool PreserveTextureRatio = false;
    bool HideGUI = false;
    int Priority = 0;
    ControlSide Side = ControlSide::Left;
    /// An InputGroup (None 3 by default): the slots a pressed button switches off.
    int DisableInputGroup = 3;
    /// The touch processor slots followed; -1 for none.
    int TouchIndex = -1;
    int TouchIndexAux = -1;
    /// The names the host answers under for this control.
    std::string InputKey0;
    std::string InputKey1;
};

/// Textures are kept by name under "MobileResources/"; empty when unset.
struct ButtonFields {
    bool Toggle = false;
    bool HoldDrag = false;
    bool InvalidateOnDrag = false;
    /// Seconds.
    float HoldTimeout = 0.3f;
    std::string TextureDefault;
    std::string TexturePressed;
};

struct StickFields {
    /// Pixels.
    float CircleSize = 160.f;
    float HitSize = 32.f;
    float Sensitivity = 1.f;
    std::string MoveControlsCircle;
    std::string MoveControlsHit;
};

struct CameraPanelFields {
    engine::Vector2 Sensitivity{0.5f, 0.5f};
};

struct ZoomFields {
    float Sensitivity = 1.f;
    bool ReverseZoom = false;
};

struct RotateFields {
    float Sensitivity = 1.f;
};

struct PanFields {
    float Sensitivity = 1.f;
    bool DoublePan = false;
};

using ControlKindFields =
    std::variant<StickFields, CameraPanelFields, ButtonFields, ZoomFields, RotateFields, PanFields>;

/// One control of a layout as stored: its kind, the shared members and the kind's own members.
struct ControlLayout {
    BaseControlFields base;
    ControlKindFields kind;

    ControlType Type() const { return ControlType(int(kind.index()) + 1); }
    /// A control of `type` (Stick .. Pan) with the kind's defaults.
    static ControlLayout Make(ControlType type);
};

/// Reads and writes touch layouts: the stored JSON map of the host's controls, keyed "0", "1", ...
/// Reading never throws and never half-succeeds: it either gives every control or an error text.
/// Values a control cannot work with (a size outside the screen, a stick whose circle is not
/// wider than its knob, a touch slot the host does not have) are errors, not clamped.
class TouchLayout {
  public:
    /// Touch slots the host tracks; stored touch indices must be -1 or below this.
    static constexpr int TouchSlots = 2;

    /// The map of one control, base members first in their fixed order.
    static engine::JsonMap WriteControl(const ControlLayout& control);
    static engine::JsonMap WriteLayout(const std::vector<ControlLayout>& controls);
    /// The stored text of WriteLayout.
    static std::string WriteText(const std::vector<ControlLayout>& controls);

    /// Reads one control's members into `out`, whose kind (and so Type()) the caller chose.
    /// False with `error` set for a missing or mistyped member or a value out of range.
    static bool ReadControl(const engine::JsonMap& map, ControlLayout& out, std::string& error);
    /// Reads a whole layout value (as the JSON reader gives it). False with `error` set when the
    /// value is not a map, an entry is not a map, names an unknown kind or fails ReadControl.
    static bool ReadLayout(const engine::JsonValue& value, std::vector<ControlLayout>& out,
                           std::string& error);
    /// Parses stored text and reads it; malformed JSON is an error too.
    static bool ReadText(std::string_view text, std::vector<ControlLayout>& out, std::string& error);
};

}  // namespace Game::Character
