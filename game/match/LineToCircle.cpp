#include "match/LineToCircle.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "match/Zone.h"
#include "player/Player.h"

namespace Game::GlobalComponent {

void LineToCircle::OnCreate() {
    line = GetComponent<engine::LineRenderer>();
    if (!zone) zone = Zone::Instance();
    if (engine::LineRenderer* l = line.Get()) l->useWorldSpace = true;
    if (const Zone* z = zone.Get()) player = z->Player;
}

void LineToCircle::OnFrame() {
    engine::LineRenderer* l = line.Get();
    if (!l) return;
    const Zone* z = zone.Get();
    const Character::Player* hero = player.Get();
    l->SetEnabled(z && z->IsActive && hero);
    if (!l->enabled()) return;
    const engine::Vector3 from = hero->transform().position();
    const engine::Vector3 toCentre = z->NextZoneCenter() - from;
    const float distance = glm::length(toCentre);
    // At the centre itself there is no direction to draw toward.
    if (distance < z->NextZoneRadius || distance <= 0.f) {
        l->SetEnabled(false);
        return;
    }
    l->SetPositions({from, from + toCentre / distance * (distance - z->NextZoneRadius)});
}

}  // namespace Game::GlobalComponent
