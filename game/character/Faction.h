#pragma once

namespace Game::Character {

/// The sides of the city; attackers ask FactionsManager::GetRelations how two sides stand.
enum class Faction {
    NoneFaction = 0,
    Player = 1,
    Civilian = 2,
    Gang = 3,
    Police = 4,
    Military = 5,
    Rednecks = 6,
    Mafia = 7,
    Yakuza = 8,
    Transformer = 9,
};

/// How one side stands towards another.
enum class Relations { Friendly = 0, Neutral = 1, Hostile = 2 };

/// The player's standing with one faction: an unbounded number read as a relation.
struct PlayerRelations {
    /// At or below this the faction is hostile.
    static constexpr float HostileRelationsTreshold = -10.f;
    /// At or above this the faction is friendly.
    static constexpr float FriendlyRelationsTreshold = 10.f;
    /// Police standing worth one wanted star.
    static constexpr float OneStarWeight = 2000.f;

    Faction NpcFaction = Faction::NoneFaction;
    /// The standing; default 0.
    float RelationValue = 0.f;

    /// Hostile at or below -10, Friendly at or above 10, else Neutral.
    Relations CurrentRelations() const {
        if (RelationValue <= HostileRelationsTreshold) return Relations::Hostile;
        if (RelationValue >= FriendlyRelationsTreshold) return Relations::Friendly;
        return Relations::Neutral;
    }
    /// Hostile sets -10, Neutral 0, Friendly 10.
    void SetCurrentRelations(Relations relations) {
        RelationValue = relations == Relations::Hostile    ? HostileRelationsTreshold
                        : relations == Relations::Friendly ? FriendlyRelationsTreshold
                                                           : 0.f;
    }
    void ChangeRelationValue(float delta) { RelationValue += delta; }
};

/// The relation of two NPC factions, valid in either order.
struct NpcRelations {
    Faction FirstFaction = Faction::NoneFaction;
    Faction SecondFaction = Faction::NoneFaction;
    Relations TheirRelations = Relations::Neutral;

    bool Holds(Faction a, Faction b) const {
        return (FirstFaction == a && SecondFaction == b) || (FirstFaction == b && SecondFaction == a);
    }
};

}  // namespace Game::Character
