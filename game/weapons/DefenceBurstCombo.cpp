/*
 * Adds a per-stack bonus to the player's defence table and undoes it through the same Apply,
 * called with zero stacks. The applied list carries the gain of each damage type from one call to
 * the next.
 */
#include "weapons/DefenceBurstCombo.h"

#include "player/Player.h"
#include "player/PlayerManager.h"

namespace Game::Weapons {

namespace {

float& AppliedOf(std::vector<Character::Defence::DefencePrimitive>& applied, Character::DamageType type) {
    for (auto& entry : applied)
        if (entry.DamageType == type) return entry.DefenceMultiplier;
    return applied.emplace_back(type, 0.f).DefenceMultiplier;
}

}  // namespace

void DefenceBurstCombo::Apply(Character::Defence& defence, float stacks) {
    for (const auto& perStack : DefencePerStack.defencePrimitives) {
        float& held = AppliedOf(applied, perStack.DamageType);
        // If the table's limit is 1, a base of 0.9 and a bonus of 0.2 store 1 and remember a gain
        // of 0.1; the clear then computes 1 - 0.1 and restores 0.9.
        const float base = defence.GetValue(perStack.DamageType) - held;
        defence.SetValue(perStack.DamageType, base + perStack.DefenceMultiplier * stacks);
        held = defence.GetValue(perStack.DamageType) - base;
    }
}

void DefenceBurstCombo::AddStackEffect() {
    // While a bonus is held the player stays fixed, so it is taken back from the one who got it.
    if (applied.empty()) {
        auto* players = GlobalComponent::PlayerManager::TryInstance();
        player = players ? players->Player.Get() : nullptr;
    }
    Character::Player* target = player.Get();
    if (!target) return;
    baseDefence = target->Defence;
    for (const auto& entry : applied)
        baseDefence.SetValue(entry.DamageType,
                             target->Defence.GetValue(entry.DamageType) - entry.DefenceMultiplier);
    Apply(target->Defence, float(currStacks));
}

void DefenceBurstCombo::ClearStacksEffects() {
    if (Character::Player* target = player.Get()) Apply(target->Defence, 0.f);
    applied.clear();
}

}  // namespace Game::Weapons
