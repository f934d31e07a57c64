/*
 * Gives an ammunition type its shared container when a pack item of that type is initialised.
 */
#include "shop/GameItemAmmo.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "weapons/AmmoManager.h"

namespace Game::Items {

void GameItemAmmo::Init() {
    Weapons::AmmoManager* ammo = Weapons::AmmoManager::Instance();
    if (!ammo) {
        engine::Log::Error("GameItemAmmo: no AmmoManager in the scene; " + gameObject().name() +
                           " has no ammunition container");
        return;
    }
    // A second pack of the same type finds the container and leaves it alone.
    if (!ammo->GetContainer(AmmoType)) ammo->CreateContainer(*this);
}

}  // namespace Game::Items
