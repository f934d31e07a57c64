#pragma once
#include <functional>
#include "core/SceneSingleton.h"

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}

namespace Game::GlobalComponent::Quality {

/// The four graphics quality steps.
enum class QualityLvls { Low = 0, Mid = 1, High = 2, Ultra = 3 };

/// The graphics quality: each step is an engine quality preset (6 to 9) with a camera far
/// clipping distance, distance fog and traffic limits. The preset index, the far clipping
/// distance and the two traffic limits are stored in the profile; the manager applies them to
/// the engine, the view camera and the traffic, and raises UpdateQuality after every change.
/// Registers when created (a later one replaces the earlier); Instance() throws
/// std::logic_error("QualityManager is not initialized") without one. Applies the stored settings
/// when its scene starts. Main thread only.
class QualityManager : public engine::Component, public Game::Core::SceneSingleton<QualityManager> {
  public:
    static constexpr const char* ClassName = "QualityManager";

    static constexpr int LowQualityLevelIndex = 6;
    static constexpr int MidQualityLevelIndex = 7;
    static constexpr int HighQualityLevelIndex = 8;
    static constexpr int UltraQualityLevelIndex = 9;
    /// Far clipping distances of the steps, world units.
    static constexpr int LowQualityClipPlane = 50;
    static constexpr int MidQualityClipPlane = 250;
    static constexpr int HighQualityClipPlane = 450;
    static constexpr int UltraQualityClipPlane = 650;
    /// The far clipping slider's range, world units.
    static constexpr int MinFarClipPlane = 100;
    static constexpr int MaxFarClipPlane = 650;
    /// The range the stored traffic limits are clamped to.
    static constexpr int MinCountVehicles = 3;
    static constexpr int MaxCountVehicles = 10;
    static constexpr int MinCountPedestrians = 3;
    static constexpr int MaxCountPedestrians = 10;

    /// Raised after every quality change.
    static inline engine::Event<void()> UpdateQuality;
    /// Given the new limit (unclamped) after it was stored: the traffic's registration sets these
    /// to refresh the density slider and the scene's traffic.
    static inline std::function<void(int)> PedestrianLimitChanged;
    static inline std::function<void(int)> VehicleLimitChanged;

    /// The stored preset index, "QualityLevel"; default 6. Stored unchanged.
    static int QualityLevel();
    static void SetQualityLevel(int level);
    /// The stored far clipping distance, "FarClipPlane", world units; default 50. Stored unchanged.
    static int FarClipPlane();
    static void SetFarClipPlane(int farClip);
    /// The stored pedestrian limit, "MaxCountPedestrians"; default 5.
    static int CountPedestrians();
    /// The stored vehicle limit, "MaxCountVehicles"; default 5.
    static int CountVehicles();
    /// The step of the stored preset index: 6 Low, 7 Mid, 8 High, 9 Ultra, any other Low.
    static QualityLvls QualityLvl();

    /// Low, Mid, High, Ultra become ChangeQuality(6 .. 9, setNow); other values do nothing.
    static void ChangeQuality(QualityLvls lvl, bool setNow);
    /// 7, 8 and 9 select their step with its far clipping distance; any other level selects Low.
    static void ChangeQuality(int level, bool setNow);
    /// With change on, the preset, fog and far clipping distance are applied two end-of-frame
    /// points later behind the waiting panel (at once when the scene has none); then, in any case,
    /// the traffic limits follow the level, level and farClip are stored and UpdateQuality raised.
    static void SetQuality(int level, int farClip, bool change);
    /// Fog off when the stored level is 6 or disable is on; else linear fog from FarClipPlane / 4
    /// (integer division) to FarClipPlane.
    static void ChangeFog(bool disable);
    /// Stores the limit clamped to 3..10, then hands the unclamped value to the limit's hook
    /// (which refreshes the density slider and gives the traffic manager, when there is one, the
    /// value).
    static void SetCountPedestrians(int value);
    static void SetCountVehicles(int value);
    /// Level 6 overwrites both stored limits with 3; any other level pushes the stored limits.
    static void ChangeTrafficDensity(int qualityLevel);
    /// Sets the view camera's far clipping distance to farClip cut toward zero, stores it and
    /// renews the fog.
    void ChangeCameraCliping(float farClip);

    /// The value cut toward zero; NaN gives 0 and values beyond the int range give its ends.
    static int TruncateToInt(float value);
    /// The camera the far clipping distance applies to: the main camera; null without one.
    static engine::Camera* ViewCamera();

    void OnCreate() override { RegisterInstance(*this); }
    void OnStart() override;
    void OnDestroy() override { UnregisterInstance(*this); }

  private:
    /// Sets the engine preset, the fog and the view camera's far clipping distance.
    static void Apply(int level, int farClip);
};

}  // namespace Game::GlobalComponent::Quality
