/*
 * Registers the loadout's JSON record and the shop's part of the profile resets. The field strings
 * name the stored members, so changing one affects how existing saves are read.
 */
#include "shop/ShopRegistration.h"

#include "core/ProfileResets.h"
#include "engine/storage/Json.h"
#include "shop/Loadout.h"
#include "shop/PlayerStoreProfile.h"
#include "shop/ShopManager.h"

namespace Game::Shop {

void Register() {
    engine::JsonTypeRegistry::Instance()
        .Record<Loadout>("Game.Shop.Loadout")
        .Field("Weapons", &Loadout::Weapons)
        .Field("Skin", &Loadout::Skin)
        .Field("ActiveSuperpowers", &Loadout::ActiveSuperpowers)
        .Field("PasiveSuperpowers", &Loadout::PasiveSuperpowers);
    using Core::ProfileReset;
    using Core::ProfileResets;
    using Core::ResetStage;
    // Passing true limits the clear to items bought for money; those bought for gems survive both
    // the soft and the hard reset.
    ProfileResets::Add("BoughtItems", ResetStage::DependentProfiles, {ProfileReset::Soft, ProfileReset::Hard},
                       [] { ShopManager::ClearBI(true); });
    ProfileResets::Add("Loadout", ResetStage::DependentProfiles, {ProfileReset::Soft, ProfileReset::Hard},
                       [] { PlayerStoreProfile::ClearLoadout(); });
}

}  // namespace Game::Shop
