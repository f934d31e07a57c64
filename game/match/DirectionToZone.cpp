#include "match/DirectionToZone.h"

#include <numbers>

#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "match/Zone.h"
#include "player/Player.h"

namespace Game::GlobalComponent {

void DirectionToZone::OnCreate() {
    zone = Zone::Instance();
    if (!zone) engine::Log::Error("Can't find Zone");
    if (!model) engine::Log::Error("Can't find Arrow model");
}

void DirectionToZone::OnStart() {
    const Zone* z = zone.Get();
    const Character::Player* player = z ? z->Player.Get() : nullptr;
    RefreshShift(player ? player->NPCShootVectorOffset() : engine::Vector3(0.f));
}

void DirectionToZone::ShowModel(bool shown) {
    engine::GameObject* body = model.Get();
    if (body && body->activeSelf() != shown) body->SetActive(shown);
}

void DirectionToZone::OnPhysicsStep() {
    const Zone* z = zone.Get();
    const Character::Player* player = z ? z->Player.Get() : nullptr;
    // Without the hero the arrow has no one to float over and would hang where he was last.
    const bool shown = z && z->IsActive && player &&
                       glm::distance(transform().position(), z->NextZoneCenter()) > z->NextZoneRadius;
    ShowModel(shown);
    if (shown) PlaceAndTurn(*z, *player);
}

void DirectionToZone::PlaceAndTurn(const Zone& z, const Character::Player& player) {
    const engine::Vector3 bob = transform().forward() * std::cos(animValue) * 0.3f;
    // In a vehicle the arrow would sit on the vehicle model's own arrow point once vehicles
    // carry one; on foot it follows the hero, or the ragdoll's hips while he lies.
    if (const engine::Transform* hips = player.GetRagdollHips()) {
        const engine::Vector3 here = transform().position();
        transform().SetPosition(glm::mix(here, hips->position() + offset + bob, engine::Time::DeltaTime()));
    } else {
        transform().SetPosition(player.transform().position() + offset + bob);
    }
    transform().LookAt(z.CurrentZoneCenter);
    animValue += AnimSpeed;
    if (animValue > std::numbers::pi_v<float>) animValue = -std::numbers::pi_v<float>;
    engine::Quaternion turn = transform().rotation();
    turn.x = 0.f;
    transform().SetRotation(glm::normalize(turn));
}

}  // namespace Game::GlobalComponent
