/*
 * Converts control layouts to and from JSON. Writing builds one map per control, the shared
 * members followed by those of its kind. Reading takes the type first, makes a control with that
 * kind's defaults and then fills it through a MemberReader, which stops at the first problem. A
 * visit on the variant picks the WriteKind or ReadKind overload, so a new kind needs both, and the
 * member names in the two must match.
 */
#include "input/TouchLayout.h"

#include <cmath>
#include <limits>

#include "engine/storage/Json.h"

namespace Game::Character {
namespace {

using engine::JsonMap;
using engine::JsonValue;

// Widens a stored number to double so that callers can check its range before narrowing it.
// Callers test IsNumber first, as the default branch takes any other kind for a double.
double NumberOf(const JsonValue& v) {
    switch (v.GetKind()) {
        case JsonValue::Kind::Int32:
            return v.AsInt32();
        case JsonValue::Kind::Int64:
            return double(v.AsInt64());
        case JsonValue::Kind::Float:
            return v.AsFloat();
        default:
            return v.AsDouble();
    }
}

/// Reads members of one control map, remembering the first problem.
class MemberReader {
  public:
    MemberReader(const JsonMap& map, std::string& error) : map_(map), error_(error) {}

    bool Ok() const { return ok_; }

    // On failure `out` keeps its value; this holds for the other typed readers too.
    void Float(const char* name, float& out) {
        const JsonValue* v = Get(name);
        if (!v) return;
        if (!v->IsNumber()) return Fail(name, "is not a number");
        double d = NumberOf(*v);
        // Checked while still a double, because converting a value beyond float's range is
        // undefined: 1e39 is refused here.
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
            return Fail(name, "is not a finite number");
        out = float(d);
    }
    void Int(const char* name, int& out) {
        const JsonValue* v = Get(name);
        if (!v) return;
        if (!v->IsNumber()) return Fail(name, "is not a number");
        double d = NumberOf(*v);
        // Both limits of a 32-bit int are exact as doubles, so 2147483647 passes and 2147483648 is
        // refused before the cast, which would be undefined for it.
        if (!std::isfinite(d) || d < double(std::numeric_limits<int>::min()) ||
            d > double(std::numeric_limits<int>::max()))
            return Fail(name, "is not a whole number in range");
        out = int(d);
    }
    // With `optional` set, an absent member leaves `out` as it was, but one that is present with
    // the wrong kind still fails.
    void Bool(const char* name, bool& out, bool optional = false) {
        const JsonValue* v = Get(name, optional);
        if (!v) return;
        if (v->GetKind() != JsonValue::Kind::Bool) return Fail(name, "is not a boolean");
        out = v->AsBool();
    }
    void Text(const char* name, std::string& out, bool optional = false) {
        const JsonValue* v = Get(name, optional);
        if (!v) return;
        if (v->GetKind() != JsonValue::Kind::String) return Fail(name, "is not a text");
        out = v->AsString();
    }
    // Both bounds are allowed values. After an earlier failure the check is skipped, so the first
    // message survives.
    void Range(const char* name, double value, double min, double max) {
        if (ok_ && (value < min || value > max))
            Fail(name, "is out of range [" + Number(min) + ", " + Number(max) + "]");
    }
    void Require(const char* name, bool condition, const char* problem) {
        if (ok_ && !condition) Fail(name, problem);
    }

