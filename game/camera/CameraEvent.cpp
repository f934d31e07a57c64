/*
 * Runs one firing of a camera volume at a time: a marked collider enters, a change is made, and it
 * is put back on exit, on the collider's disappearance or on a timer. OnTriggerEnter calls Fire,
 * whose handler for the current Type stores what the undo needs in oldParam0 to oldParam2 and
 * oldTable. Restore picks the matching handler and reads those slots back. Their meaning depends
 * on Type, so the two handlers of one type must agree on them. Eased changes wait in the tween
 * list, which OnFrame advances before it looks for the end of the firing.
 */
#include "camera/CameraEvent.h"

#include <algorithm>
#include <stdexcept>

#include "camera/CameraManager.h"
#include "camera/CameraTrigger.h"
#include "camera/effects/EffectManager.h"
#include "camera/utils/Interpolation.h"
#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace Game::Character {

using Config::ConfigValue;
using Utils::Interpolation;

namespace {

/// The parameter `key` of set `set`, or null.
const Config::Param* FindParam(const Config::Config& table, const std::string& set, const std::string& key) {
    // A table without parameters, an unknown set and an unknown key all give the same null, so the
    // caller has one case to handle.
    if (!table.Params) return nullptr;
    const Config::ParamSet* params = table.Params->Find(set);
    if (!params) return nullptr;
    const std::unique_ptr<Config::Param>* param = params->Find(key);
    return param ? param->get() : nullptr;
}

// Null when the slot holds another alternative, so a restore handler tests for a saved value and
// reads it in one step, without an exception.
template <class T>
const T* SavedAs(const CameraEvent::SavedValue& value) {
    return std::get_if<T>(&value);
}

}  // namespace

// --- Tweens

void CameraEvent::FloatTween::Interpolate(float t) {
    // The table is held weakly: once it is destroyed, Get() gives null and the step writes
    // nothing.
    if (Config::Config* target = table.Get()) target->SetFloat(mode, key, Interpolation::LerpS(t0, t1, t));
}

void CameraEvent::Vector2Tween::Interpolate(float t) {
    if (Config::Config* target = table.Get()) target->SetVector2(mode, key, Interpolation::LerpS(t0, t1, t));
}

void CameraEvent::Vector3Tween::Interpolate(float t) {
    if (Config::Config* target = table.Get()) target->SetVector3(mode, key, Interpolation::LerpS(t0, t1, t));
}

namespace {

// The countdown starts at the full time, which puts the first position at the start of the curve.
// A null table is accepted here, because AddTween drops such a tween.
template <class Tween, class V>
std::unique_ptr<CameraEvent::ITween> MakeTween(Config::Config* table, const std::string& mode,
                                               const std::string& key, const V& t0, const V& t1, float time) {
    auto tween = std::make_unique<Tween>();
    tween->mode = mode;
    tween->key = key;
    tween->time = time;
    tween->timeout = time;
    tween->table = table;
    tween->t0 = t0;
    tween->t1 = t1;
    return tween;
}

/// How each eased kind is read and written in a table.
template <class V>
struct Kind;
// The general template has no body, so using SetOrEase with a type that has no specialization
// fails to compile.
template <>
struct Kind<float> {
    using Tween = CameraEvent::FloatTween;
    static float Get(const Config::Config& t, const std::string& set, const std::string& key) {
        return t.GetFloat(set, key);
    }
    static void Put(Config::Config& t, const std::string& set, const std::string& key, float v) {
        t.SetFloat(set, key, v);
    }
};
template <>
struct Kind<engine::Vector2> {
    using Tween = CameraEvent::Vector2Tween;
    static engine::Vector2 Get(const Config::Config& t, const std::string& set, const std::string& key) {
        return t.GetVector2(set, key);
    }
    static void Put(Config::Config& t, const std::string& set, const std::string& key,
                    const engine::Vector2& v) {
        t.SetVector2(set, key, v);
    }
};
template <>
struct Kind<engine::Vector3> {
    using Tween = CameraEvent::Vector3Tween;
    static engine::Vector3 Get(const Config::Config& t, const std::string& set, const std::string& key) {
        return t.GetVector3(set, key);
    }
    static void Put(Config::Config& t, const std::string& set, const std::string& key,
                    const engine::Vector3& v) {
        t.SetVector3(set, key, v);
    }
};

}  // namespace

