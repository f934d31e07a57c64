#include "GameRegistration.h"

#include "character/CharacterRegistration.h"
#include "core/CoreRegistration.h"
#include "hud/HudRegistration.h"
#include "quests/QuestsRegistration.h"
#include "shop/ShopRegistration.h"
#include "vehicles/VehiclesRegistration.h"
#include "weapons/WeaponsRegistration.h"
#include "world/WorldRegistration.h"

namespace Game {
namespace {

using RegisterFunction = void (*)();

// The declared order of the subsystems.
constexpr RegisterFunction kSubsystems[] = {
    Core::Register, Character::Register, Weapons::Register, Vehicle::Register,
    Shop::Register, Quests::Register,    World::Register,   Hud::Register,
};

}  // namespace

void Register() {
    // Once per process: every test world and the executable call this, and the registries it
    // fills are process-wide.
    static const bool registered = [] {
        for (RegisterFunction registerSubsystem : kSubsystems) registerSubsystem();
        return true;
    }();
    (void)registered;
}

}  // namespace Game
