/*
 * Keeps the player's standing with factions as numbers and the relations between NPC factions as a
 * table of pairs, and answers questions of friend or foe from the two. An attack on a friend of
 * the police runs from PlayerAttackHuman to CommitedACrime, which lowers the standings through
 * ChangePlayerRelations and restarts the wait that SlowUpdate checks from the physics step.
 * Look-ups are not read-only: an unknown faction or pair is appended, so a reference into a table
 * may not survive a question about a new faction.
 */
#include "character/FactionsManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "character/HitEntity.h"
#include "core/BaseProfile.h"
#include "core/PoolManager.h"
#include "engine/scene/Time.h"

namespace Game::Character {

void FactionsManager::OnCreate() {
    RegisterInstance(*this);
    if (engine::Slider* sub = CopRelationSubSlider.Get()) sub->SetMaxValue(10.f), sub->SetValue(0.f);
    if (engine::Slider* stars = CopRelationSlider.Get()) stars->SetMaxValue(0.005f), stars->SetValue(0.f);
    // The stored standing goes in first and the scene's defaults only fill the gaps after it. In
    // the other order the load, which clears the list, would wipe the defaults. The ignored
    // factions are skipped by the load, so they start from their defaults here.
    LoadPlayerRelations();
    for (const PlayerRelations& entry : PlayerDefaultRelations) {
        bool known = std::any_of(playerRelations.begin(), playerRelations.end(),
                                 [&](const PlayerRelations& r) { return r.NpcFaction == entry.NpcFaction; });
        if (!known) playerRelations.push_back(entry);
    }
    ReserveRelationTables();
}

void FactionsManager::OnStart() {
    // The scene may hand over its table after creation.
    ReserveRelationTables();
}

void FactionsManager::ReserveRelationTables() {
    // Asking about a faction or a pair for the first time appends an entry; with room for every
    // faction and every pair kept from the start, no first meeting in a fight allocates.
    constexpr std::size_t factions = std::size_t(Faction::Transformer) + 1;
    playerRelations.reserve(playerRelations.size() + factions);
    // A pair counts once whatever its order, and a faction may be paired with itself, hence
    // n(n+1)/2: three factions give 6 pairs.
    NpcRelationsList.reserve(NpcRelationsList.size() + factions * (factions + 1) / 2);
}

void FactionsManager::OnDestroy() {
    UnregisterInstance(*this);
}

void FactionsManager::OnPhysicsStep() {
    slowUpdateProc.ProceedOnFixedUpdate();
}

void FactionsManager::SlowUpdate() {
    // The wait runs from the latest crime: one at 100 s holds recovery back until game time passes
    // 120 s. Recovery stops once the police standing is no longer negative, so the last step may
    // overshoot, from -0.3 to 0.2. The friends of the police are raised in the same step, whatever
    // their own standing.
    if (engine::Time::GameTime() > lastCrime + PolliceAttentionTime &&
        GetPlayerRelationsValue(Faction::Police) < 0.f) {
        ChangePlayerRelations(Faction::Police, PoliceRelationWarmingValue);
        ChangeFriendlyFactionsRelation(Faction::Police, PoliceRelationWarmingValue);
    }
}

Relations FactionsManager::GetRelations(Faction entityFaction, Faction targetFaction) {
    if (entityFaction == Faction::NoneFaction || targetFaction == Faction::NoneFaction)
        return Relations::Neutral;
    if (entityFaction == targetFaction) return Relations::Hostile;
    // Pairs with the player are answered from the numeric standing before the NPC table is
    // reached, so through this method no player pair is added to that table.
    if (entityFaction == Faction::Player) return GetPlayerRelations(targetFaction);
    if (targetFaction == Faction::Player) return GetPlayerRelations(entityFaction);
    return GetNpcRelations(entityFaction, targetFaction);
}

Relations FactionsManager::GetPlayerRelations(Faction faction) {
    return FindPlayerRelations(faction).CurrentRelations();
}

Relations FactionsManager::GetNpcRelations(Faction a, Faction b) {
    for (const NpcRelations& entry : NpcRelationsList)
        if (entry.Holds(a, b)) return entry.TheirRelations;
    // The pair is stored in the order asked, and Holds matches it from then on, so a pair gets one
    // entry however often it is asked.
    NpcRelationsList.push_back(NpcRelations{a, b, Relations::Neutral});
    return Relations::Neutral;
}

float FactionsManager::GetPlayerRelationsValue(Faction faction) {
    return FindPlayerRelations(faction).RelationValue;
}

float FactionsManager::GetPlayerRelationNormalized(Faction faction) {
    return FindPlayerRelations(faction).RelationValue / PlayerRelations::FriendlyRelationsTreshold;
}

PlayerRelations& FactionsManager::FindPlayerRelations(Faction faction) {
    for (PlayerRelations& entry : playerRelations)
        if (entry.NpcFaction == faction) return entry;
    // The reference points into the vector. Use it at once: asking for another missing faction
    // appends and may move the entries.
    return playerRelations.emplace_back(PlayerRelations{faction, 0.f});
}

void FactionsManager::ChangePlayerRelations(Faction faction, float delta) {
    FindPlayerRelations(faction).ChangeRelationValue(delta);
    if (faction == Faction::Police) UpdateCopSliders();
}

void FactionsManager::ChangePlayerRelations(Faction faction, Relations relations) {
    FindPlayerRelations(faction).SetCurrentRelations(relations);
    if (faction == Faction::Police) UpdateCopSliders();
}

template <class Change>
void FactionsManager::ForEachFriendOf(Faction root, Change change) {
    // A copy: asking about a faction may grow the table while it is walked.
    const std::vector<NpcRelations> table = NpcRelationsList;
    for (const NpcRelations& entry : table) {
        // An entry pairing root with itself would pass root to the change. Callers such as
        // CommitedACrime have already changed root, so it would move twice.
        if (entry.TheirRelations != Relations::Friendly || entry.FirstFaction == entry.SecondFaction)
            continue;
        Faction other = entry.FirstFaction == root    ? entry.SecondFaction
                        : entry.SecondFaction == root ? entry.FirstFaction
                                                      : Faction::NoneFaction;
        if (other != Faction::NoneFaction) change(other);
    }
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction root, float delta) {
    ForEachFriendOf(root, [&](Faction friendOfRoot) { ChangePlayerRelations(friendOfRoot, delta); });
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction root, Relations relations) {
    ForEachFriendOf(root, [&](Faction friendOfRoot) { ChangePlayerRelations(friendOfRoot, relations); });
}

void FactionsManager::CommitedACrime() {
    if (GetPlayerRelations(Faction::Police) != Relations::Hostile) {
        ChangePlayerRelations(Faction::Police, -1.f);
        ChangeFriendlyFactionsRelation(Faction::Police, -1.f);
    }
    // The time is noted even when the police are hostile already and nothing is lowered, so each
    // further crime pushes the recovery back.
    lastCrime = engine::Time::GameTime();
}

bool FactionsManager::IsVictim(const HitEntity& victim) const {
    return std::any_of(victimsList.begin(), victimsList.end(),
                       [&](const engine::Ref<HitEntity>& known) { return known.Get() == &victim; });
}

void FactionsManager::PlayerAttackHuman(HitEntity& victim) {
    // A known victim leaves here, which keeps one attack after another from counting as new crimes
    // and from adding a second pool event for the same body.
    if (IsVictim(victim) || GetNpcRelations(victim.Faction, Faction::Police) != Relations::Friendly) return;
    victimsList.emplace_back(&victim);
    CommitedACrime();
    // Pooled bodies are used again at the same address. Without this event the next life of the
    // object would still pass for a known victim.
    PoolManager::Instance().AddBeforeReturnEvent(
        &victim.gameObject(), PoolManager::PoolEvent(this, &FactionsManager::OnVictimReturned));
}

void FactionsManager::OnVictimReturned(engine::GameObject& object) {
    std::erase_if(victimsList, [&](const engine::Ref<HitEntity>& known) {
        const HitEntity* victim = known.Get();
        // Entries whose victim no longer exists are swept out in the same pass.
        return !victim || &victim->gameObject() == &object;
    });
}

void FactionsManager::UpdateCopSliders() {
    float standing = std::fabs(GetPlayerRelationsValue(Faction::Police));
    if (engine::Slider* sub = CopRelationSubSlider.Get()) sub->SetValue(standing);
    if (engine::Slider* stars = CopRelationSlider.Get())
        stars->SetValue(std::trunc(standing / PlayerRelations::OneStarWeight));
}

bool FactionsManager::IsIgnored(Faction faction) const {
    return std::find(ignoredFactionsToSave.begin(), ignoredFactionsToSave.end(), faction) !=
           ignoredFactionsToSave.end();
}

void FactionsManager::SavePlayerRelations() {
    std::vector<int> factions;
    std::vector<float> values;
    for (const PlayerRelations& entry : playerRelations) {
        if (IsIgnored(entry.NpcFaction)) continue;
        // The two arrays are parallel, so an ignored faction must be left out of both or the
        // values would shift to the wrong factions.
        factions.push_back(int(entry.NpcFaction));
        values.push_back(entry.RelationValue);
    }
    Game::Core::DeferredFlush together;
    BaseProfile::StoreArray(factions, PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray(values, PlayerRelationsValuesArrayName);
    together.Commit();
}

void FactionsManager::LoadPlayerRelations() {
    std::optional<std::vector<int>> factions =
        BaseProfile::ResolveArray<int>(PlayerRelationsFactionsArrayName);
    // Leaving before the clear keeps the standing in memory when nothing was stored.
    if (!factions || factions->empty()) return;
    std::vector<float> values =
        BaseProfile::ResolveArray<float>(PlayerRelationsValuesArrayName).value_or(std::vector<float>{});
    playerRelations.clear();
    for (std::size_t i = 0; i < factions->size(); ++i) {
        Faction faction = Faction((*factions)[i]);
        if (IsIgnored(faction)) continue;
        // A values array shorter than the factions array is tolerated: with three factions and two
        // values the third starts at 0. Skipped factions still advance i, so the pairing by index
        // holds.
        playerRelations.push_back(PlayerRelations{faction, i < values.size() ? values[i] : 0.f});
    }
}

// A later SavePlayerRelations writes the standing in memory back into the profile.
void FactionsManager::ClearPlayerRelations() {
    BaseProfile::ClearArray(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray(PlayerRelationsValuesArrayName);
}

}  // namespace Game::Character
