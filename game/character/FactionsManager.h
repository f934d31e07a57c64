#pragma once
#include <vector>

#include "character/Faction.h"
#include "core/SceneSingleton.h"
#include "core/SlowUpdateProc.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"

namespace engine {
class GameObject;
}

namespace Game::Character {

class HitEntity;

/// Decides how factions stand towards each other and towards the player. NPC pairs come from a
/// table set in the scene; the player's standing is a number per faction that crimes, rewards,
/// quests and the metro move. A crime lowers the police standing and that of every faction
/// friendly with the police; 20 s after the last crime the police standing recovers by 0.5 a
/// second. The standing with all but the police and civilians is stored in the profile.
/// One per scene.
class FactionsManager : public engine::Component, public Game::Core::SceneSingleton<FactionsManager> {
  public:
    /// Stored array of the factions (int values), index by index with the values array.
    static constexpr const char* PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    /// Stored array of the relation values (floats).
    static constexpr const char* PlayerRelationsValuesArrayName = "PlayerRelationsValues";
    /// Seconds after a crime before the police standing starts to recover.
    static constexpr float PolliceAttentionTime = 20.f;
    /// Police standing regained per second of recovery.
    static constexpr float PoliceRelationWarmingValue = 0.5f;

    static constexpr const char* ClassName = "FactionsManager";

    /// The player's starting standing per faction (scene data).
    std::vector<PlayerRelations> PlayerDefaultRelations;
    /// The NPC relation table (scene data); grows when a pair without an entry is asked.
    std::vector<NpcRelations> NpcRelationsList;
    /// The police star gauge (full from one star, 2000, on); may be none.
    engine::Ref<engine::Slider> CopRelationSlider;
    /// The police standing gauge (full at 10); may be none.
    engine::Ref<engine::Slider> CopRelationSubSlider;
    /// Factions whose standing is neither stored nor loaded.
    std::vector<Faction> ignoredFactionsToSave{Faction::Police, Faction::Civilian};

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    /// Neutral when either side is NoneFaction; Hostile for the same faction; the player's
    /// standing when one side is the player; else the NPC table.
    Relations GetRelations(Faction entityFaction, Faction targetFaction);
    /// The relation read from the player's standing with the faction.
    Relations GetPlayerRelations(Faction faction);
    /// The first table entry holding the pair in either order; a missing pair is appended Neutral.
    Relations GetNpcRelations(Faction a, Faction b);
    /// The raw standing.
    float GetPlayerRelationsValue(Faction faction);
    /// The standing / 10.
    float GetPlayerRelationNormalized(Faction faction);
    /// The faction's entry, appended with value 0 when missing.
    PlayerRelations& FindPlayerRelations(Faction faction);

    /// Adds delta to the standing (unbounded); the police gauges follow a police change.
    void ChangePlayerRelations(Faction faction, float delta);
    /// Sets the standing to -10, 0 or 10; the police gauges follow a police change.
    void ChangePlayerRelations(Faction faction, Relations relations);
    /// Changes every faction listed Friendly with root (once per such entry).
    void ChangeFriendlyFactionsRelation(Faction root, float delta);
    void ChangeFriendlyFactionsRelation(Faction root, Relations relations);
    /// Unless the police are already hostile, lowers them and their friends by 1; always notes
    /// the game time of the crime.
    void CommitedACrime();
    /// The player's first attack on a victim friendly with the police is a crime; the victim
    /// counts again after it went back to the pool.
    void PlayerAttackHuman(HitEntity& victim);
    /// Refreshes the two police gauges from the police standing.
    void UpdateCopSliders();

    /// Stores the standing (without the ignored factions) as two arrays.
    void SavePlayerRelations();
    /// Replaces the standing with the stored one; nothing when nothing is stored.
    void LoadPlayerRelations();
    /// Clears both stored arrays; the standing in memory is not touched.
    static void ClearPlayerRelations();

    /// The player's current standing, one entry per faction asked so far.
    const std::vector<PlayerRelations>& playerRelationsList() const { return playerRelations; }
    /// Game time of the last crime, seconds.
    float lastCrimeTime() const { return lastCrime; }
    /// Victims already counted as a crime.
    std::size_t VictimCount() const { return victimsList.size(); }

  private:
    void ReserveRelationTables();
    bool IsIgnored(Faction faction) const;
    bool IsVictim(const HitEntity& victim) const;
    void OnVictimReturned(engine::GameObject& object);
    void SlowUpdate();
    template <class Change>
    void ForEachFriendOf(Faction root, Change change);

    std::vector<PlayerRelations> playerRelations;
    std::vector<engine::Ref<HitEntity>> victimsList;
    SlowUpdateProc slowUpdateProc{[this] { SlowUpdate(); }, 1.f};
    float lastCrime = 0.f;
};

}  // namespace Game::Character