// Nothing is written during the call; the first write comes with the next StepTweens. The curve
// starts at the given t0, wherever the parameter stands at that moment. With no active camera mode
// the request is dropped silently.
void CameraEvent::SmoothParam(const std::string& mode, const std::string& key, float t0, float t1,
                              float time) {
    AddTween(MakeTween<FloatTween>(CurrentTable(), mode, key, t0, t1, time));
}

void CameraEvent::SmoothParam(const std::string& mode, const std::string& key, const engine::Vector2& t0,
                              const engine::Vector2& t1, float time) {
    AddTween(MakeTween<Vector2Tween>(CurrentTable(), mode, key, t0, t1, time));
}

void CameraEvent::SmoothParam(const std::string& mode, const std::string& key, const engine::Vector3& t0,
                              const engine::Vector3& t1, float time) {
    AddTween(MakeTween<Vector3Tween>(CurrentTable(), mode, key, t0, t1, time));
}

void CameraEvent::AddTween(std::unique_ptr<ITween> tween) {
    if (!tween->table) return;
    // Two tweens on one parameter would fight, and the one that ends last would win whatever
    // happened in between: the newer one takes over from where the value stands.
    std::erase_if(tweens, [&](const std::unique_ptr<ITween>& running) {
        // All three must match: the same key in another set or another table is a different
        // parameter and keeps its own tween.
        return running->table == tween->table && running->mode == tween->mode && running->key == tween->key;
    });
    tweens.push_back(std::move(tween));
}

// AddTween keeps at most one tween per table, set and key, so the first match is the only one. The
// list keeps ownership, and the pointer is good only until that tween is removed.
const CameraEvent::ITween* CameraEvent::FindTween(const Config::Config& table, const std::string& set,
                                                  const std::string& key) const {
    for (const std::unique_ptr<ITween>& tween : tweens)
        if (tween->table.Get() == &table && tween->mode == set && tween->key == key) return tween.get();
    return nullptr;
}

void CameraEvent::StepTweens(float dt) {
    // Tweens whose table is gone are dropped first, since they have nothing left to write to.
    std::erase_if(tweens, [](const std::unique_ptr<ITween>& tween) { return !tween->table; });
    for (const std::unique_ptr<ITween>& tween : tweens) {
        tween->timeout -= dt;
        // Turns seconds left into progress: with time 2 and 0.5 left, t is 1 - 0.25 = 0.75. The
        // clamp makes a step past the end land exactly on t 1, so the end value is reached
        // whatever the frame length. A time of zero or less goes straight to the end and avoids
        // the division.
        float t = tween->time > 0.f ? 1.f - std::clamp(tween->timeout / tween->time, 0.f, 1.f) : 1.f;
        tween->Interpolate(t);
    }
    // Removal comes after the write, so a tween that runs out in this step has already put its end
    // value in the table. One standing at exactly 0 stays for another step and writes the same end
    // value again.
    std::erase_if(tweens, [](const std::unique_ptr<ITween>& tween) { return tween->timeout < 0.f; });
}

// --- Frame

void CameraEvent::OnFrame() {
    float dt = engine::Time::DeltaTime();
    // Runs whether or not a firing is active, because an eased restore begins when the volume is
    // already idle.
    StepTweens(dt);
    if (active && FiringColliderVanished()) {
        // A destroyed or deactivated collider leaves the physics world without an exit callback;
        // without this the volume would stay fired (and never restore) for good.
        if (RestoreOnExit)
            Restore();
        else if (!RestoreOnTimeout)
            Clear();
    }
    // Tested again because the block above may just have ended the firing. With only
    // RestoreOnTimeout on, a vanished collider leaves it active, and this countdown finishes it.
    if (active && RestoreOnTimeout) {
        restorationTimeout -= dt;
        // The collider may be null here; Exit ignores it on a timeout.
        if (restorationTimeout < 0.f) Exit(true, cameraTrigger.Get());
    }
}

