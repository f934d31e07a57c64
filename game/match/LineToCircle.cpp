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
    // Inside the next circle or on its rim there is nothing to walk toward.
    if (glm::distance(from, z->NextZoneCenter()) <= z->NextZoneRadius) {
        l->SetEnabled(false);
        return;
    }
    // Assigned in place: the two points reuse the line's storage frame after frame.
    l->positions.assign({from, Zone::NearestPointOnCircle(from, z->NextZoneCenter(), z->NextZoneRadius)});
}

}  // namespace Game::GlobalComponent
