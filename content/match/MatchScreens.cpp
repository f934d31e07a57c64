#include "content/match/MatchScreens.h"

#include <string>

#include "content/character/StatBars.h"
#include "content/core/UiKit.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/DangerIndicator.h"
#include "match/AliveCounter.h"
#include "match/LoadSceneController.h"
#include "match/MenuPanelManager.h"
#include "match/ResultPanel.h"
#include "match/WinnerStarsController.h"
#include "player/PlayerDieManager.h"

namespace content {
namespace {

using engine::GameObject;
using ui::Place;

constexpr engine::Color kTransparentBlack{0.f, 0.f, 0.f, 0.f};
constexpr engine::Color kWarningRed{0.85f, 0.05f, 0.05f, 1.f};
constexpr engine::Color kPanelShade{0.05f, 0.05f, 0.1f, 0.85f};
constexpr engine::Color kStarColor{1.f, 0.85f, 0.1f, 1.f};

/// A full-screen image that covers the game without catching its pointers.
engine::Image& ScreenCover(GameObject& parent, const std::string& name, engine::Color color) {
    auto& image = ui::Stretched(parent, name).AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

/// An image placed like an Area that pointers pass through.
engine::Image& Band(GameObject& parent, const std::string& name, const Place& at, engine::Color color) {
    auto& image = *ui::Area(parent, name, at).GetComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

engine::Text& PlayerStatLine(GameObject& game) {
    return ui::Label(game, "PlayerStat", "", Place{{0.5f, 1.f}, {0.f, -12.f}, {560.f, 36.f}}, 26);
}

/// The warning band across the top, between the HUD line above and the zone bar below and
/// between the upper corners' widgets, where it is read without covering the hero in the middle.
void BuildDangerIndicator(GameObject& game) {
    GameObject& holder = ui::Stretched(game, "DangerIndicator");
    engine::Image& band = Band(holder, "Panel", Place{{0.5f, 1.f}, {0.f, -58.f}, {620.f, 52.f}}, kWarningRed);
    auto& indicator = holder.AddComponent<Game::UI::DangerIndicator>();
    indicator.Panel = &band.gameObject();
    indicator.Text = &ui::Caption(band.gameObject(), "", 28);
}

/// The score's lines, top to bottom, with the panel's titles.
Game::UI::ResultPanel& BuildResultPanel(GameObject& deadPanel) {
    GameObject& area = ui::Stretched(deadPanel, "ResultPanel");
    auto& result = area.AddComponent<Game::UI::ResultPanel>();
    result.WinTitle = "胜利!";
    result.LoseTitle = "你被淘汰了";
    // Just round the lines: the typed message below it and the stars above keep clear of it.
    Band(area, "Shade", Place{{0.5f, 0.5f}, {0.f, 15.f}, {640.f, 420.f}}, kPanelShade);
    engine::Ref<engine::Text>* lines[] = {
        &result.TitleText,      &result.RankText,       &result.KillText,      &result.ScoreText,
        &result.RankPointsText, &result.KillPointsText, &result.HitPointsText, &result.RewardTextXP};
    const char* names[] = {"Title",      "Rank",       "Kills",     "Score",
                           "RankPoints", "KillPoints", "HitPoints", "RewardXP"};
    for (int i = 0; i < 8; ++i) {
        const float y = 190.f - 50.f * float(i);
        *lines[i] =
            &ui::Label(area, names[i], "", Place{{0.5f, 0.5f}, {0.f, y}, {600.f, 44.f}}, i == 0 ? 36 : 24);
    }
    return result;
}

void BuildStars(GameObject& deadPanel) {
    GameObject& row = engine::RectTransform::CreateChild(deadPanel, "WinnerStars");
    ui::RectOf(row).SetAnchoredPosition({0.f, 280.f});
    auto& stars = row.AddComponent<Game::UI::WinnerStarsController>();
    for (int i = 0; i < 3; ++i) {
        GameObject& star = ui::Knob(row, "Star" + std::to_string(i + 1), 48.f);
        ui::RectOf(star).SetAnchoredPosition({70.f * float(i - 1), 0.f});
        star.GetComponent<engine::Image>()->color = kStarColor;
        stars.Stars.emplace_back(star);
    }
}

void BuildAliveCounter(GameObject& deadPanel) {
    auto& counter =
        engine::RectTransform::CreateChild(deadPanel, "AliveCounter").AddComponent<Game::UI::AliveCounter>();
    counter.countText =
        &ui::Label(deadPanel, "AliveCount", "", Place{{0.5f, 0.f}, {0.f, 40.f}, {600.f, 36.f}});
}

Game::UI::LoadSceneController& BackToTheLevelList(GameObject& deathScreen) {
    auto& loader = deathScreen.AddComponent<Game::UI::LoadSceneController>();
    loader.SceneToLoad = Game::Constants::Scenes::Menu;
    loader.MenuState = Game::Constants::MenuState::Levels;
    loader.Delay = 0.5f;
    return loader;
}

/// Wires the death manager to the screen's parts.
void WireDeaths(Game::GlobalComponent::PlayerDieManager& deaths, Game::UI::MenuPanelManager& switcher,
                GameObject& deadPanel, engine::Image& first, engine::Text& message, engine::Image& second,
                Game::UI::LoadSceneController& loader) {
    deaths.Links.MenuManager = &switcher;
    deaths.Links.DeadPanel = &deadPanel;
    deaths.Links.BlackScreen = &first;
    deaths.Links.DeadMessageText = &message;
    deaths.Links.BlackScreen2 = &second;
    deaths.LoadSceneController = &loader;
}

/// The scene's death manager; while the scene is still being built it is not registered yet.
Game::GlobalComponent::PlayerDieManager* FindDeaths(engine::World& world) {
    using Game::GlobalComponent::PlayerDieManager;
    if (PlayerDieManager* deaths = PlayerDieManager::TryInstance()) return deaths;
    GameObject* services = world.Find("GameServices");
    return services ? services->GetComponent<PlayerDieManager>() : nullptr;
}

}  // namespace

MatchScreens BuildMatchScreens(engine::World& world) {
    GameObject* game = world.Find("UI/Canvas/Game");
    if (!game) {
        engine::Log::Error("MatchScreens: the scene has no \"UI/Canvas/Game\" to put the match's screens on");
        return {};
    }
    MatchScreens out;
    out.playerStat = &PlayerStatLine(*game);
    BuildStatBars(*game);
    BuildDangerIndicator(*game);

    // The death screen, in front of the game: the first black screen darkens the city, the
    // panel and the typed message lie on it, the second black screen covers everything.
    GameObject& deathScreen = ui::Stretched(*game, "DeathScreen");
    auto& switcher = deathScreen.AddComponent<Game::UI::MenuPanelManager>();
    engine::Image& first = ScreenCover(deathScreen, "BlackScreen", kTransparentBlack);
    GameObject& deadPanel = ui::Stretched(deathScreen, "DeadPanel");
    out.result = &BuildResultPanel(deadPanel);
    BuildStars(deadPanel);
    BuildAliveCounter(deadPanel);
    deadPanel.SetActive(false);
    engine::Text& message =
        ui::Label(deathScreen, "DeadMessage", "", Place{{0.5f, 0.f}, {0.f, 95.f}, {900.f, 60.f}}, 34);
    engine::Image& second = ScreenCover(deathScreen, "BlackScreen2", kTransparentBlack);
    Game::UI::LoadSceneController& loader = BackToTheLevelList(deathScreen);

    if (auto* deaths = FindDeaths(world))
        WireDeaths(*deaths, switcher, deadPanel, first, message, second, loader);
    else
        engine::Log::Error("MatchScreens: the scene has no death manager to show the death screen");
    return out;
}

}  // namespace content
