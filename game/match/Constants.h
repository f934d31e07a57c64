#pragma once
#include <string>

namespace Game::Constants {

/// The game's scenes; a scene is loaded by the member's name (SceneName).
enum class Scenes { Menu = 0, Game = 1, PerformanceDetecting = 2 };

/// How the next menu opens: as it likes, or on the level list.
enum class MenuState { None = 0, Levels = 1 };

/// "Menu", "Game" or "PerformanceDetecting".
std::string SceneName(Scenes scene);

}  // namespace Game::Constants
