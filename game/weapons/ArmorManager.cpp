/*
 * Keeps the set of worn armour and derives the defence sums and armour level from it. Putting a
 * piece on or taking it off changes the list first, then the sums and the level, and only then
 * tells the player to update its stats. GetDefenceValue hands the sums out as fractions by damage
 * type.
 */
#include "weapons/ArmorManager.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "shop/GameItemArmor.h"

namespace Game::Weapons {

ArmorManager* ArmorManager::Instance() {
    if (ArmorManager* cached = instance.Get()) return cached;
    engine::World* world = engine::World::TryCurrent();
    ArmorManager* found = world ? world->FindObjectOfType<ArmorManager>() : nullptr;
    // A failed search stores null, so the next call searches again.
    instance = found;
    return found;
}

bool ArmorManager::IsWorn(const Items::GameItemArmor* armor) const {
    return std::any_of(equipedArmor.begin(), equipedArmor.end(),
                       [&](const engine::Ref<Items::GameItemArmor>& worn) { return worn.Get() == armor; });
}

void ArmorManager::ArmorEquiped(Items::GameItemArmor* armor) {
    // Refusing a piece already worn keeps it from counting twice in the sums.
    if (!armor || IsWorn(armor)) return;
    equipedArmor.emplace_back(armor);
    UpdateDefenceValues();
    // The + 1 keeps 0 free for "no armour": PreviewIndex 0 gives level 1.
    ArmorLevel = armor->PreviewIndex + 1;
    ApplyToPlayer();
}

void ArmorManager::ArmorUnequiped(Items::GameItemArmor* armor) {
    if (!armor || !IsWorn(armor)) return;
    std::erase_if(equipedArmor,
                  [&](const engine::Ref<Items::GameItemArmor>& worn) { return worn.Get() == armor; });
    UpdateDefenceValues();
    // The armour still worn keeps its level: the one put on last, as equipping sets it.
    ArmorLevel = 0;
    // New pieces are appended, so the last live entry sets the level. With indices 0 and 2 worn,
    // taking off the second leaves level 1.
    for (const engine::Ref<Items::GameItemArmor>& worn : equipedArmor)
        if (const Items::GameItemArmor* left = worn.Get()) ArmorLevel = left->PreviewIndex + 1;
    ApplyToPlayer();
}

void ArmorManager::UpdateDefenceValues() {
    // Summing afresh from zero also drops pieces whose reference has died.
    defenceAgainstBullet = defenceAgainstEnergy = defenceAgainstExplosion = 0.f;
    for (const engine::Ref<Items::GameItemArmor>& worn : equipedArmor) {
        const Items::GameItemArmor* armor = worn.Get();
        if (!armor) continue;
        defenceAgainstBullet += float(armor->DefenceAgainstBullet);
        defenceAgainstEnergy += float(armor->DefenceAgainstEnergy);
        defenceAgainstExplosion += float(armor->DefenceAgainstExplosion);
    }
}

float ArmorManager::GetDefenceValue(Character::DamageType type) const {
    switch (type) {
        case Character::DamageType::Bullet:
            // Points become a fraction: pieces of 20 and 15 give 0.35.
            return defenceAgainstBullet / 100.f;
        case Character::DamageType::Explosion:
            return defenceAgainstExplosion / 100.f;
        case Character::DamageType::Energy:
            return defenceAgainstEnergy / 100.f;
        default:
            return 0.f;
    }
}

void ArmorManager::ApplyToPlayer() {
    auto* players = GlobalComponent::PlayerManager::TryInstance();
    if (Character::Player* player = players ? players->Player.Get() : nullptr) player->UpdateStats();
}

void ArmorManager::OnCreate() {
    instance = this;
    ArmorLevel = 0;
}

void ArmorManager::OnDestroy() {
    // A manager that is no longer the registered one must not clear its successor.
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Game::Weapons