bool CameraEvent::FiringColliderVanished() const {
    const engine::Collider* collider = cameraTrigger.Get();
    // The null test must come first: a destroyed collider gives null and must not be dereferenced.
    return !collider || !collider->enabled() || !collider->gameObject().activeInHierarchy();
}

// --- Entry

void CameraEvent::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().GetComponent<CameraTrigger>()) {
        // A second firing would save the already changed value as the old one, and the restore
        // would then bring back the change instead of the original.
        if (active) return;
        active = true;
        cameraTrigger = &other;
        Fire();
    }
    // An unmarked collider fires nothing but still reaches this line and restarts the countdown.
    if (RestoreOnTimeout) restorationTimeout = RestoreTimeout;
}

void CameraEvent::Fire() {
    switch (Type) {
        case EventType::Effect:
            FireEffect();
            break;
        case EventType::ConfigParam:
            FireConfigParam();
            break;
        case EventType::ConfigMode:
            FireConfigMode();
            break;
        case EventType::LookAt:
            FireLookAt();
            break;
        case EventType::CustomMessage:
            SendCustom(StringParam0);
            break;
    }
}

// Null when there is no manager or no current mode; the callers treat that as nothing to change.
Config::Config* CameraEvent::CurrentTable() {
    CameraManager* manager = CameraManager::TryInstance();
    Modes::CameraMode* mode = manager ? manager->GetCurrentCameraMode() : nullptr;
    return mode ? mode->Configuration() : nullptr;
}

// Saves nothing, as an effect has no restore step.
void CameraEvent::FireEffect() {
    EffectManager* effects = EffectManager::TryInstance();
    if (!effects) return LogError("the scene has no camera effect manager");
    if (auto* effect = effects->Create(CameraEffect))
        effect->Play();
    else
        LogError("unknown camera effect " + std::to_string(int(CameraEffect)));
}

void CameraEvent::FireConfigParam() {
    Config::Config* table = CurrentTable();
    if (!table) return;
    // The set is remembered by name, so the restore writes to the set that was changed even if the
    // table has switched to another one by then.
    const std::string set = table->GetCurrentMode();
    oldParam2 = set;
    oldTable = table;
    if (StringParam0.empty()) return;
    // Saving comes before applying: a parameter whose old value can't be read is left unchanged.
    if (!SaveCurrentValue(*table, set)) return;
    oldParam0 = StringParam0;
    ApplyNewValue(*table, set);
}

bool CameraEvent::SaveCurrentValue(Config::Config& table, const std::string& set) {
    const Config::Param* param = FindParam(table, set, StringParam0);
    if (!param) {
        LogError("the camera table " + table.ClassName() + " has no \"" + StringParam0 + "\" in set \"" +
                 set + "\"");
        return false;
    }
    // The kind selects the typed read below, the field that supplies the new value and the
    // alternative the restore looks for, so all of them rely on this match.
    if (param->Type() != ConfigParamValueType) {
        LogError("\"" + StringParam0 + "\" is a " + Config::ConfigValueName(param->Type()) + ", not a " +
                 Config::ConfigValueName(ConfigParamValueType));
        return false;
    }
    const std::string& key = StringParam0;
    // For example, 60 was changed to 40 and is easing back; a new entry while it stands at 50
    // saves 60.
    if (const ITween* restoring = FindTween(table, set, key)) {
        // Back in before the last restore finished easing: the value to come back to is where
        // that restore was heading, not the half-way value it stands at now.
        oldParam1 = restoring->EndValue();
        return true;
    }
    switch (ConfigParamValueType) {
        case ConfigValue::Bool:
            oldParam1 = table.GetBool(set, key);
            break;
        case ConfigValue::Range:
            oldParam1 = table.GetFloat(set, key);
            break;
        case ConfigValue::Vector2:
            oldParam1 = table.GetVector2(set, key);
            break;
        case ConfigValue::Vector3:
            oldParam1 = table.GetVector3(set, key);
            break;
        case ConfigValue::String:
            // A string without a value is saved as empty text, and the restore writes that empty
            // text.
            oldParam1 = std::string(table.GetString(set, key).value_or(""));
            break;
        case ConfigValue::Selection:
            oldParam1 = std::string(table.GetSelection(set, key).value_or(""));
            break;
    }
    return true;
}

