/*
 * Keeps named sets of camera parameters and a working copy that blends from one set to the next.
 * SetCameraMode snapshots the working copy into oldParams and names the new target; Update then
 * moves currParams from that snapshot toward the target set. GetFloat, GetVector2 and GetVector3
 * by key alone read the blended copy, while the other reads by key use the stored set of the
 * current mode. A derived class builds its table first and then calls LoadDefault here, which
 * fills both copies.
 */
#include "camera/config/Config.h"

#include <imgui.h>

#include <algorithm>
#include <stdexcept>

#include "camera/config/BoolParam.h"
#include "camera/config/RangeParam.h"
#include "camera/config/SelectionParam.h"
#include "camera/config/StringParam.h"
#include "camera/config/Vector2Param.h"
#include "camera/config/Vector3Param.h"
#include "camera/utils/GUIUtils.h"
#include "engine/scene/Time.h"

namespace Game::Character::Config {
namespace {

/// p as kind T, with the key in the error text.
template <class T>
const T& As(const Param& p, std::string_view key) {
    // A key of another kind is an error even in the lookups and setters that tolerate a missing
    // key.
    if (const T* typed = dynamic_cast<const T*>(&p)) return *typed;
    throw ParamKindError("camera parameter \"" + std::string(key) + "\" is a " + ConfigValueName(p.Type()) +
                         ", not a " + ConfigValueName(T::Kind));
}
template <class T>
T& As(Param& p, std::string_view key) {
    // The cast only takes off the const added on this line; the caller's p was mutable to begin
    // with.
    return const_cast<T&>(As<T>(static_cast<const Param&>(p), key));
}

[[noreturn]] void Missing(const std::string& where, std::string_view key) {
    throw std::out_of_range("camera parameter \"" + std::string(key) + "\" is not in " + where);
}

}  // namespace

// --- Lookups.

const ParamSet* Config::FindSet(std::string_view mode) const {
    return Params ? Params->Find(mode) : nullptr;
}

const Param* Config::FindStored(std::string_view mode, std::string_view key) const {
    const ParamSet* set = FindSet(mode);
    const std::unique_ptr<Param>* p = set ? set->Find(key) : nullptr;
    return p ? p->get() : nullptr;
}

Param* Config::FindStored(std::string_view mode, std::string_view key) {
    // Shares the const lookup; dropping const is sound because this overload runs on a non-const
    // Config.
    return const_cast<Param*>(static_cast<const Config*>(this)->FindStored(mode, key));
}

const Param& Config::Current(std::string_view key) const {
    // Looks only in the working copy, so a key that exists just in some other set throws here.
    const std::unique_ptr<Param>* p = currParams.Find(key);
    if (!p) Missing("the current values", key);
    return **p;
}

const Param& Config::StoredInCurrent(std::string_view key) const {
    const Param* p = FindStored(currentMode, key);
    if (!p) Missing("the set \"" + currentMode + "\"", key);
    return *p;
}

// --- Current values.

float Config::GetFloat(std::string_view key) const {
    // Reads the blended value, which during a transition lies on the way between two sets. The
    // overload that takes a mode reads that set's stored value instead.
    return As<RangeParam>(Current(key), key).value;
}
engine::Vector3 Config::GetVector3(std::string_view key) const {
    return As<Vector3Param>(Current(key), key).value;
}
engine::Vector2 Config::GetVector2(std::string_view key) const {
    return As<Vector2Param>(Current(key), key).value;
}

// --- The current set's stored values.

bool Config::GetBool(std::string_view key) const {
    // Goes to the stored set, so a switch of mode shows at once, and a missing key gives false
    // rather than an exception.
    return GetBool(currentMode, key);
}
std::optional<std::string_view> Config::GetString(std::string_view key) const {
    return GetString(currentMode, key);
}
std::optional<std::string_view> Config::GetSelection(std::string_view key) const {
    return GetSelection(currentMode, key);
}
float Config::GetFloatMin(std::string_view key) const {
    return GetFloatMin(currentMode, key);
}
float Config::GetFloatMax(std::string_view key) const {
    return GetFloatMax(currentMode, key);
}
engine::Vector3 Config::GetVector3Direct(std::string_view key) const {
    // Skips the blend: this is the value the transition is heading for, and a missing key throws.
    return As<Vector3Param>(StoredInCurrent(key), key).value;
}

// --- Any set, with fallbacks.

bool Config::GetBool(std::string_view mode, std::string_view key) const {
    const Param* p = FindStored(mode, key);
    return p ? As<BoolParam>(*p, key).value : false;
}
float Config::GetFloat(std::string_view mode, std::string_view key) const {
    const Param* p = FindStored(mode, key);
    // A missing set or key gives -1 here and in the two limit lookups below, so a caller cannot
    // tell it from a stored -1.
    return p ? As<RangeParam>(*p, key).value : -1.f;
}
float Config::GetFloatMin(std::string_view mode, std::string_view key) const {
    const Param* p = FindStored(mode, key);
    return p ? As<RangeParam>(*p, key).min : -1.f;
}
float Config::GetFloatMax(std::string_view mode, std::string_view key) const {
    const Param* p = FindStored(mode, key);
    return p ? As<RangeParam>(*p, key).max : -1.f;
}
engine::Vector3 Config::GetVector3(std::string_view mode, std::string_view key) const {
    const Param* p = FindStored(mode, key);
    return p ? As<Vector3Param>(*p, key).value : engine::Vector3(0.f);
}
engine::Vector2 Config::GetVector2(std::string_view mode, std::string_view key) const {
    const Param* p = FindStored(mode, key);
    return p ? As<Vector2Param>(*p, key).value : engine::Vector2(0.f);
}
std::optional<std::string_view> Config::GetString(std::string_view mode, std::string_view key) const {
    const Param* p = FindStored(mode, key);
    if (!p) return std::nullopt;
    // The view points into the stored parameter, so it must not be kept across a SetString or a
    // rebuild of the table.
    return As<StringParam>(*p, key).value;
}
std::optional<std::string_view> Config::GetSelection(std::string_view mode, std::string_view key) const {
    const Param* p = FindStored(mode, key);
    if (!p) return std::nullopt;
    const std::string* option = As<SelectionParam>(*p, key).Selected();
    if (!option) return std::nullopt;
    return *option;
}

// --- Presence.

bool Config::IsBool(const std::string& key) const {
    // Tests presence only: a key of another kind also gives true, and GetBool would then throw.
    // The two tests below work alike but look in the working copy.
    return FindStored(currentMode, key) != nullptr;
}
bool Config::IsFloat(const std::string& key) const {
    return currParams.Contains(key);
}
bool Config::IsVector3(const std::string& key) const {
    return currParams.Contains(key);
}

// --- Setters.

void Config::SetBool(const std::string& mode, const std::string& key, bool inputValue) {
    // The setters change the stored set and silently skip an unknown set or key. If the set is
    // current, the working copy follows at the next Update that blends.
    if (Param* p = FindStored(mode, key)) As<BoolParam>(*p, key).value = inputValue;
}
void Config::SetFloat(const std::string& mode, const std::string& key, float inputValue) {
    // The value is stored as given; it is not limited to the parameter's min and max here.
    if (Param* p = FindStored(mode, key)) As<RangeParam>(*p, key).value = inputValue;
}
void Config::SetVector3(const std::string& mode, const std::string& key, const engine::Vector3& inputValue) {
    if (Param* p = FindStored(mode, key)) As<Vector3Param>(*p, key).value = inputValue;
}
void Config::SetVector2(const std::string& mode, const std::string& key, const engine::Vector2& inputValue) {
    if (Param* p = FindStored(mode, key)) As<Vector2Param>(*p, key).value = inputValue;
}
void Config::SetString(const std::string& mode, const std::string& key, const std::string& inputValue) {
    if (Param* p = FindStored(mode, key)) As<StringParam>(*p, key).value = inputValue;
}
void Config::SetSelection(const std::string& mode, const std::string& key, int inputValue) {
    if (Param* p = FindStored(mode, key)) As<SelectionParam>(*p, key).index = inputValue;
}
void Config::SetSelection(const std::string& mode, const std::string& key, const std::string& inputValue) {
    Param* p = FindStored(mode, key);
    if (!p) return;
    SelectionParam& selection = As<SelectionParam>(*p, key);
    int index = selection.Find(inputValue);
    // An option name that is not in the list leaves the selection as it was.
    if (index >= 0) selection.index = index;
}

// --- Switching and blending.

bool Config::SetCameraMode(const std::string& mode) {
    // False means that nothing changed: the set is unknown or already current, and a running
    // transition is not restarted.
    if (!FindSet(mode) || mode == currentMode) return false;
    // Runs before any state changes, so a listener that queries this object still sees the old
    // mode.
    TransitionStartCallback.Invoke(currentMode, mode);
    currentMode = mode;
    transitionTime = 0.f;
    // Snapshots the blended values, not the old set's stored ones, so a switch in mid-transition
    // does not jump: a float that has reached 3 on its way from 2 to 4 starts the next blend at 3.
    CopyParams(currParams, oldParams);
    return true;
}

float Config::GetTransitionTime(const std::string& mode) const {
    float length = DefaultTransitionTime;
    if (Transitions)
        if (const float* stored = Transitions->Find(mode)) length = *stored;
    // A zero or negative length means an instant switch, and this also avoids dividing by zero.
    // Written as a negation so that NaN ends here too.
    if (!(length > 0.f)) return 1.f;
    // With a length of 0.5 s, 0.2 s after the switch gives 0.4; from 0.5 s on it stays at 1.
    return std::min(transitionTime / length, 1.f);
}

void Config::Update() {
    if (!Params || Params->Empty()) return;
    // The active mode's frame step and the table's own frame step both run this; counting the
    // frame time twice would halve every transition time.
    std::int64_t frame = engine::Time::FrameCount();
    if (frame == lastUpdateFrame_) return;
    lastUpdateFrame_ = frame;

    transitionTime += engine::Time::DeltaTime();
    const ParamSet* target = FindSet(currentMode);
    // The current mode may name a set that DeleteMode has removed; the working copy then keeps its
    // last values.
    if (!target) return;
    float t = GetTransitionTime(currentMode);
    // Listeners hear only the steps strictly between the ends, so none of them should wait for a
    // call with t = 1.
    if (t > 0.f && t < 1.f) TransitCallback.Invoke(currentMode, t);
    // The first set supplies the list of keys; a key found only in other sets is not blended. The
    // loop also runs once t has reached 1, which is how a later setter call reaches the working
    // copy.
    for (const auto& entry : Params->ValueAt(0)) {
        std::unique_ptr<Param>* current = currParams.Find(entry.key);
        const std::unique_ptr<Param>* old = oldParams.Find(entry.key);
        const std::unique_ptr<Param>* to = target->Find(entry.key);
        // A set from the table text may lack a key or hold it as another kind: that key keeps
        // its current value while the set is current (reported when the text was read).
        if (!current || !old || !to || (*to)->Type() != (*current)->Type()) continue;
        (*current)->Interpolate(**old, **to, t);
    }
}

void Config::CopyParams(const ParamSet& src, ParamSet& dst) {
    for (const auto& entry : src) {
        // Updates in place where the key exists and clones where it does not, so dst owns its
        // parameters and shares none with src. Keys found only in dst stay.
        if (std::unique_ptr<Param>* existing = dst.Find(entry.key))
            (*existing)->Set(*entry.value);
        else
            dst.Set(entry.key, entry.value->Clone());
    }
}

// --- Building.

void Config::LoadDefault() {
    currentMode = "Default";
    // Cleared first: a reloaded table text may have changed the kind of a "Default" key.
    currParams.Clear();
    // Both copies start out equal, so an Update before the first switch blends "Default" with
    // itself.
    oldParams.Clear();
    if (const ParamSet* defaults = FindSet("Default")) {
        CopyParams(*defaults, currParams);
        CopyParams(*defaults, oldParams);
    }
}

void Config::BuildTable(ParamSets sets) {
    Params = std::move(sets);
    Transitions.emplace();
    // Each set built in code gets a transition length before the table text is applied on top.
    for (const auto& entry : *Params) Transitions->Set(entry.key, DefaultTransitionTime);
    Deserialize(DefaultConfigPath());
}

void Config::AddMode(const std::string& cfgName) {
    if (!Params) Params.emplace();
    if (!Transitions) Transitions.emplace();
    // Refused before anything is added, so an existing set and its transition length stay
    // untouched.
    if (Params->Contains(cfgName))
        throw std::invalid_argument("a camera parameter set named \"" + cfgName + "\" already exists");
    ParamSet set;
    // Cloned into the empty set, so later edits of the new mode do not reach "Default". Without a
    // "Default" set the new mode starts empty.
    if (const ParamSet* defaults = FindSet("Default")) CopyParams(*defaults, set);
    Params->Set(cfgName, std::move(set));
    Transitions->Set(cfgName, DefaultTransitionTime);
}

void Config::DeleteMode(const std::string& cfgName) {
    // Only the stored set and its length go; the working copy and currentMode are left alone.
    if (Params) Params->Erase(cfgName);
    if (Transitions) Transitions->Erase(cfgName);
    ModeIndex = 0;
}

// --- Hooks.

void Config::OnCreate() {
    LoadDefault();
}

void Config::OnFrame() {
    Update();
}

void Config::OnGui() {
    if (!enableLiveGUI) return;
    if (!Utils::GUIUtils::IsAvailable()) {
        GUIWindow(0);  // headless: the rows draw nothing, the walk still runs
        return;
    }
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    engine::Vector4 rect = LiveGuiRect(screen.x, screen.y);
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(rect.z, rect.w), ImGuiCond_Always);
    if (ImGui::Begin("Live GUI")) GUIWindow(0);
    // ImGui requires End after every Begin, even when Begin returns false for a collapsed window,
    // so this stays outside the condition.
    ImGui::End();
}

}  // namespace Game::Character::Config
