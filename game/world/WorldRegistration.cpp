/*
 * Connects changes of the traffic limits to the slider and the live traffic manager, and names the
 * city's layers.
 */
#include "world/WorldRegistration.h"

#include "core/QualityManager.h"
#include "engine/physics/Layers.h"
#include "world/TrafficManager.h"
#include "world/TrafficSlider.h"

namespace Game::World {

void Register() {
    using GlobalComponent::Quality::QualityManager;
    // Assigned rather than appended, so registering again replaces the handler instead of doubling
    // it. The manager is looked up at each change, so a handler set before the manager exists
    // still reaches it later.
    QualityManager::PedestrianLimitChanged = [](int value) {
        TrafficSlider::UpdteValue();
        if (TrafficManager* traffic = TrafficManager::TryInstance()) traffic->MaxCountPedestrians = value;
    };
    QualityManager::VehicleLimitChanged = [](int value) {
        TrafficSlider::UpdteValue();
        if (TrafficManager* traffic = TrafficManager::TryInstance()) traffic->MaxCountVehicles = value;
    };
    engine::Layers::SetName(9, "SmallDynamic");
    engine::Layers::SetName(10, "BigDynamic");
    engine::Layers::SetName(11, "SimpleStaticObject");
    engine::Layers::SetName(12, "ComplexStaticObject");
    engine::Layers::SetName(13, "Terrain");
    engine::Layers::SetName(14, "TrafficPseudoObstacles");
    // Layers 15 and 16 are not named here.
    engine::Layers::SetName(17, "AmbiantSound");
}

}  // namespace Game::World
