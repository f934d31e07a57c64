/*
 * Shared groundwork for the input presets: set-up of the smoothing filters, the gated slot write,
 * the waypoint ray and two sampling helpers. Each sampling call pushes one sample into its filter,
 * so a second call in the same frame would change the smoothing.
 */
#include "input/GameInput.h"

#include <algorithm>

#include "camera/CameraRaycast.h"
#include "engine/input/Input.h"
#include "input/InputWrapper.h"

namespace Game::Character {

void GameInput::OnCreate() {
    mouseFilter.emplace(10, 0.5f);
    padFilter.emplace(10, 0.6f);
    ResetInputArray = true;
}

void GameInput::SetInput(InputArray& inputs, InputType type, Input::ValueType value) {
    Input& slot = inputs.at(std::size_t(type));
    // A disabled slot keeps its old value and its Valid flag; nothing is cleared here.
    if (!slot.Enabled) return;
    slot.Value = std::move(value);
    slot.Valid = true;
}

bool GameInput::FindWaypointPosition(engine::Vector2 screenPoint, engine::Vector3& point) {
    point = engine::Vec3::Zero;
    // The ray function may be unset, which counts as a miss.
    if (!CameraRaycast::RaycastAll) return false;
    std::vector<CameraRayHit> hits = CameraRaycast::RaycastAll(screenPoint);
    if (hits.empty()) return false;
    // The loop below takes the first solid hit, so the order must be by distance: a trigger at 2
    // and solids at 9 and 5 yield the point at 5.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const CameraRayHit& a, const CameraRayHit& b) { return a.distance < b.distance; });
    for (const CameraRayHit& hit : hits) {
        if (hit.collisionClass == ViewCollision::CollisionClass::Collision) {
            point = hit.point;
            break;
        }
    }
    return true;
}

engine::Vector2 GameInput::SmoothedMove() {
    // The filter exists only after this class's OnCreate has run; a preset that overrides it
    // without calling it gets zero here.
    if (!padFilter) return engine::Vector2(0.f);
    padFilter->AddSample({InputWrapper::GetAxis("Horizontal"), InputWrapper::GetAxis("Vertical")});
    return padFilter->GetValue();
}

engine::Vector2 GameInput::SamplePointer() {
    engine::Input* input = engine::Input::TryCurrent();
    engine::Vector2 pointer = input ? input->mousePosition() : engine::Vector2(0.f);
    if (mouseFilter) mouseFilter->AddSample(pointer);
    return pointer;
}

}  // namespace Game::Character
