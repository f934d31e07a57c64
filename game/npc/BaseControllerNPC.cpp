#include "npc/BaseControllerNPC.h"

#include "npc/BaseNPC.h"

namespace Game::Enemy {

void BaseControllerNPC::Init(BaseNPC& controlledNPC) {
    IsInited = true;
    CurrentControlledNpc = controlledNPC;
}

void BaseControllerNPC::DeInit() {
    CurrentControlledNpc.Reset();
    IsInited = false;
}

BaseNPC* BaseControllerNPC::Npc() const {
    return CurrentControlledNpc.Get();
}

}  // namespace Game::Enemy
