/*
 * Builds the screen that asks the player to accept the privacy policy, along with a notice line
 * that other screens can use. One PrivacyPolicyManager is made first, because the three buttons
 * bind their clicks directly to its methods. The notice is handed to it last, through its
 * NoBrowserNotice field.
 */
#include "content/core/Consent.h"

#include <string>

#include "content/core/UiKit.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/PrivacyPolicyManager.h"

namespace content {
namespace {

using engine::GameObject;
using Varnok::Top::Common::PrivacyPolicy::PrivacyPolicyManager;

constexpr const char* kGateText =
    "Welcome to Streetfall.\n\nBefore you play, please read and accept our privacy policy.\n"
    "The game keeps your progress and settings on this device.";

// Offsets run from the parent's middle, x to the right and y upwards, so (-330, -190) is left of
// and below it.
ui::Place Centre(float x, float y, float w, float h) {
    return {{0.5f, 0.5f}, {x, y}, {w, h}};
}

// `button` must already carry an engine::Button, since the listener is added to that component.
void Wire(GameObject& button, PrivacyPolicyManager& gate, void (PrivacyPolicyManager::*action)()) {
    button.GetComponent<engine::Button>()->onClick.Add(&gate, action);
}

}  // namespace

GameObject& NoBrowserNotice(GameObject& screen, float y) {
    engine::Text& notice =
        ui::Label(screen, "NoBrowserNotice", std::string(kNoBrowserText) + kPrivacyPolicyLink,
                  Centre(0.f, y, 900.f, 90.f), 26);
    notice.color = kNoticeColor;
    // The whole object is switched off, so whoever holds the returned object shows the line by
    // activating it.
    notice.gameObject().SetActive(false);
    return notice.gameObject();
}

void BuildConsentGate(engine::World& world) {
    auto& gate = world.CreateObject("PrivacyPolicyManager").AddComponent<PrivacyPolicyManager>();
    gate.policyLink = kPrivacyPolicyLink;

    GameObject& uiRoot = world.CreateObject("UI");
    GameObject& canvas = engine::RectTransform::CreateObject(world, "Canvas", &uiRoot.transform());
    ui::ScreenCanvas(canvas);
    GameObject& screen = ui::Stretched(canvas, "Consent");
    screen.AddComponent<engine::Image>().color = {0.06f, 0.08f, 0.12f, 1.f};
    ui::Label(screen, "Title", "Privacy policy", Centre(0.f, 250.f, 700.f, 90.f), 52);
    ui::Label(screen, "Text", kGateText, Centre(0.f, 70.f, 1000.f, 220.f), 30);
    // The three buttons are 280 wide with centres 330 apart, which leaves 50 between neighbours.
    Wire(ui::ClickButton(screen, "PolicyButton", "Read the policy", Centre(-330.f, -190.f, 280.f, 90.f)),
         gate, &PrivacyPolicyManager::ShowPrivatePolicyClicked);
    Wire(ui::ClickButton(screen, "AcceptButton", "Accept", Centre(0.f, -190.f, 280.f, 90.f)), gate,
         &PrivacyPolicyManager::AcceptButtonClicked);
    Wire(ui::ClickButton(screen, "CloseButton", "Close", Centre(330.f, -190.f, 280.f, 90.f)), gate,
         &PrivacyPolicyManager::CloseButtonClicked);
    // At -92 with a height of 90 the notice covers -47 to -137, between the text's lower edge at
    // -40 and the buttons' upper edge at -145.
    gate.NoBrowserNotice = NoBrowserNotice(screen, -92.f);
}

}  // namespace content
