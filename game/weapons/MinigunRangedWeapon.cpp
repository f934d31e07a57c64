#include "weapons/MinigunRangedWeapon.h"

namespace Game::Weapons {

void MinigunRangedWeapon::DeInit() {
    currentRotateSpeed = 0.f;
}
RangedAttackState MinigunRangedWeapon::GetRangedAttackState() {
    return RangedWeapon::GetRangedAttackState();
}
void MinigunRangedWeapon::OnPhysicsStep() {}

}  // namespace Game::Weapons
