#pragma once

namespace Game::Quests {

/// Plugs the quests and achievements into the game: the stored achievement progress and death
/// kind, and, in both profile resets, the quest status and the shown training hints. Idempotent.
void Register();

}  // namespace Game::Quests
