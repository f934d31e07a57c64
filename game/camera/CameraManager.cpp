/*
 * Keeps at most one camera mode active and drives it through the frame, late-frame and physics
 * steps. Awake collects the modes from the sibling objects, switches them all off and activates
 * the start mode; from then on SetMode hands control from one to the next. A switch away from an
 * active mode stores the camera's pose, and OnLateFrame blends from that pose toward wherever the
 * new mode places the camera, then runs the finish callbacks. Until both start-up flags are on,
 * the manager is registered but has no active mode of its own accord.
 */
#include "camera/CameraManager.h"

#include <stdexcept>

#include "camera/effects/EffectManager.h"
#include "camera/modes/CameraMode.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "input/InputManager.h"

namespace Game::Character {

void CameraManager::OnCreate() {
    RegisterInstance(*this);
    Awake();
}

void CameraManager::OnDestroy() {
    UnregisterInstance(*this);
}

void CameraManager::Awake() {
    // Not an error: OnCreate tries first, and OnFrame tries again each frame while dormant, so the
    // flags may come on later and in either order.
    if (!OuterAwakeTrigger || !trigger) return;
    awaked = true;
    if (!CameraTarget) {
        engine::Log::Warning("Empty CameraTarget! Creating dummy one...");
        CameraTarget = &world().CreateObject("DummyTarget").transform();
    }
    RegisterInstance(*this);
    cameraModes.clear();
    currMode.Reset();
    if (!ViewCamera) {
        engine::Camera* own = GetComponent<engine::Camera>();
        ViewCamera = own ? own : engine::Camera::main();
    }
    RegisterModes();
    SetMode(ActivateModeOnStart.Get(), false);
}

void CameraManager::RegisterModes() {
    engine::Transform* parent = transform().parent();
    if (!parent) throw std::logic_error("CameraManager must sit under the camera rig's parent object");
    // Copy: deactivating a child never reorders the list, but a mode's hooks might add objects.
    const std::vector<engine::Transform*> children = parent->children();
    for (engine::Transform* child : children) {
        auto* mode = child->gameObject().GetComponent<Modes::CameraMode>();
        if (!mode) continue;
        // Switched off before the registration below, so that a rejected duplicate ends up
        // inactive too; SetMode switches on just the chosen mode.
        child->gameObject().SetActive(false);
        // A second mode of a type keeps the first one working instead of ending the start-up
        // with no camera at all; the duplicate is reported and stays inactive.
        if (!cameraModes.emplace(mode->Type(), mode).second)
            engine::Log::Error("Camera Manager already contains a mode for '" +
                               Modes::TypeName(mode->Type()) + "' mode type; the one on '" +
                               child->gameObject().name() + "' is ignored.");
    }
}

Modes::CameraMode* CameraManager::SetMode(Modes::CameraMode* mode, bool fastTranslation) {
    Modes::CameraMode* current = currMode.Get();
    // Asking for the active mode changes nothing, not even the fast flag, so ResetCameraMode does
    // not restart a start mode that is already running.
    if (mode == current) return current;
    FastTranslation = fastTranslation;
    if (current) {
        current->OnDeactivate();
        current->gameObject().SetActive(false);
        // Read before the new mode can move the camera. The fresh record also zeroes velocities
        // and elapsed time, so a switch during a blend starts a full new blend from the camera's
        // present pose. Without a previous mode this is skipped and no new blend begins.
        if (ViewCamera) oldModeTransform = CameraTransform(*ViewCamera);
        transition = true;
    }
    currMode = mode;
    // Switching to none leaves the blend pending: OnLateFrame returns early without a mode, and
    // the blend goes on from the stored pose once a mode is set.
    if (!mode) return nullptr;
    // The target goes in before Init, and the object is active before OnActivate, so each hook
    // finds the earlier steps done.
    mode->SetCameraTarget(CameraTarget.Get());
    mode->Init();
    mode->gameObject().SetActive(true);
    mode->OnActivate();
    mode->Reset();
    return mode;
}

Modes::CameraMode* CameraManager::SetMode(Modes::Type type, bool fastTranslation) {
    // An unregistered type throws here, before the active mode is touched.
    return SetMode(&GetCameraModeByType(type), fastTranslation);
}

Modes::CameraMode& CameraManager::GetCameraModeByType(Modes::Type type) const {
    auto it = cameraModes.find(type);
    if (it == cameraModes.end() || !it->second)
        throw std::out_of_range("Camera Manager not contains moode for '" + Modes::TypeName(type) +
                                "' mode type.");
    return *it->second;
}

void CameraManager::ResetCameraMode() {
    SetMode(ActivateModeOnStart.Get(), false);
}

void CameraManager::SetDefaultConfiguration(Modes::Type type, const std::string& configuration) {
    Modes::CameraMode* mode = cameraModes.at(type).Get();
    if (!mode) throw std::out_of_range("camera mode of type '" + Modes::TypeName(type) + "' is gone");
    mode->DefaultConfiguration = configuration;
}

void CameraManager::SetCameraTarget(engine::Transform* target) {
    CameraTarget = target;
    // Inactive modes are not told; SetMode hands them the stored target when they are activated.
    if (Modes::CameraMode* mode = currMode.Get()) mode->SetCameraTarget(target);
}

int CameraManager::RegisterTransitionCallback(OnTransitionFinished callback) {
    return finishedCallbak.Add(std::move(callback));
}

void CameraManager::UnregisterTransitionCallback(int token) {
    finishedCallbak.Remove(token);
}

bool CameraManager::IsInCameraFrustrum(const engine::Vector3& point) const {
    if (!ViewCamera) return false;
    const engine::FrustumPlanes planes = engine::GeometryUtility::CalculateFrustumPlanes(*ViewCamera);
    return engine::GeometryUtility::TestPlanesAABB(planes, engine::Bounds(point, PointBounds));
}

void CameraManager::OnFrame() {
    if (!awaked) Awake();
    if (!awaked) return;
    Modes::CameraMode* mode = currMode.Get();
    if (!mode) return;
    // Polled ahead of the mode's step, so the mode works with this frame's input.
    InputManager::Instance().GameUpdate();
    mode->GameUpdate();
}

void CameraManager::OnLateFrame() {
    Modes::CameraMode* mode = currMode.Get();
    if (!mode) return;
    if (engine::Time::DeltaTime() > 0.f) mode->PostUpdate();
    if (transition && ViewCamera) {
        // Must follow PostUpdate, because the pose the mode has just written is the blend's goal.
        // The flag is already cleared when the callbacks run, so a callback may call SetMode and
        // start another blend.
        transition = oldModeTransform.Interpolate(*ViewCamera, TransitionSpeed(), TransitionTimeMax());
        if (!transition) FinishTransition();
    }
    // Effects come last, otherwise the blend would overwrite what they do to the camera.
    if (EffectManager* effects = EffectManager::TryInstance()) effects->PostUpdate();
}

void CameraManager::FinishTransition() {
    if (!finishedCallbak.Empty()) finishedCallbak.Invoke();
}

void CameraManager::OnPhysicsStep() {
    if (!awaked) return;
    if (Modes::CameraMode* mode = currMode.Get()) mode->FixedStepUpdate();
}

}  // namespace Game::Character
