#include "npc/HumanoidNPC.h"

namespace Game::Enemy {

void HumanoidNPC::Init() {
    BaseNPC::Init();
}
void HumanoidNPC::DeInit() {
    BaseNPC::DeInit();
}
void HumanoidNPC::Smash() {}

}  // namespace Game::Enemy
