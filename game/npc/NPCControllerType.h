#pragma once

namespace Game::Enemy {

/// The kinds of brain an NPC body can take; each body lists the brain template of every kind it
/// uses.
enum class NPCControllerType { None = -1, Simple = 0, Smart = 1, Pedestrian = 2, Bot = 3 };

/// The member's name ("Smart"), as the brain-switch error names it.
const char* NPCControllerTypeName(NPCControllerType type);

}  // namespace Game::Enemy