// Bool, String and Selection have no in-between values, so they change at once even with
// SmoothFloatParams on.
void CameraEvent::ApplyNewValue(Config::Config& table, const std::string& set) {
    const std::string& key = StringParam0;
    switch (ConfigParamValueType) {
        case ConfigValue::Bool:
            table.SetBool(set, key, ConfigParamBool);
            break;
        case ConfigValue::Range:
            SetOrEase(table, set, key, ConfigParamFloat);
            break;
        case ConfigValue::Vector2:
            SetOrEase(table, set, key, ConfigParamVector2);
            break;
        case ConfigValue::Vector3:
            SetOrEase(table, set, key, ConfigParamVector3);
            break;
        case ConfigValue::String:
            table.SetString(set, key, StringParam1);
            break;
        case ConfigValue::Selection:
            table.SetSelection(set, key, StringParam1);
            break;
    }
}

template <class V>
void CameraEvent::SetOrEase(Config::Config& table, const std::string& set, const std::string& key,
                            const V& to) {
    using K = Kind<V>;
    // The start is read from the table now, so a change that interrupts another goes on without a
    // jump: a value at 50 on its way to 60 eases from 50 to 40 once AddTween replaces the old
    // tween.
    if (SmoothFloatParams)
        AddTween(MakeTween<typename K::Tween>(&table, set, key, K::Get(table, set, key), to, SmoothTimeout));
    else
        K::Put(table, set, key, to);
}

void CameraEvent::FireConfigMode() {
    Config::Config* table = CurrentTable();
    if (!table || StringParam0.empty()) return;
    // Taken as a copy before the switch below, which changes the table's current set.
    const std::string current = table->GetCurrentMode();
    oldParam0 = current;
    oldTable = table;
    // When the wanted set is already current, no switch is made and the flag stays as it was, so
    // the restore has nothing to undo.
    if (current != StringParam0) paramChanged = table->SetCameraMode(StringParam0);
}

// After the checks, entry changes nothing in the camera: it stores the active mode's type for
// RestoreLookAt.
void CameraEvent::FireLookAt() {
    if (LookAtFrom && !LookAtFromObject) return LogError("LookAtFromObject is missing");
    if (LookAtTo && !LookAtToObject) return LogError("LookAtToObject is missing");
    if (!LookAtFrom && !LookAtTo) return LogError("neither LookAtFrom nor LookAtTo is set");
    CameraManager* manager = CameraManager::TryInstance();
    if (Modes::CameraMode* mode = manager ? manager->GetCurrentCameraMode() : nullptr)
        oldParam0 = mode->Type();
}

// Serves both entry and restore. A missing receiver or an empty message sends nothing, so either
// half can be left out in the scene.
void CameraEvent::SendCustom(const std::string& message) {
    if (engine::GameObject* receiver = CustomObject.Get(); receiver && !message.empty())
        world().SendMessage(*receiver, message);
}

// --- Restore

void CameraEvent::OnTriggerExit(engine::Collider& other) {
    Exit(false, &other);
}

