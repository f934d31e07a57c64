#pragma once

namespace engine {
class World;
}

namespace content {

/// The "Menu" scene's interface under "UI/Canvas": the main menu ("MainMenu": PlayButton,
/// SettingsButton, ExitButton), the level list ("LevelsPanel": Levels/Level1..Level6, each tapped
/// on its "Button", and BackButton), the loading panel ("LoadingPanel"), the settings panel
/// ("SettingsPanel": QuantitySlider, SoundSlider, MusicSlider and FarClipSlider, each with
/// LessButton and MoreButton and its caption beside it under the slider's name + "Text"; the
/// graphics steps Quality/LowButton..UltraButton, each marked by its "Selected" bar; ResetButton,
/// HardResetButton, BackButton), the privacy panel ("PrivacyPanel": ConfirmButton, LinkButton,
/// NoBrowserNotice), and the panel switcher "MenuPanelManager" that opens them. Every BackButton
/// leads to the main menu.
void BuildMenu(engine::World& world);

}  // namespace content