  private:
    // std::to_string gives six decimals, so 1 becomes "1.000000", then "1." and finally "1". The
    // point stops the trimming, which keeps the zero of 10.
    static std::string Number(double d) {
        std::string s = std::to_string(d);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    // Null means either absent or already failed. Because it returns null after a failure, the
    // remaining reads do nothing and callers can list members without testing each one.
    const JsonValue* Get(const char* name, bool optional = false) {
        if (!ok_) return nullptr;
        const JsonValue* v = map_.Find(std::string_view(name));
        if (!v && !optional) Fail(name, "is missing");
        return v;
    }
    void Fail(const char* name, const std::string& problem) {
        ok_ = false;
        error_ = std::string("member \"") + name + "\" " + problem;
    }

    // Both references are borrowed, so the map and the error text must outlive the reader.
    const JsonMap& map_;
    std::string& error_;
    bool ok_ = true;
};

// Reads all members before checking ranges, so a missing member is reported ahead of an earlier
// one that is out of range.
void ReadBase(MemberReader& r, BaseControlFields& f) {
    int side = 0;
    r.Float("PositionX", f.Position.x);
    r.Float("PositionY", f.Position.y);
    r.Float("SizeX", f.Size.x);
    r.Float("SizeY", f.Size.y);
    r.Bool("PreserveTextureRatio", f.PreserveTextureRatio);
    r.Int("Side", side);
    r.Int("InputGroup", f.DisableInputGroup);
    r.Int("TouchIndex", f.TouchIndex);
    r.Int("TouchIndexAux", f.TouchIndexAux);
    r.Text("InputKey0", f.InputKey0);
    r.Text("InputKey1", f.InputKey1);
    r.Bool("HideGUI", f.HideGUI);
    r.Int("Priority", f.Priority);
    r.Range("PositionX", f.Position.x, 0, 1);
    r.Range("PositionY", f.Position.y, 0, 1);
    r.Range("SizeX", f.Size.x, 0, 1);
    r.Range("SizeY", f.Size.y, 0, 1);
    r.Range("Side", side, 0, 2);
    r.Range("InputGroup", f.DisableInputGroup, 0, 3);
    // With two slots the allowed values are -1, 0 and 1.
    r.Range("TouchIndex", f.TouchIndex, -1, TouchLayout::TouchSlots - 1);
    r.Range("TouchIndexAux", f.TouchIndexAux, -1, TouchLayout::TouchSlots - 1);
    // The cast also runs after a failed check, so `f` is usable only when the reader is still Ok.
    f.Side = ControlSide(side);
}

void ReadKind(MemberReader& r, StickFields& f) {
    r.Float("CircleSize", f.CircleSize);
    r.Float("HitSize", f.HitSize);
    r.Float("Sensitivity", f.Sensitivity);
    r.Text("MoveControlsCircle", f.MoveControlsCircle, true);
    r.Text("MoveControlsHit", f.MoveControlsHit, true);
    r.Range("HitSize", f.HitSize, 0, std::numeric_limits<float>::max());
    // Must be strictly larger, since the stick divides by half the difference: the defaults 160
    // and 32 give a travel of 64 pixels.
    r.Require("CircleSize", f.CircleSize > f.HitSize, "is not larger than \"HitSize\"");
    r.Range("Sensitivity", f.Sensitivity, 0, std::numeric_limits<float>::max());
}
// Accepts any finite sensitivity, negative ones included, as do zoom, rotate and pan; only the
// stick's has a lower bound.
void ReadKind(MemberReader& r, CameraPanelFields& f) {
    r.Float("SensitivityX", f.Sensitivity.x);
    r.Float("SensitivityY", f.Sensitivity.y);
}
void ReadKind(MemberReader& r, ButtonFields& f) {
    r.Bool("Toggle", f.Toggle);
    r.Bool("HoldDrag", f.HoldDrag);
    r.Float("HoldTimeout", f.HoldTimeout);
    // A layout without this member keeps the value already in `f`, which is false for a control
    // from Make.
    r.Bool("InvalidateOnDrag", f.InvalidateOnDrag, true);
    r.Text("TextureDefault", f.TextureDefault, true);
    r.Text("TexturePressed", f.TexturePressed, true);
    r.Range("HoldTimeout", f.HoldTimeout, 0, std::numeric_limits<float>::max());
}
void ReadKind(MemberReader& r, ZoomFields& f) {
    r.Float("Sensitivity", f.Sensitivity);
    r.Bool("ReverseZoom", f.ReverseZoom);
}
void ReadKind(MemberReader& r, RotateFields& f) {
    r.Float("Sensitivity", f.Sensitivity);
}
void ReadKind(MemberReader& r, PanFields& f) {
    r.Float("Sensitivity", f.Sensitivity);
    r.Bool("DoublePan", f.DoublePan);
}

// Type is written among the shared members, but ReadBase does not read it back; ReadLayout needs
// it earlier to choose the kind.
void WriteBase(JsonMap& m, const BaseControlFields& f, ControlType type) {
    m.Set("PositionX", f.Position.x);
    m.Set("PositionY", f.Position.y);
    m.Set("SizeX", f.Size.x);
    m.Set("SizeY", f.Size.y);
    m.Set("PreserveTextureRatio", f.PreserveTextureRatio);
    m.Set("Side", int(f.Side));
    m.Set("Type", int(type));
    m.Set("InputGroup", f.DisableInputGroup);
    m.Set("TouchIndex", f.TouchIndex);
    m.Set("TouchIndexAux", f.TouchIndexAux);
    m.Set("InputKey0", f.InputKey0);
    m.Set("InputKey1", f.InputKey1);
    m.Set("HideGUI", f.HideGUI);
    m.Set("Priority", f.Priority);
}

// Leaves an unset texture out of the map, which is why the texture members are optional when read.
void SetIfNamed(JsonMap& m, const char* name, const std::string& texture) {
    if (!texture.empty()) m.Set(name, texture);
}

void WriteKind(JsonMap& m, const StickFields& f) {
    m.Set("CircleSize", f.CircleSize);
    m.Set("HitSize", f.HitSize);
    m.Set("Sensitivity", f.Sensitivity);
    SetIfNamed(m, "MoveControlsCircle", f.MoveControlsCircle);
    SetIfNamed(m, "MoveControlsHit", f.MoveControlsHit);
}
void WriteKind(JsonMap& m, const CameraPanelFields& f) {
    m.Set("SensitivityX", f.Sensitivity.x);
    m.Set("SensitivityY", f.Sensitivity.y);
}
void WriteKind(JsonMap& m, const ButtonFields& f) {
    m.Set("Toggle", f.Toggle);
    m.Set("HoldDrag", f.HoldDrag);
    m.Set("HoldTimeout", f.HoldTimeout);
    m.Set("InvalidateOnDrag", f.InvalidateOnDrag);
    SetIfNamed(m, "TextureDefault", f.TextureDefault);
    SetIfNamed(m, "TexturePressed", f.TexturePressed);
}
void WriteKind(JsonMap& m, const ZoomFields& f) {
    m.Set("Sensitivity", f.Sensitivity);
    m.Set("ReverseZoom", f.ReverseZoom);
}
void WriteKind(JsonMap& m, const RotateFields& f) {
    m.Set("Sensitivity", f.Sensitivity);
}
void WriteKind(JsonMap& m, const PanFields& f) {
    m.Set("Sensitivity", f.Sensitivity);
    m.Set("DoublePan", f.DoublePan);
}

}  // namespace

// Sets only what differs from the field defaults. A type outside the known kinds, None included,
// gives a stick, so ReadLayout checks the type before calling this.
ControlLayout ControlLayout::Make(ControlType type) {
    ControlLayout out;
    switch (type) {
        case ControlType::CameraPanel:
            out.kind = CameraPanelFields{};
            out.base.PreserveTextureRatio = true;
            out.base.Priority = 1;
            break;
        case ControlType::Button:
            out.kind = ButtonFields{};
            out.base.Side = ControlSide::Arbitrary;
            break;
        case ControlType::Zoom:
            out.kind = ZoomFields{};
            out.base.PreserveTextureRatio = true;
            break;
        case ControlType::Rotate:
            out.kind = RotateFields{};
            out.base.PreserveTextureRatio = true;
            break;
        case ControlType::Pan:
            out.kind = PanFields{};
            break;
        default:
            out.kind = StickFields{};
            break;
    }
    if (type == ControlType::Zoom || type == ControlType::Rotate || type == ControlType::Pan) {
        out.base.Priority = 2;
        out.base.Side = ControlSide::Arbitrary;
    }
    return out;
}

engine::JsonMap TouchLayout::WriteControl(const ControlLayout& control) {
    JsonMap m;
    WriteBase(m, control.base, control.Type());
    std::visit([&m](const auto& kind) { WriteKind(m, kind); }, control.kind);
    return m;
}

// The keys are list positions. Reading follows the map's own order and uses a key only to name the
// control in an error.
engine::JsonMap TouchLayout::WriteLayout(const std::vector<ControlLayout>& controls) {
    JsonMap m;
    for (std::size_t i = 0; i < controls.size(); ++i) m.Set(std::to_string(i), WriteControl(controls[i]));
    return m;
}

std::string TouchLayout::WriteText(const std::vector<ControlLayout>& controls) {
    return engine::Json::Write(JsonValue(WriteLayout(controls)));
}

// On failure `out` may already be partly overwritten, so the caller must discard it.
bool TouchLayout::ReadControl(const engine::JsonMap& map, ControlLayout& out, std::string& error) {
    MemberReader r(map, error);
    ReadBase(r, out.base);
    // Visits the kind `out` already holds; the map's Type is not compared with it.
    std::visit([&r](auto& kind) { ReadKind(r, kind); }, out.kind);
    return r.Ok();
}

bool TouchLayout::ReadLayout(const engine::JsonValue& value, std::vector<ControlLayout>& out,
                             std::string& error) {
    if (value.GetKind() != JsonValue::Kind::Map) {
        error = "the layout is not a map of controls";
        return false;
    }
    // Collected apart from `out`, so a failure at a later control leaves the caller's list
    // untouched.
    std::vector<ControlLayout> controls;
    for (const auto& entry : value.AsMap()) {
        // Stays empty on success; each failure below puts text in it, and that text is what ends
        // the loop.
        std::string problem;
        int type = 0;
        if (entry.value.GetKind() != JsonValue::Kind::Map) {
            problem = "is not a map";
        } else {
            MemberReader r(entry.value.AsMap(), problem);
            r.Int("Type", type);
            // Accepts 1 to 6, so None, stored as 0, is refused.
            r.Require("Type", type >= int(ControlType::Stick) && type <= int(ControlType::Pan),
                      "names no known control kind");
            if (r.Ok()) {
                ControlLayout control = ControlLayout::Make(ControlType(type));
                if (ReadControl(entry.value.AsMap(), control, problem))
                    controls.push_back(std::move(control));
            }
        }
        if (!problem.empty()) {
            error = "control \"" + entry.key + "\": " + problem;
            return false;
        }
    }
    out = std::move(controls);
    return true;
}

bool TouchLayout::ReadText(std::string_view text, std::vector<ControlLayout>& out, std::string& error) {
    JsonValue value;
    // The parser reports bad text by throwing; here it becomes a false result with a message, like
    // the other read errors.
    try {
        value = engine::Json::Read(text);
    } catch (const engine::JsonError& e) {
        error = std::string("malformed JSON: ") + e.what();
        return false;
    }
    return ReadLayout(value, out, error);
}

}  // namespace Game::Character
