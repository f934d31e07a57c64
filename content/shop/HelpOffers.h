#pragma once

namespace engine {
class World;
}

namespace content {

/// The help offers of the "Game" scene: the object "HelpfullAdsManager" with its helps, and the
/// yes/no panel "UI/Canvas/UniversalYesNoPanel" that asks them. Needs the controls' canvas.
void BuildHelpOffers(engine::World& world);

}  // namespace content
