/*
 * Keeps the graphics quality in the profile and carries it over to the engine preset, fog, view
 * camera and traffic limits. The ChangeQuality overloads turn a step into a preset index and a far
 * distance, and SetQuality does the rest: it queues or runs Apply, pushes the traffic limits,
 * stores both values and raises UpdateQuality. The profile is the shared state: ChangeFog reads
 * level and distance from there rather than from arguments, so they must be stored before it runs.
 */
#include "core/QualityManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/BaseProfile.h"
#include "core/WaitingPanelController.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace Game::GlobalComponent::Quality {

void QualityManager::OnStart() {
    // Passes the stored distance rather than the step's own, so a slider choice of 400 on Mid
    // survives a scene start instead of going back to 250.
    SetQuality(QualityLevel(), FarClipPlane(), true);
}

int QualityManager::QualityLevel() {
    return BaseProfile::ResolveBoundedValue<int>("QualityLevel", LowQualityLevelIndex, LowQualityLevelIndex,
                                                 UltraQualityLevelIndex);
}
void QualityManager::SetQualityLevel(int level) {
    BaseProfile::StoreValue<int>(level, "QualityLevel");
}
// The lower bound is 50, not the slider's minimum of 100, because Low stores 50.
int QualityManager::FarClipPlane() {
    // At 0 or below the camera would draw only the sky.
    return BaseProfile::ResolveBoundedValue<int>("FarClipPlane", LowQualityClipPlane, LowQualityClipPlane,
                                                 MaxFarClipPlane);
}
void QualityManager::SetFarClipPlane(int farClip) {
    BaseProfile::StoreValue<int>(farClip, "FarClipPlane");
}
int QualityManager::CountPedestrians() {
    return BaseProfile::ResolveBoundedValue<int>("MaxCountPedestrians", 5, MinCountPedestrians,
                                                 MaxCountPedestrians);
}
int QualityManager::CountVehicles() {
    return BaseProfile::ResolveBoundedValue<int>("MaxCountVehicles", 5, MinCountVehicles, MaxCountVehicles);
}

QualityLvls QualityManager::QualityLvl() {
    switch (QualityLevel()) {
        case MidQualityLevelIndex:
            return QualityLvls::Mid;
        case HighQualityLevelIndex:
            return QualityLvls::High;
        case UltraQualityLevelIndex:
            return QualityLvls::Ultra;
        default:
            return QualityLvls::Low;
    }
}

void QualityManager::ChangeQuality(QualityLvls lvl, bool setNow) {
    switch (lvl) {
        case QualityLvls::Low:
            return ChangeQuality(LowQualityLevelIndex, setNow);
        case QualityLvls::Mid:
            return ChangeQuality(MidQualityLevelIndex, setNow);
        case QualityLvls::High:
            return ChangeQuality(HighQualityLevelIndex, setNow);
        case QualityLvls::Ultra:
            return ChangeQuality(UltraQualityLevelIndex, setNow);
    }
}

void QualityManager::ChangeQuality(int level, bool setNow) {
    switch (level) {
        case MidQualityLevelIndex:
            return SetQuality(level, MidQualityClipPlane, setNow);
        case HighQualityLevelIndex:
            return SetQuality(level, HighQualityClipPlane, setNow);
        case UltraQualityLevelIndex:
            return SetQuality(level, UltraQualityClipPlane, setNow);
        default:
            // Passes on the Low index, not the level given: 12 ends up stored as 6 with distance
            // 50.
            return SetQuality(LowQualityLevelIndex, LowQualityClipPlane, setNow);
    }
}

void QualityManager::SetQuality(int level, int farClip, bool change) {
    WaitingPanelController* waiting = change ? WaitingPanelController::TryInstance() : nullptr;
    // Level and distance are captured by value, as the callback runs after this method has
    // returned. By then the lines below have stored both, which ChangeFog relies on.
    if (waiting) waiting->StartWaiting([level, farClip] { Apply(level, farClip); });
    ChangeTrafficDensity(level);
    SetQualityLevel(level);
    SetFarClipPlane(farClip);
    if (change && !waiting) {
        // Without a waiting panel the change is applied now rather than lost; the level is stored
        // first, since the fog reads it.
        engine::Log::Warning(
            "QualityManager: no WaitingPanelController in the scene; the quality is applied at once");
        Apply(level, farClip);
    }
    // Raised last, so that listeners reading the profile see the new level and distance. With
    // change off it is raised too, though the engine keeps its old preset until a later Apply.
    UpdateQuality.Invoke();
}

void QualityManager::Apply(int level, int farClip) {
    engine::QualitySettings::Current().SetQualityLevel(level, true);
    ChangeFog(false);
    if (engine::Camera* camera = ViewCamera()) camera->farClipPlane = float(farClip);
}

void QualityManager::ChangeFog(bool disable) {
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    if (QualityLevel() == LowQualityLevelIndex || disable) {
        settings.fog = false;
        return;
    }
    int farClip = FarClipPlane();
    settings.fog = true;
    settings.fogMode = engine::FogMode::Linear;
    settings.fogEndDistance = float(farClip);
    // Integer division: a distance of 250 starts the fog at 62.
    settings.fogStartDistance = float(farClip / 4);
}

void QualityManager::SetCountPedestrians(int value) {
    BaseProfile::StoreValue<int>(std::clamp(value, MinCountPedestrians, MaxCountPedestrians),
                                 "MaxCountPedestrians");
    if (PedestrianLimitChanged) PedestrianLimitChanged(value);
}

void QualityManager::SetCountVehicles(int value) {
    BaseProfile::StoreValue<int>(std::clamp(value, MinCountVehicles, MaxCountVehicles), "MaxCountVehicles");
    if (VehicleLimitChanged) VehicleLimitChanged(value);
}

void QualityManager::ChangeTrafficDensity(int qualityLevel) {
    if (qualityLevel == LowQualityLevelIndex) {
        // This overwrites the stored limits, so a later change to Mid pushes 3 and 3, not what was
        // set before Low.
        SetCountPedestrians(MinCountPedestrians);
        SetCountVehicles(MinCountVehicles);
        return;
    }
    SetCountPedestrians(CountPedestrians());
    SetCountVehicles(CountVehicles());
}

void QualityManager::ChangeCameraCliping(float farClip) {
    int clip = TruncateToInt(farClip);
    if (engine::Camera* camera = ViewCamera()) camera->farClipPlane = float(clip);
    // Must come before ChangeFog, which takes its distance from the profile. UpdateQuality is not
    // raised on this path.
    SetFarClipPlane(clip);
    ChangeFog(false);
}

int QualityManager::TruncateToInt(float value) {
    // std::clamp would let NaN through, and converting NaN to int is undefined.
    if (std::isnan(value)) return 0;
    constexpr float kMax = 2147483520.f;  // the largest float below 2^31
    // Clamping first keeps the cast defined, since a float of 2^31 does not fit an int. 449.9
    // gives 449 and -7.9 gives -7.
    return int(std::clamp(std::trunc(value), -kMax, kMax));
}

engine::Camera* QualityManager::ViewCamera() {
    return engine::Camera::main();
}

}  // namespace Game::GlobalComponent::Quality
