#pragma once

namespace engine {
class World;
}

namespace content {

/// The "Menu" scene's interface under "UI/Canvas": the main menu ("MainMenu": PlayButton,
/// SettingsButton, ExitButton), the level list ("LevelsPanel": Levels/Level1..Level6, each tapped
/// on its "Button", and BackButton), the loading panel ("LoadingPanel"), the settings panel
/// ("SettingsPanel": QuantitySlider with LessButton and MoreButton, ResetButton,
/// HardResetButton, BackButton), the privacy panel ("PrivacyPanel": ConfirmButton, LinkButton),
/// and the panel switcher "MenuPanelManager" that opens them.
void BuildMenu(engine::World& world);

}  // namespace content
