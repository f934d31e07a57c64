/*
 * Handles what follows the hero's death: it makes police relations neutral, announces the death
 * and, in a running match, plays a coroutine that shows the death screen, clears the profile and
 * asks for a scene load. The flag deadEventTriggered lets one death through at a time. It is
 * cleared when that coroutine ends or when the player's ResurrectedEvent arrives, which also stops
 * a coroutine still under way. RessurectPlayer revives the player and then moves him to the
 * closest resurrect point.
 */
#include "player/PlayerDieManager.h"

#include <limits>

#include "character/FactionsManager.h"
#include "core/BaseProfile.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/BlackScreenFade.h"
#include "match/GameplayFlowManager.h"
#include "match/LoadSceneController.h"
#include "match/MenuPanelManager.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "quests/GameEventManager.h"

namespace Game::GlobalComponent {

using DethType = SuicideAchievment::DethType;

void PlayerDieManager::OnCreate() {
    RegisterInstance(*this);
}

void PlayerDieManager::OnDestroy() {
    UnregisterInstance(*this);
}

engine::GameObject* PlayerDieManager::GetSpecificRagdoll(Character::DamageType damageType) const {
    // The first entry with this damage type wins, so a later duplicate has no effect. Null means
    // that no entry matches or that the matching entry's ragdoll is empty.
    for (const RagdolChanger& changer : RagdolChangers)
        if (changer.LastHitDamageType == damageType) return changer.ChangedRagdoll.Get();
    return nullptr;
}

// ---------------------------------------------------------------- the death

void PlayerDieManager::OnPlayerDie() {
    if (deadEventTriggered) return;
    deadEventTriggered = true;
    ResetPanel();
    WatchResurrection();
    PlayerDiedEvent(engine::Time::GameTime());
    // The get-in and get-out buttons are hidden here once vehicle entry exists.
    if (auto* factions = Character::FactionsManager::TryInstance()) {
        factions->ChangePlayerRelations(Character::Faction::Police, Character::Relations::Neutral);
        factions->ChangeFriendlyFactionsRelation(Character::Faction::Police, Character::Relations::Neutral);
    }
    // Only a running match ends with the death: in the free city (its match switched off) the
    // hero lies until something brings him back.
    if (RunningMatch()) deathSequence = StartRoutine(DeathSequence());
}

void PlayerDieManager::OnPlayerResurrected() {
    // Cleared before the early return, because a death outside a match starts no sequence and the
    // next death must still be accepted.
    deadEventTriggered = false;
    if (!deathSequence) return;
    // Back in the game: the run goes on, so the death screen closes again.
    StopRoutine(deathSequence);
    deathSequence = {};
    ResetPanel();
    // ResetPanel clears only the first black screen and the message, so the second one, which the
    // end of the sequence fades in, is cleared here.
    if (engine::Image* screen = Links.BlackScreen2.Get()) screen->color = engine::Color{0.f, 0.f, 0.f, 0.f};
    UI::MenuPanelManager* menu = Links.MenuManager.Get();
    if (engine::GameObject* before = panelBeforeDeath.Get(); menu && before)
        menu->OpenPanel(*before);
    else if (engine::GameObject* panel = Links.DeadPanel.Get())
        panel->SetActive(false);
}

GameplayFlowManager* PlayerDieManager::RunningMatch() {
    GameplayFlowManager* match = GameplayFlowManager::TryInstance();
    return match && match->isActiveAndEnabled() ? match : nullptr;
}

void PlayerDieManager::WatchResurrection() {
    auto* players = PlayerManager::TryInstance();
    Character::Player* player = players ? players->Player.Get() : nullptr;
    // Runs at each death, so the Contains test keeps a second death from adding the handler again
    // and having it called twice per resurrection.
    if (!player || player->ResurrectedEvent.Contains(this, &PlayerDieManager::OnPlayerResurrected)) return;
    player->ResurrectedEvent.Add(this, &PlayerDieManager::OnPlayerResurrected);
}

engine::Routine PlayerDieManager::DeathSequence() {
    // Comes before the first wait, so a resurrection during the fades or the message does not skip
    // it.
    if (GameplayFlowManager* match = RunningMatch()) match->GrantMatchResult();
    ReportDeathCause();
    OpenDeadPanel();
    UI::BlackScreenFade first(Links.BlackScreen.Get(), BlackScreenLevel, FadeSpeed);
    while (first.Step()) co_await engine::EndOfFrame();
    // Adds whole letters rather than bytes, so a multi-byte character is not shown half finished.
    // Ten letters with a delay of 0.1 take about one second.
    for (const std::string& letter : UI::Utf8Letters(DeadMessage)) {
        if (engine::Text* text = Links.DeadMessageText.Get()) text->text += letter;
        co_await engine::Wait(TextTypingDelay);
    }
    co_await engine::Wait(WaitingTime);
    // Fades to full black at twice the speed of the first fade, hiding the screen before the load.
    UI::BlackScreenFade second(Links.BlackScreen2.Get(), 1.f, 2.f * FadeSpeed);
    while (second.Step()) co_await engine::EndOfFrame();
    deadEventTriggered = false;
    // The handle is dropped before the load, so a resurrection reported from here on does not try
    // to stop this finished sequence.
    deathSequence = {};
    ResetProfileAndLoad();
}

// A death in a car outranks the last damage, so drowning in one counts as CarAccident. Collision
// maps to Falling because Player::OnFallImpact reports hard landings as that type. Types without a
// case, such as Instant, give None.
DethType PlayerDieManager::DeathCause(bool diedInCar, Character::DamageType lastDamage) {
    if (diedInCar) return DethType::CarAccident;
    switch (lastDamage) {
        case Character::DamageType::Water:
            return DethType::Drowing;
        case Character::DamageType::Collision:
            return DethType::Falling;
        case Character::DamageType::Explosion:
            return DethType::Explosion;
        case Character::DamageType::Bullet:
            return DethType::Shooting;
        default:
            return DethType::None;
    }
}

void PlayerDieManager::ReportDeathCause() {
    auto* players = PlayerManager::TryInstance();
    const Character::Player* player = players ? players->Player.Get() : nullptr;
    const Character::DamageType last = player ? player->LastDamageType : Character::DamageType::Instant;
    LastDeathCause = DeathCause(dieInCar, last);
    // Used up here, so that a later death on foot is not reported as a car accident.
    dieInCar = false;
    if (auto* events = Qwest::GameEventManager::TryInstance())
        events->Event().PlayerDeadEvent(LastDeathCause);
    else
        engine::Log::Warning("PlayerDieManager: no game-event hub to tell how the player died");
}

// ---------------------------------------------------------------- the screens

void PlayerDieManager::ResetPanel() {
    if (engine::Image* screen = Links.BlackScreen.Get()) screen->color = engine::Color{0.f, 0.f, 0.f, 0.f};
    if (engine::Text* text = Links.DeadMessageText.Get()) text->text.clear();
}

void PlayerDieManager::OpenDeadPanel() {
    UI::MenuPanelManager* menu = Links.MenuManager.Get();
    engine::GameObject* panel = Links.DeadPanel.Get();
    if (!menu || !panel) {
        engine::Log::Error("PlayerDieManager: the death panel or its switcher is not set");
        return;
    }
    // If the death panel is already open, the panel remembered earlier is kept; otherwise a
    // resurrection would reopen the death panel itself.
    if (menu->GetCurrentPanel() != panel) panelBeforeDeath = menu->GetCurrentPanel();
    // In front of every interface part made after the death screen.
    menu->transform().SetAsLastSibling();
    menu->OpenPanel(*panel);
}

void PlayerDieManager::ResetProfileAndLoad() {
    // Runs before the loader is looked up, so the profile is cleared even when no loader is set.
    BaseProfile::ClearBaseProfileWithoutSystemSettingsAndXP();
    if (UI::LoadSceneController* loader = LoadSceneController.Get())
        loader->Load();
    else
        engine::Log::Error("PlayerDieManager: no scene loader is set to end the run");
}

// ---------------------------------------------------------------- coming back

void PlayerDieManager::RessurectPlayer() {
    auto* players = PlayerManager::TryInstance();
    Character::Player* player = players ? players->Player.Get() : nullptr;
    if (!player) return;
    // Must come before the move: Resurrect detaches the hero from his parent and stops his body,
    // so he arrives at the point free and at rest. Without a usable point he comes back where he
    // lay.
    player->Resurrect();
    if (LostWeaponAfterDead && Managers::GameManager::ShowDebugs)
        engine::Log::Debug("Need implement this function in weapon controlle");
    if (engine::Transform* point = NearestRessurectPoint(player->transform().position())) {
        // The anti-tunnelling guard is told of the jump here once it exists.
        player->transform().SetPosition(point->position());
        player->transform().SetRotation(point->rotation());
    }
    PlayerResurrectEvent();
}

engine::Transform* PlayerDieManager::NearestRessurectPoint(const engine::Vector3& from) const {
    engine::Transform* nearest = nullptr;
    float nearestSquared = std::numeric_limits<float>::infinity();
    for (const engine::Ref<engine::Transform>& ref : RessurectPoints) {
        engine::Transform* point = ref.Get();
        if (!point) continue;
        const engine::Vector3 offset = point->position() - from;
        // Squared distances sort the same way as real ones and save the root: points 3 and 4 away
        // compare as 9 and 16. With equal distances the earlier entry stays, and a list without
        // live points gives null.
        const float squared = glm::dot(offset, offset);
        if (!nearest || squared < nearestSquared) {
            nearest = point;
            nearestSquared = squared;
        }
    }
    return nearest;
}

}  // namespace Game::GlobalComponent
