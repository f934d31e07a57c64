#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace Varnok::Top::Common::PrivacyPolicy {

/// The privacy panel of the menu: once the first-run benchmark has run it shows itself, with the
/// music muted, until the player confirms it; then it clicks, lets the music back and goes.
class PrivacyViewController : public engine::Component {
  public:
    /// The web address of the privacy policy (configuration).
    std::string m_Link;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::ClipRef m_AcceptSound;
    /// Shown when the policy cannot be opened here (no browser to start), so the player sees why
    /// nothing opened; may be empty.
    engine::Ref<engine::GameObject> NoBrowserNotice;

    /// Opacity 1 and interactable, or opacity 0 and not.
    void ShowPanel(bool value);
    /// Stores the confirmation, hides the panel and ends it after the accept sound (real time).
    void Confirm();
    void OpenLink();
    void MuteMusic();
    void UnmuteMusic();
    /// The device benchmark has stored its result ("PerformanceDetected").
    static bool IsPerformanceDetected();
    /// The panel was confirmed once ("PPConfirmed").
    static bool IsConfirmed();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    engine::Routine Accepting();
};

}  // namespace Varnok::Top::Common::PrivacyPolicy
