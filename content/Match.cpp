/*
 * Creates the match flow manager, then the match screens, and links the two before returning. The
 * caller gets the manager with its screen links already set to whatever `BuildMatchScreens`
 * returned.
 */
#include "content/Match.h"

#include "content/MatchScreens.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "match/GameplayFlowManager.h"
#include "match/ResultPanel.h"

namespace content {

Game::GlobalComponent::GameplayFlowManager& BuildMatch(engine::World& world) {
    auto& match =
        world.CreateObject("GameplayFlowManager").AddComponent<Game::GlobalComponent::GameplayFlowManager>();
    MatchScreens screens = BuildMatchScreens(world);
    match.ResultPanel = screens.result;
    match.PlayerStat = screens.playerStat;
    return match;
}

}  // namespace content
