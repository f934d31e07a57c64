/*
 * Decides once, in OnStart, whether to show the privacy panel, and mutes the music while it is up.
 * Confirm records the answer and hides the panel, then Accepting plays the sound, waits for its
 * length, unmutes and deactivates the object. OnDestroy restores the music if that sequence was
 * cut short.
 */
#include "hud/PrivacyViewController.h"

#include "core/BaseProfile.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/base/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

namespace Varnok::Top::Common::PrivacyPolicy {

namespace {
constexpr const char* kConfirmedKey = "PPConfirmed";
}

void PrivacyViewController::OnCreate() {
    ExposeMethod("Confirm", [this] { Confirm(); });
    ExposeMethod("OpenLink", [this] { OpenLink(); });
    // Hidden first, so the panel does not show before OnStart has read the stored flags.
    ShowPanel(false);
}

void PrivacyViewController::OnStart() {
    // Without a benchmark result the object stays active with its panel hidden and the music
    // untouched; this start does not look again.
    if (!IsPerformanceDetected()) return;
    if (IsConfirmed()) {
        gameObject().SetActive(false);
        return;
    }
    MuteMusic();
    ShowPanel(true);
}

void PrivacyViewController::ShowPanel(bool value) {
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) {
        group->alpha = value ? 1.f : 0.f;
        group->interactable = value;
        group->blocksRaycasts = value;
    }
}

void PrivacyViewController::Confirm() {
    // Recorded before the sound starts, so the answer does not depend on the wait in Accepting
    // running to its end.
    BaseProfile::StoreValue<bool>(true, kConfirmedKey);
    ShowPanel(false);
    StartRoutine(Accepting());
}

engine::Routine PrivacyViewController::Accepting() {
    float length = 0.f;
    if (m_AcceptSound) {
        SoundManager::PlaySoundAtPosition(m_AcceptSound, transform().position(),
                                          SoundManager::SoundType::Sound);
        length = m_AcceptSound->length();
    }
    // Real time keeps the wait independent of the game's time scale. Without a clip the length is
    // 0, and the same path still unmutes and deactivates.
    co_await engine::WaitRealtime(length);
    UnmuteMusic();
    gameObject().SetActive(false);
}

void PrivacyViewController::OpenLink() {
    // The panel stays as it was: the player can still confirm.
    if (engine::Platform::OpenURL(m_Link)) return;
    engine::Log::Error("The privacy policy could not be shown: " + engine::Platform::EscapeForLog(m_Link));
    if (engine::GameObject* notice = NoBrowserNotice.Get()) notice->SetActive(true);
}

void PrivacyViewController::MuteMusic() {
    SoundManager::instance().SetMusicMuted(true);
}

void PrivacyViewController::UnmuteMusic() {
    SoundManager::instance().SetMusicMuted(false);
}

bool PrivacyViewController::IsPerformanceDetected() {
    return BaseProfile::ResolveValue<bool>("PerformanceDetected", false);
}

bool PrivacyViewController::IsConfirmed() {
    return BaseProfile::ResolveValue<bool>(kConfirmedKey, false);
}

void PrivacyViewController::OnDestroy() {
    // Stopping Accepting during its wait skips its UnmuteMusic call, which is why the mute is
    // lifted below.
    StopAllRoutines();
    // Found, not made: a world tearing down gets no new sound manager from here.
    SoundManager* sounds = world().FindSystem<SoundManager>();
    if (sounds && sounds->MusicMuted()) sounds->SetMusicMuted(false);
}

}  // namespace Varnok::Top::Common::PrivacyPolicy
