#pragma once
#include <map>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace Game::GlobalComponent {

/// Shows and hides the static world objects of whole sectors (props, spawn points, traffic
/// lights, area effects): at start it sorts them into buckets by sector and sets each active
/// exactly when its sector is; then it follows the sector grid's activation callbacks.
/// Needs the scene's SectorManager. One per scene; Instance() is the first manager created and still
/// alive, and throws std::logic_error("StashManager is not initialized").
class StashManager : public engine::Component,
                     public Game::Core::SceneSingleton<StashManager, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "StashManager";

    /// The root under which the city's props hang (scene data).
    engine::Ref<engine::GameObject> RootCity;
    /// The objects to bucket by sector (scene data); released after start.
    std::vector<engine::Ref<engine::GameObject>> ObjectsToManage;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Shows the objects of the given sectors.
    void SectorsToUnstash(const std::vector<int>& sectors) { ToggleSectorsObjects(sectors, true); }
    /// Hides the objects of the given sectors.
    void SectorsToStash(const std::vector<int>& sectors) { ToggleSectorsObjects(sectors, false); }
    /// Sets every object of each given sector's bucket active or inactive.
    void ToggleSectorsObjects(const std::vector<int>& sectors, bool toggle);
    /// The objects bucketed under a sector (-1: outside the grid); empty when none.
    std::vector<engine::GameObject*> ObjectsOf(int sector) const;

  private:
    std::map<int, std::vector<engine::Ref<engine::GameObject>>> objectsMap;
};

}  // namespace Game::GlobalComponent
