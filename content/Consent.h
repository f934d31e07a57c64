#pragma once

namespace engine {
class World;
}

namespace content {

/// The address of the game's privacy policy, shown by the consent gate and the menu's privacy
/// panel.
inline constexpr const char* kPrivacyPolicyLink = "https://streetfall.example/privacy";
/// The privacy panel's words.
inline constexpr const char* kPrivacyPanelText =
    "We keep your progress and settings on this device only.\nRead our privacy policy to learn more.";

/// The consent gate's screen under "UI/Canvas/Consent": the policy text with its three buttons
/// ("PolicyButton" reads the policy, "AcceptButton" accepts and goes on to the menu,
/// "CloseButton" leaves), passed at once once accepted.
void BuildConsentGate(engine::World& world);

}  // namespace content
