#pragma once
#include "npc/BaseNPC.h"

namespace Game::Enemy {

/// The body of a person on the humanoid skeleton.
class HumanoidNPC : public BaseNPC {
  public:
    void Init() override;
    void DeInit() override;
    /// With the combat brain: the smash explosion of its animation controller, owned by the
    /// status and sparing the NPC's own object.
    void Smash();
};

}  // namespace Game::Enemy
