#pragma once

namespace engine {
class Text;
class World;
}  // namespace engine

namespace Game::UI {
class ResultPanel;
}

namespace content {

/// What the match manager is wired to from the match's interface.
struct MatchScreens {
    Game::UI::ResultPanel* result = nullptr;
    /// The HUD line with kills and participants left.
    engine::Text* playerStat = nullptr;
};

/// The match's interface under "UI/Canvas/Game": the HUD line, the danger warning, and the death
/// screen (the death panel with the result panel, the two black screens, the typed death message)
/// with the death manager's links and its scene loader back to the menu.
MatchScreens BuildMatchScreens(engine::World& world);

}  // namespace content
