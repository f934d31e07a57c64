#pragma once

namespace Game::Enemy {

/// The kinds of phrase an NPC's voice says.
enum class PhraseType { Greeting = 0, Alarm = 1, RunOut = 2, Attack = 3 };

}  // namespace Game::Enemy
