#include "match/Zone.h"

#include "engine/scene/Transform.h"
#include "player/Player.h"

namespace Game::GlobalComponent {

Zone* Zone::Instance() {
    return nullptr;
}

void Zone::Activate() {
    IsActive = true;
}

void Zone::Deactivate() {
    IsActive = false;
}

void Zone::Restart() {}

bool Zone::ArePointInCircle(const engine::Vector3& position) const {
    return glm::distance(position, CurrentZoneCenter) <= CurrentZoneRadius;
}

float Zone::DistanceToCurrentZoneCenter(const engine::GameObject& object) const {
    return glm::distance(object.transform().position(), CurrentZoneCenter);
}

float Zone::DistanceToNextZoneCenter(const engine::GameObject& object) const {
    return glm::distance(object.transform().position(), nextZoneCenter);
}

void Zone::OnCreate() {}
void Zone::OnStart() {}
void Zone::OnFrame() {}
void Zone::OnPhysicsStep() {}
void Zone::SlowUpdate() {}
void Zone::OnDestroy() {}

}  // namespace Game::GlobalComponent
