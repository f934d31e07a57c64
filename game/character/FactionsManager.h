#pragma once

/// The player's stored standing with the factions (the relations themselves come later).
class FactionsManager {
  public:
    /// Stored array of the factions (int values), index by index with the values array.
    static constexpr const char* PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    /// Stored array of the relation values (floats).
    static constexpr const char* PlayerRelationsValuesArrayName = "PlayerRelationsValues";

    /// Clears both stored arrays; the standing in memory is not touched.
    static void ClearPlayerRelations();
};
