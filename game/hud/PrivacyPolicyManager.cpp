/*
 * Holds the player at the consent scene until the stored integer under privacyPolicyAcceptedKey is
 * 1, then loads the main scene. OnCreate exposes the handlers by name and checks that integer,
 * which AcceptButtonClicked writes.
 */
#include "hud/PrivacyPolicyManager.h"

#include "engine/base/Log.h"
#include "engine/base/Platform.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"

namespace Varnok::Top::Common::PrivacyPolicy {

bool PrivacyPolicyManager::PrivacyPolicyPrefs::GetBool(const std::string& key) {
    // A missing key reads as 0 and so as false; a stored 2 is false too.
    return engine::PlayerPrefs::GetInt(key, 0) == 1;
}

void PrivacyPolicyManager::PrivacyPolicyPrefs::SetBool(const std::string& key, bool state) {
    engine::PlayerPrefs::SetInt(key, state ? 1 : 0);
}

void PrivacyPolicyManager::OnCreate() {
    ExposeMethod("ShowPrivatePolicyClicked", [this] { ShowPrivatePolicyClicked(); });
    ExposeMethod("AcceptButtonClicked", [this] { AcceptButtonClicked(); });
    ExposeMethod("CloseButtonClicked", [this] { CloseButtonClicked(); });
    ExposeMethod("LoadMainScene", [this] { LoadMainScene(); });
    // The handlers are exposed before this check, which may already ask for the next scene.
    if (engine::PlayerPrefs::GetInt(privacyPolicyAcceptedKey, 0) == 1) LoadMainScene();
}

void PrivacyPolicyManager::ShowPrivatePolicyClicked() {
    // The gate stays as it was: the player can still accept or close.
    if (engine::Platform::OpenURL(policyLink)) return;
    engine::Log::Error("The privacy policy could not be shown: " +
                       engine::Platform::EscapeForLog(policyLink));
    if (engine::GameObject* notice = NoBrowserNotice.Get()) notice->SetActive(true);
}

void PrivacyPolicyManager::AcceptButtonClicked() {
    engine::PlayerPrefs::SetInt(privacyPolicyAcceptedKey, 1);
    // Flushed before the scene changes, so the acceptance does not wait for a later flush.
    engine::PlayerPrefs::Flush();
    LoadMainScene();
}

void PrivacyPolicyManager::CloseButtonClicked() {
    // API level 25 quits; 26 and above keep the task and move it to the back.
    if (engine::Platform::ApiLevel() < MoveToBackApiLevel)
        engine::Platform::Quit();
    else
        engine::Platform::MoveTaskToBack();
}

void PrivacyPolicyManager::LoadMainScene() {
    world().LoadScene(mainSceneName);
}

}  // namespace Varnok::Top::Common::PrivacyPolicy
