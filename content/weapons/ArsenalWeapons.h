#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Ref.h"
#include "weapons/WeaponNameList.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace Game::Weapons {
class Weapon;
}

namespace content {

/// One weapon of the arsenal: its template's name, the item that sells it and its price.
struct ArsenalEntry {
    const char* name;
    WeaponNameList weapon;
    int itemId;
    int price;
};

/// Every weapon kind the Game scene offers, in the order the templates are made.
std::span<const ArsenalEntry> ArsenalEntries();

/// The templates made for one scene: the weapons (in ArsenalEntries order) and every template
/// made on the way (projectiles, explosions, beams), which go with the scene.
struct ArsenalTemplates {
    std::vector<engine::Ref<Game::Weapons::Weapon>> weapons;
    std::vector<engine::Ref<engine::GameObject>> all;
    /// Copies each of `all` starts its pool with.
    std::vector<int> poolSizes;
};

/// Makes the weapon, projectile, explosion and beam templates; PoolTemplates pools them.
ArsenalTemplates BuildWeaponTemplates(engine::World& world);

/// Starts a pool for every template; needs the scene's pool manager up.
void PoolTemplates(const ArsenalTemplates& made);

/// Builds the hand-held weapon `weapon` (a blade, a club or a firearm without projectiles: Knife,
/// Bat, Axe, Glock, Magnum, Uzi, M4A1, Shotgun) on `root`, as the arsenal's template of that kind
/// is built, so townspeople carry the same weapons the hero buys. False (nothing built) for any
/// other kind.
bool BuildHandWeapon(engine::GameObject& root, WeaponNameList weapon);

/// The template of the particle burst every explosion of the scene plays.
engine::GameObject& BuildExplosionFxTemplate(engine::World& world);

/// Adds a one-shot particle emitter child: `count` particles of `size` m flung at `speed` m/s
/// within `cone` degrees for `lifetime` seconds.
engine::GameObject& AddBurst(engine::GameObject& parent, const std::string& name, const engine::Color& color,
                             float size, float speed, float cone, float lifetime, int count);

}  // namespace content
