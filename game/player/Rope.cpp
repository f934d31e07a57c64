#include "player/Rope.h"

namespace Game::Character {

void Rope::ShootTarget(const engine::Vector3&, float, float, bool) {}

void Rope::ShootMovingTarget(engine::Transform&, const engine::Vector3&, float, float, bool) {}

void Rope::ShootFail(const engine::Vector3&, float, float, float, bool) {}

void Rope::Decrease() {}

void Rope::Disable() {}

bool Rope::RopeEnabled() const {
    return false;
}

}  // namespace Game::Character
