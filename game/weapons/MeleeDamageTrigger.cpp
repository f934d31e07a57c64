#include "weapons/MeleeDamageTrigger.h"

#include "weapons/MeleeWeapon.h"

namespace Game::Weapons {

void MeleeDamageTrigger::Init(MeleeWeapon& weapon) {
    parentWeapon = weapon;
}
void MeleeDamageTrigger::SetAttackStatus(bool) {}
void MeleeDamageTrigger::OnTriggerEnter(engine::Collider&) {}

}  // namespace Game::Weapons
