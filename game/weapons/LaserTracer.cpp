#include "weapons/LaserTracer.h"

namespace Game::Weapons {

void LaserTracer::AttackEvent(Weapon*) {}
void LaserTracer::ShootLaser() {}
void LaserTracer::OnCreate() {}
void LaserTracer::OnDisable() {}
void LaserTracer::OnFrame() {}

void FireEyesTracer::ShootLaser() {}
void FireEyesTracer::OnDisable() {}
void FireEyesTracer::OnFrame() {}

}  // namespace Game::Weapons
