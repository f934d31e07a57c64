#include "content/match/Match.h"

#include "content/match/DropShip.h"
#include "content/match/MatchScreens.h"
#include "content/match/SafeZone.h"
#include "content/npc/Bots.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "match/DropShip.h"
#include "match/GameplayFlowManager.h"
#include "match/ResultPanel.h"
#include "match/Zone.h"

namespace content {
namespace {

using Game::GlobalComponent::GameplayFlowManager;

// The city's values of the match. The drop and its fall take about half a minute, so the pause
// after landing stays at its usual length; the odds keep theirs too: a bot every few seconds
// once the cap is reached, which a city of this size carries.
void SetCityValues(GameplayFlowManager& flow) {
    flow.PlayerRespawn = Game::GlobalComponent::PlayerRespawnOptions::AirDrop;
    flow.PauseAtStart = 15.f;
    flow.ProbabilityOfSpawnMultiplier = 0.1f;
    flow.MaxProbabilityOfSpawn = 20.f;
    // The first black screen leaves the result readable behind it.
    flow.BlackScreenLevel = 0.6f;
}

}  // namespace

GameplayFlowManager& BuildMatch(engine::World& world) {
    Game::GlobalComponent::Zone& zone = BuildSafeZone(world);
    Game::GlobalComponent::DropShip& dropShip = BuildDropShip(world);
    BuildBots(world);
    MatchScreens screens = BuildMatchScreens(world);

    auto& flow = world.CreateObject("GameplayFlowManager").AddComponent<GameplayFlowManager>();
    SetCityValues(flow);
    flow.Zone = &zone;
    flow.DropShip = &dropShip;
    flow.ResultPanel = screens.result;
    flow.PlayerStat = screens.playerStat;
    return flow;
}

}  // namespace content
