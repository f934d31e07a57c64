#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "camera/config/Param.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace Game::Character::Config {

/// The base of the camera's parameter tables: named parameter sets ("Default" first), one of
/// them current, with the current values blended toward a newly selected set over its
/// transition time. Each table class builds its sets in code (LoadDefault), then lets its JSON
/// table text override and extend them key by key.
///
/// The blend step (Update) runs at most once per frame, however many callers run it: the
/// active mode's frame step and the table's own frame step both call it, and a transition
/// takes exactly its configured time.
class Config : public engine::Component {
  public:
    /// Transition time given to every set built in code, and used for a set that only the
    /// table text defines when the text names no time for it; seconds.
    static constexpr float DefaultTransitionTime = 0.25f;

    // --- Reading the current (blended) values. A missing key throws std::out_of_range; a key
    // of another kind throws ParamKindError.

    /// The current value of the range `key`.
    float GetFloat(std::string_view key) const;
    /// The current value of the 3D vector `key`.
    engine::Vector3 GetVector3(std::string_view key) const;
    /// The current value of the 2D vector `key`.
    engine::Vector2 GetVector2(std::string_view key) const;

    // --- Reading the current set's stored values (the two-argument forms with the current set).

    bool GetBool(std::string_view key) const;
    std::optional<std::string_view> GetString(std::string_view key) const;
    std::optional<std::string_view> GetSelection(std::string_view key) const;
    float GetFloatMin(std::string_view key) const;
    float GetFloatMax(std::string_view key) const;
    /// The stored vector of the current set; std::out_of_range when the set lacks `key`.
    engine::Vector3 GetVector3Direct(std::string_view key) const;

    // --- Reading any set: a missing set or key gives the fallback; a key of another kind
    // throws ParamKindError.

    /// Fallback false.
    bool GetBool(std::string_view mode, std::string_view key) const;
    /// The range's stored value; fallback -1.
    float GetFloat(std::string_view mode, std::string_view key) const;
    /// Fallback -1.
    float GetFloatMin(std::string_view mode, std::string_view key) const;
    /// Fallback -1.
    float GetFloatMax(std::string_view mode, std::string_view key) const;
    /// Fallback the zero vector.
    engine::Vector3 GetVector3(std::string_view mode, std::string_view key) const;
    /// Fallback the zero vector.
    engine::Vector2 GetVector2(std::string_view mode, std::string_view key) const;
    /// Fallback none.
    std::optional<std::string_view> GetString(std::string_view mode, std::string_view key) const;
    /// The option text at the stored index; none for a missing set or key or an index outside
    /// the options.
    std::optional<std::string_view> GetSelection(std::string_view mode, std::string_view key) const;

    // --- Presence tests (the key, not its kind).

    /// The current set holds `key`.
    bool IsBool(const std::string& key) const;
    /// The current values hold `key`.
    bool IsFloat(const std::string& key) const;
    /// The current values hold `key`.
    bool IsVector3(const std::string& key) const;

    // --- Writing stored values: a missing set or key does nothing, a key of another kind
    // throws ParamKindError. The current values follow at the next blend step.

    void SetBool(const std::string& mode, const std::string& key, bool inputValue);
    /// Sets the range's value; min and max stay.
    void SetFloat(const std::string& mode, const std::string& key, float inputValue);
    void SetVector3(const std::string& mode, const std::string& key, const engine::Vector3& inputValue);
    void SetVector2(const std::string& mode, const std::string& key, const engine::Vector2& inputValue);
    void SetString(const std::string& mode, const std::string& key, const std::string& inputValue);
    /// Sets the index (the caller keeps it within the options); the options stay.
    void SetSelection(const std::string& mode, const std::string& key, int inputValue);
    /// Sets the index to the option equal to inputValue; an unknown option changes nothing.
    void SetSelection(const std::string& mode, const std::string& key, const std::string& inputValue);

    // --- Set switching and blending.

    /// Switches to the set `mode`: the blend restarts from the current values as they stand.
    /// False (nothing changes, the blend is not restarted) for the current set or no such set.
    bool SetCameraMode(const std::string& mode);
    /// The current set's name.
    const std::string& GetCurrentMode() const { return currentMode; }
    /// The blend factor: time since the last switch / the transition time of `mode`, capped at
    /// 1; 1 for a transition time of 0 or less.
    float GetTransitionTime(const std::string& mode) const;
    /// The blend step, at most once per frame (later calls in the same frame do nothing):
    /// advances the blend timer by the frame time and blends every key of "Default" from the
    /// old values toward the current set. Once settled it keeps copying the current set's
    /// stored values, so a setter's change shows at the next step.
    void Update();
    /// Shows or hides the editing window.
    void EnableLiveGUI(bool status) { enableLiveGUI = status; }

    // --- Building, loading and writing.

