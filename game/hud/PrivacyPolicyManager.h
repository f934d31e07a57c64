#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Varnok::Top::Common::PrivacyPolicy {

/// The consent gate, the application's first scene: read the policy, accept it and go on to the
/// menu, or close. Once accepted, every later start passes straight on to the menu.
class PrivacyPolicyManager : public engine::Component {
  public:
    /// The raw preference integers the gate keeps (1 is true, anything else false).
    class PrivacyPolicyPrefs {
      public:
        static bool GetBool(const std::string& key);
        static void SetBool(const std::string& key, bool state);
    };

    /// The Android version from which closing only sends the game to the back.
    static constexpr int MoveToBackApiLevel = 26;

    std::string privacyPolicyAcceptedKey = "PrivacyPolicyAcceptedKey";
    std::string mainSceneName = "Menu";
    /// The web address of the privacy policy (configuration).
    std::string policyLink;
    /// Shown when the policy cannot be opened here (no browser to start), so the player sees why
    /// nothing opened; may be empty.
    engine::Ref<engine::GameObject> NoBrowserNotice;

    /// Opens the policy in the system's browser.
    void ShowPrivatePolicyClicked();
    /// Stores the acceptance and goes on to the menu.
    void AcceptButtonClicked();
    /// Leaves: quits below Android 8, else sends the game to the back. An unreadable API level
    /// is raised, not swallowed.
    void CloseButtonClicked();
    void LoadMainScene();

    void OnCreate() override;
};

}  // namespace Varnok::Top::Common::PrivacyPolicy
