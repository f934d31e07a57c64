/*
 * Holds what the camera modes share: finding the camera, target, input and collision query,
 * reading input slots, clamping pitch, and switching between perspective and orthographic view.
 * Init fills the references that the other methods work on. GameUpdate is the frame step: it
 * handles the toggle key, moves the marker, then updates the parameter table. cameraTarget is the
 * shared point from which the orthographic size and the zoom factor are measured and at which the
 * marker sits.
 */
#include "camera/modes/CameraMode.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "camera/CameraCollision.h"
#include "camera/CameraManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "input/InputManager.h"

namespace Game::Character::Modes {
namespace {
/// The head height used while the Crouch slot holds true, world units.
constexpr float kCrouchHeadOffset = 1.2f;
/// The marker keeps its size on screen up to this distance, world units.
constexpr float kDummyScaleDistance = 70.f;

// Leaves out untouched and returns false when there is no input manager, the slot is not valid or
// it holds another type, so a caller's default survives.
template <class T>
bool ReadTyped(Game::Character::InputManager* input, InputType type, T& out) {
    if (!input) return false;
    const Input& slot = input->GetInput(type);
    const T* value = slot.Valid ? std::get_if<T>(&slot.Value) : nullptr;
    if (value) out = *value;
    return value != nullptr;
}
}  // namespace

float CameraMode::ClampPitch(float rotY, float maxDeg, float minDeg) {
    // maxDeg and minDeg are compared in table units, while rotY stays in radians. The final clamp
    // keeps rotY inside MaxPitch even when the table allows more.
    const float p = rotY * RadToTable;
    if (p > maxDeg) rotY = maxDeg * TableToRad;
    if (p < minDeg) rotY = minDeg * TableToRad;
    return std::clamp(rotY, -MaxPitch, MaxPitch);
}

Config::Config& CameraMode::RequireTable() const {
    Config::Config* table = config.Get();
    if (!table) throw std::logic_error("camera mode '" + gameObject().name() + "' has no parameter table");
    return *table;
}

bool CameraMode::ReadSlot(InputType type, bool& out) const {
    return ReadTyped(InputManager.Get(), type, out);
}

bool CameraMode::ReadSlot(InputType type, float& out) const {
    return ReadTyped(InputManager.Get(), type, out);
}

bool CameraMode::ReadSlot(InputType type, engine::Vector2& out) const {
    return ReadTyped(InputManager.Get(), type, out);
}

float CameraMode::DeltaTime() {
    return engine::Time::DeltaTime();
}

engine::Transform& CameraMode::CameraTransform() const {
    if (!ViewCamera) throw std::logic_error("camera mode without a camera to move");
    return ViewCamera->transform();
}

engine::Vector3 CameraMode::TargetPosition() const {
    return Target ? Target->position() : cameraTarget;
}

engine::Vector3 CameraMode::TargetForward() const {
    return Target ? Target->forward() : engine::Vec3::Forward;
}

void CameraMode::Init() {
    CameraManager& manager = CameraManager::Instance();
    ViewCamera = manager.ViewCamera;
    // Qualified in full because the member InputManager hides the class name here.
    InputManager = &Game::Character::InputManager::Instance();
    // A Target set before Init is kept.
    if (!Target) Target = manager.CameraTarget;
    if (Target && ViewCamera) {
        cameraTarget = Target->position();
        targetDistance = glm::length(CameraTransform().position() - cameraTarget);
    }
    // May be null; the methods that use it test it first.
    collision = CameraCollision::TryInstance();
}

bool CameraMode::SetCameraConfigMode(const std::string& modeName) {
    Config::Config* table = config.Get();
    return table && table->SetCameraMode(modeName);
}

void CameraMode::GameUpdate() {
    engine::Input* keys = engine::Input::TryCurrent();
    if (keys && keys->GetKeyDown(engine::KeyCode::O)) EnableOrthoCamera(!IsOrthoCamera());
    UpdateTargetDummy();
    Config::Config* table = config.Get();
    if (!table) throw std::logic_error("camera mode '" + gameObject().name() + "' has no parameter table");
    table->EnableLiveGUI(EnableLiveGUI);
    table->Update();
    // Read last, so a table with Orthographic overrides the O key in the same frame.
    if (table->IsBool("Orthographic")) EnableOrthoCamera(table->GetBool("Orthographic"));
}

void CameraMode::EnableOrthoCamera(bool status) {
    // GameUpdate may ask for the same state each frame; returning early keeps orthographicSize
    // from being recomputed.
    if (!ViewCamera || ViewCamera->orthographic == status) return;
    engine::Transform& view = CameraTransform();
    if (status) {
        ViewCamera->orthographic = true;
        // Half the distance, doubled again on the way back: 10 units away gives size 5, and
        // leaving the orthographic view puts the camera 10 units behind cameraTarget. A size
        // changed to 8 meanwhile gives 16.
        ViewCamera->orthographicSize = glm::length(view.position() - cameraTarget) * 0.5f;
    } else {
        ViewCamera->orthographic = false;
        view.SetPosition(cameraTarget - view.forward() * ViewCamera->orthographicSize * 2.f);
    }
}

bool CameraMode::IsOrthoCamera() const {
    return ViewCamera && ViewCamera->orthographic;
}

void CameraMode::EnableCollision(bool status) {
    if (CameraCollision* query = collision.Get()) query->Enable(status);
}

engine::Vector3 CameraMode::GetTargetHeadPos() const {
    float h = collision ? collision->GetHeadOffset() : 0.f;
    if (Game::Character::InputManager* input = InputManager.Get()) {
        const Input& crouch = input->GetInput(InputType::Crouch);
        // A held crouch replaces the collision query's height instead of adding to it.
        if (crouch.Valid && std::get<bool>(crouch.Value)) h = kCrouchHeadOffset;
    }
    return TargetPosition() + engine::Vec3::Up * h;
}

float CameraMode::GetZoomFactor() const {
    const float d = IsOrthoCamera() ? ViewCamera->orthographicSize
                                    : glm::length(CameraTransform().position() - cameraTarget);
    // Grows more slowly than the distance: 10 gives about 3.03. Both branches give 1 at a distance
    // of 1, so the factor does not jump.
    return d > 1.f ? d / (std::log(d) + 1.f) : d;
}

void CameraMode::CreateTargetDummy() {
    engine::GameObject& dummy = gameObject().CreateChild("TargetDummy");
    auto& renderer =
        dummy.AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Sphere));
    renderer.SetMaterial(engine::Material::Create("Diffuse", engine::Color{1.f, 0.f, 1.f, 1.f}));
    dummy.transform().SetPosition(cameraTarget);
    dummy.SetActive(ShowTargetDummy);
    targetDummy = &dummy;
}

void CameraMode::UpdateTargetDummy() {
    engine::GameObject* dummy = targetDummy.Get();
    if (!dummy) return;
    dummy->SetActive(ShowTargetDummy);
    if (ViewCamera) {
        // Distance 35 gives scale 0.5, 70 and beyond gives 1; a nearer marker shrinks in
        // proportion, which keeps its apparent size.
        const float distance = glm::length(CameraTransform().position() - dummy->transform().position());
        dummy->transform().SetLocalScale(
            engine::Vector3(std::min(distance, kDummyScaleDistance) / kDummyScaleDistance));
    }
    dummy->transform().SetPosition(cameraTarget);
}

}  // namespace Game::Character::Modes