    /// Rebuilds the table: the class's sets, their transition times, the table text, then
    /// "Default" current with the current and old values equal to it. Stored values changed
    /// since are lost. Table classes override it and finish with Config::LoadDefault().
    virtual void LoadDefault();
    /// The class name without namespace ("ThirdPersonConfig"): the table text's file and
    /// resource name.
    virtual std::string ClassName() const = 0;
    /// Applies the table text: the file, else ResourceAsset, else the resource "Config/" +
    /// class name. Overrides key by key, adds keys and sets, removes nothing. Faulty text is
    /// logged as an error and the faulty part skipped; the sets built in code stay usable.
    void Deserialize(const std::string& file);
    /// Writes the table text to `file` (replaced; folders are created).
    void Serialize(const std::string& file) const;
    /// The table text (what Serialize writes).
    std::string SerializeToText() const;
    /// ResourceAsset := the resource "Config/" + class name (none when there is none).
    void RefreshResourceAsset();
    /// ResourceDir + class name + ".json".
    std::string DefaultConfigPath() const;
    /// The user data folder + "/Prefabs/Managers/GameCamera/Resources/Config/".
    std::string ResourceDir() const;
    /// "Config/".
    std::string ResourceDirRel() const { return "Config/"; }
    /// Adds a copy of "Default" under cfgName with the default transition time;
    /// std::invalid_argument when the name exists.
    void AddMode(const std::string& cfgName);
    /// Removes the set and its transition time (a missing name is ignored); ModeIndex := 0.
    void DeleteMode(const std::string& cfgName);
    /// For each (key, p) of src in order: dst[key].Set(p) when dst holds key, else a clone of p
    /// appended. Nothing is removed from dst.
    static void CopyParams(const ParamSet& src, ParamSet& dst);

    // --- The editing window "Live GUI".

    /// The window's rectangle (x, y, width, height) on a screen of the given size in pixels.
    engine::Vector4 LiveGuiRect(float screenWidth, float screenHeight) const;
    /// The window's contents: the set filter, one row per key, the transition times. Rows
    /// draw through GUIUtils; a row that reports a change is stored into its set at once.
    void GUIWindow(int id);

    // --- Fields.

    /// The sets; none before the first LoadDefault.
    std::optional<ParamSets> Params;
    /// Set name -> transition time in seconds; none before the first LoadDefault.
    std::optional<engine::OrderedMap<std::string, float>> Transitions;
    /// The table text assigned by the scene, or loaded by name on first need.
    std::optional<std::string> ResourceAsset;
    /// Called at each blend step while the factor lies strictly between 0 and 1.
    engine::Event<void(const std::string& newMode, float t)> TransitCallback;
    /// Called when a set switch begins.
    engine::Event<void(const std::string& oldMode, const std::string& newMode)> TransitionStartCallback;
    /// The editing tool's selected set; 0 after a set is deleted.
    int ModeIndex = 0;
    /// The window's distance from the right screen edge (x) and the top edge (y); pixels.
    engine::Vector2 WindowPos{10.f, 10.f};
    /// The window's width and height; pixels.
    engine::Vector2 WindowSize{400.f, 800.f};

    /// The current (blended) values.
    const ParamSet& CurrentParams() const { return currParams; }
    /// The values the current values had at the last switch.
    const ParamSet& OldParams() const { return oldParams; }
    /// Whether the editing window is shown.
    bool IsLiveGUIEnabled() const { return enableLiveGUI; }

    /// Runs LoadDefault.
    void OnCreate() override;
    /// The table's own blend step (see Update).
    void OnFrame() override;
    /// The editing window, while enabled.
    void OnGui() override;

  protected:
    /// Steps 1 to 3 of building: Params := sets, every set the default transition time, then
    /// the table text from DefaultConfigPath. The caller then runs Config::LoadDefault().
    void BuildTable(ParamSets sets);

    std::string currentMode;
    /// Seconds since the last switch. A table that never switched counts as settled, so a
    /// setter's change to "Default" shows at the next step even right after creation.
    float transitionTime = std::numeric_limits<float>::infinity();
    ParamSet currParams;
    ParamSet oldParams;
    bool enableLiveGUI = false;
    engine::Vector2 scrolling{0.f, 0.f};
    /// The editing window's set filter (0 shows every set).
    int modeIndex = 0;
    bool showTransitions = false;

  private:
    const ParamSet* FindSet(std::string_view mode) const;
    Param* FindStored(std::string_view mode, std::string_view key);
    const Param* FindStored(std::string_view mode, std::string_view key) const;
    const Param& Current(std::string_view key) const;
    const Param& StoredInCurrent(std::string_view key) const;
    std::optional<std::string> LoadText(const std::string& file);
    void ApplyText(const std::string& text);
    void ApplySet(const std::string& name, const engine::JsonMap& set);
    void WarnIncompleteSets() const;
    bool DrawSet(const std::string& name, ParamSet& set);
    bool DrawRow(const std::string& key, Param& param);
    void DrawTransitions();

    /// Frame number of the last blend step; the step runs once per frame.
    std::int64_t lastUpdateFrame_ = -1;
};

}  // namespace Game::Character::Config