void CameraEvent::Exit(bool onTimeout, engine::Collider* other) {
    if (!RestoreOnExit && !RestoreOnTimeout) return Clear();
    if (!active) return;
    // The test of other against null matters: a destroyed firing collider also reads as null, and
    // two nulls would otherwise count as a match.
    bool restore = onTimeout ? RestoreOnTimeout : RestoreOnExit && other && other == cameraTrigger.Get();
    if (restore) Restore();
}

// Leaves the saved slots and the table reference alone, since Restore calls this before its
// handlers read them.
void CameraEvent::Clear() {
    active = false;
    cameraTrigger.Reset();
}

void CameraEvent::Restore() {
    Clear();
    switch (Type) {
        case EventType::Effect:
            break;  // the effect runs out by itself
        case EventType::ConfigParam:
            RestoreConfigParam();
            break;
        case EventType::ConfigMode:
            RestoreConfigMode();
            break;
        case EventType::LookAt:
            RestoreLookAt();
            break;
        case EventType::CustomMessage:
            SendCustom(StringParam1);
            break;
    }
}

void CameraEvent::RestoreConfigParam() {
    Config::Config* table = oldTable.Get();
    const std::string* key = SavedAs<std::string>(oldParam0);
    const std::string* set = SavedAs<std::string>(oldParam2);
    // Ends quietly when the table has been destroyed or when no key or set was saved.
    if (!table || !key || key->empty() || !set || set->empty()) return;
    // The saved value was read with this kind; another alternative means none was saved.
    switch (ConfigParamValueType) {
        case ConfigValue::Bool:
            if (const bool* value = SavedAs<bool>(oldParam1)) table->SetBool(*set, *key, *value);
            break;
        case ConfigValue::Range:
            // With SmoothFloatParams on, the way back is eased too and takes the full
            // SmoothTimeout, even if the first change was only partly done.
            if (const float* value = SavedAs<float>(oldParam1)) SetOrEase(*table, *set, *key, *value);
            break;
        case ConfigValue::Vector2:
            if (const auto* value = SavedAs<engine::Vector2>(oldParam1))
                SetOrEase(*table, *set, *key, *value);
            break;
        case ConfigValue::Vector3:
            if (const auto* value = SavedAs<engine::Vector3>(oldParam1))
                SetOrEase(*table, *set, *key, *value);
            break;
        case ConfigValue::String:
            if (const auto* value = SavedAs<std::string>(oldParam1)) table->SetString(*set, *key, *value);
            break;
        case ConfigValue::Selection:
            if (const auto* value = SavedAs<std::string>(oldParam1)) table->SetSelection(*set, *key, *value);
            break;
    }
}

void CameraEvent::RestoreConfigMode() {
    // Cleared here, so a later entry that finds its set already active (and switches nothing)
    // does not "restore" a set it never left.
    bool changed = paramChanged;
    paramChanged = false;
    Config::Config* table = oldTable.Get();
    const std::string* old = SavedAs<std::string>(oldParam0);
    // Switches only if this volume changed the set and the table isn't already back in the old
    // one.
    if (changed && table && old && !old->empty() && *old != table->GetCurrentMode())
        table->SetCameraMode(*old);
}

void CameraEvent::RestoreLookAt() {
    const Modes::Type* type = SavedAs<Modes::Type>(oldParam0);
    if (!type || !RestoreConfiguration || RestoreConfigurationName.empty()) return;
    // The manager is looked up at restore time, because only the mode type was kept from the
    // entry.
    CameraManager* manager = CameraManager::TryInstance();
    if (!manager) return LogError("the scene has no camera manager");
    // An out_of_range from this call is logged, so it does not escape into the frame or trigger
    // callback that started the restore.
    try {
        manager->SetDefaultConfiguration(*type, RestoreConfigurationName);
    } catch (const std::out_of_range& error) {
        LogError(error.what());
    }
}

// Adds the object's name, so a message can be traced to one volume among several in a scene.
void CameraEvent::LogError(const std::string& text) const {
    engine::Log::Error("CameraEvent '" + gameObject().name() + "': " + text);
}

}  // namespace Game::Character
