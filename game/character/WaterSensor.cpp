/*
 * Tracks whether a body is in water by counting trigger entries and exits on the water layer. The
 * callbacks change the counter and the surface height, and CheckSurface turns the counter into the
 * InWater flag at each physics step, so the flag follows a contact only at the next check.
 */
#include "character/WaterSensor.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Layers.h"
#include "engine/scene/GameObject.h"

namespace Game::Character {

void WaterSensor::OnCreate() {
    // The index is shared by all sensors, so the name lookup is skipped once one of them has found
    // the layer.
    if (WaterLayerNumber == -1) WaterLayerNumber = engine::LayerMask::NameToLayer("Water");
    waterHeight = defaultSurfaceHeight;
    if (!sensorCollider) sensorCollider = GetComponent<engine::Collider>();
}

void WaterSensor::OnEnable() {
    if (DebugLog && GameManager::ShowDebugs) engine::Log::Info("Сенсор воды проснулся.");
}

void WaterSensor::Init() {
    CheckSurface();
}

void WaterSensor::Reset() {
    waterTriggersCount = 0;
    lastEnteredTrigger.Reset();
    currSurfaceStatePack = SurfaceStatePack{};
    waterHeight = defaultSurfaceHeight;
}

void WaterSensor::OnPhysicsStep() {
    CheckSurface();
}

void WaterSensor::CheckSurface() {
    currSurfaceStatePack.InWater = waterTriggersCount > 0;
}

bool WaterSensor::IsWater(const engine::Collider& collider) const {
    return collider.gameObject().layer() == WaterLayerNumber;
}

void WaterSensor::OnTriggerEnter(engine::Collider& other) {
    // Re-entering the trigger entered last without leaving it is not counted twice.
    if (!IsWater(other) || lastEnteredTrigger == &other) return;
    // The trigger's origin serves as the surface height, so a volume must be placed with its
    // origin at the water line.
    waterHeight = other.transform().position().y;
    lastEnteredTrigger = &other;
    ++waterTriggersCount;
    if (DebugLog)
        engine::Log::Info("Вошел в триггер: " + std::to_string(waterTriggersCount) + " " +
                          other.gameObject().name());
}

void WaterSensor::OnTriggerExit(engine::Collider& other) {
    if (!IsWater(other)) return;
    // Forgetting the trigger lets a later entry into the same one count again.
    if (lastEnteredTrigger == &other) lastEnteredTrigger.Reset();
    // The floor of 0 matters after Reset: a body reset inside water still gets its exit callback,
    // and a count of -1 would cancel out the next entry.
    waterTriggersCount = std::max(0, waterTriggersCount - 1);
    if (DebugLog && GameManager::ShowDebugs)
        engine::Log::Info("Вышел из триггера: " + std::to_string(waterTriggersCount));
}

}  // namespace Game::Character
