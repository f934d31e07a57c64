#include "npc/WeaponForSmartHumanoidNPC.h"

#include "npc/BaseNPC.h"
#include "npc/SmartHumanoidWeaponController.h"
#include "weapons/Weapon.h"

namespace Game::Enemy {

void WeaponForSmartHumanoidNPC::Init(BaseNPC& /*npc*/, SmartHumanoidWeaponController& /*controller*/) {}
void WeaponForSmartHumanoidNPC::DeInit() {}
void WeaponForSmartHumanoidNPC::WeaponsInitialize() {}
void WeaponForSmartHumanoidNPC::MovePlaceholder(engine::GameObject& /*placeholder*/,
                                                engine::Transform& /*toTransform*/) {}

}  // namespace Game::Enemy
