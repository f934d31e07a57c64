#include "content/Npcs.h"

#include <stdexcept>
#include <string>

#include "engine/scene/World.h"
#include "npc/HumanoidNPC.h"

namespace content {

const char* NpcTemplateName(NpcKind kind) {
    switch (kind) {
        case NpcKind::Citizen:
            return "Citizen";
        case NpcKind::Thug:
            return "Thug";
        case NpcKind::Gunman:
            return "Gunman";
    }
    return "Citizen";
}

void BuildNpcs(engine::World& /*world*/) {}

Game::Enemy::HumanoidNPC& SpawnNpc(engine::World& /*world*/, NpcKind kind, const engine::Vector3& /*at*/,
                                   const engine::Vector3& /*heading*/) {
    throw std::logic_error(std::string("No NPC template ") + NpcTemplateName(kind));
}

}  // namespace content
