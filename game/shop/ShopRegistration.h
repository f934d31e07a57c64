#pragma once

namespace Game::Shop {

/// Plugs the shop into the game: the stored "Game.Shop.Loadout" and, in both profile resets, the
/// items bought for money and the loadout. Idempotent.
void Register();

}  // namespace Game::Shop
