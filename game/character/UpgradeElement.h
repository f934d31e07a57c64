#pragma once
#include "character/StatsList.h"
#include "character/UpgradeManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class Image;
class Slider;
}  // namespace engine

namespace Game::Character {

/// One stat's button on the upgrade screen: buys a level and shows the bought level.
class UpgradeElement : public engine::Component {
  public:
    PanelsList panel = PanelsList::none;
    StatsList stat = StatsList::Health;
    /// The buy button's image: white when buyable, faded when locked, hidden at the top level.
    engine::Ref<engine::Image> ButtonImage;
    /// Shows the bought level.
    engine::Ref<engine::Slider> progressBar;
    /// Played at every bought level.
    engine::Ref<engine::AudioSource> clickSound;

    void OnEnable() override { UpdateButtonImage(); }
    void OnStart() override;

    /// The buy button.
    void Upgrade();
    /// The tab button.
    void SwitchButton();
    void UpdateButtonImage();
};

}  // namespace Game::Character
