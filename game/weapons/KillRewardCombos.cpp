/*
 * Turns a combo kill into an immediate reward, either experience or healing. Both effects scale a
 * per-step share by the combo multiplier, cap it and pay it out inside StartEffect.
 */
#include "weapons/KillRewardCombos.h"

#include <algorithm>
#include <string>

#include "character/LevelManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "player/Player.h"
#include "player/PlayerManager.h"

namespace Game::Weapons {

namespace {

Character::Player* CurrentPlayer() {
    auto* players = GlobalComponent::PlayerManager::TryInstance();
    return players ? players->Player.Get() : nullptr;
}

}  // namespace

void ExperienceBurstCombo::StartEffect(const ComboManager::ComboInfo& info) {
    player = CurrentPlayer();
    const Character::HitEntity* victim = info.LastVictim.Get();
    auto* levels = Character::LevelManager::TryInstance();
    // A victim whose object is already gone leaves no experience to share.
    if (!victim || !levels) return;
    // With the defaults, a multiplier of 3 and a victim worth 50 experience, the share is 0.15 and
    // 7.5 is cut to 7; the cap of 1 is reached at 20 steps.
    const float mult = std::min(PerKillExpMult * float(info.ComboMultiplier), MaxAdditionalExpMult);
    const int exp = int(mult * victim->ExperienceForAKill);
    if (DebugLog && GameManager::ShowDebugs) engine::Log::Debug("Combo experience: " + std::to_string(exp));
    if (exp > 0) levels->AddExperience(exp, false);
}

void HPRegenCombo::StartEffect(const ComboManager::ComboInfo& info) {
    player = CurrentPlayer();
    Character::Player* target = player.Get();
    if (!target || target->IsDead()) return;
    // By default the cap is met at 10 steps: a multiplier of 4 heals 20 of 100 maximum health, 12
    // heals 50.
    const float share = std::min(PerKillHPRegen * float(info.ComboMultiplier), MaxAdditionalHPRegen);
    if (DebugLog) engine::Log::Debug("Combo health: " + std::to_string(share * target->Health.Max));
    target->Health.Change(share * target->Health.Max);
}

}  // namespace Game::Weapons
