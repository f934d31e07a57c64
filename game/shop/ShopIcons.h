#pragma once
#include <string>

namespace Game::Shop {

/// The shop's pictures, by sprite name. Only what the HUD and dialog buttons show is here yet.
struct ShopIcons {
    std::string Money = "MoneyIcon";
    std::string Gems = "GemsIcon";
    /// Drawn on a weapon slot that must be bought before use.
    std::string LockedSlotSprite = "LockedSlotIcon";

    /// The shop's set; one for the whole game.
    static ShopIcons& Current() {
        static ShopIcons icons;
        return icons;
    }
};

}  // namespace Game::Shop
