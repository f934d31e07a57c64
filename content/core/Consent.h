#pragma once

#include "engine/base/Color.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

/// The address of the game's privacy policy, shown by the consent gate and the menu's privacy
/// panel.
inline constexpr const char* kPrivacyPolicyLink = "https://streetfall.example/privacy";
/// The privacy panel's words.
inline constexpr const char* kPrivacyPanelText =
    "We keep your progress and settings on this device only.\nRead our privacy policy to learn more.";

/// What the gate and the privacy panel say when the policy cannot be opened on this device.
inline constexpr const char* kNoBrowserText =
    "No web browser could be opened here.\nThe privacy policy is at ";
/// The colour of that notice: warm, so it reads as news over the dark screens.
inline constexpr engine::Color kNoticeColor{1.f, 0.8f, 0.35f, 1.f};

/// The line under a screen's text that tells the player the policy could not be opened, hidden
/// until then.
engine::GameObject& NoBrowserNotice(engine::GameObject& screen, float y);

/// The consent gate's screen under "UI/Canvas/Consent": the policy text with its three buttons
/// ("PolicyButton" reads the policy, "AcceptButton" accepts and goes on to the menu,
/// "CloseButton" leaves; "NoBrowserNotice" shows when the policy cannot be opened), passed at
/// once once accepted.
void BuildConsentGate(engine::World& world);

}  // namespace content
