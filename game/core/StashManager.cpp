/*
 * Sorts scene objects into buckets by grid sector, then switches whole buckets on or off as the
 * grid reports changes. The start hook applies the current active set itself before subscribing,
 * and throws if no grid is registered by then. An object's bucket is chosen once, so later
 * movement does not change it.
 */
#include "core/StashManager.h"

#include <algorithm>

#include "core/SectorManager.h"
#include "engine/scene/GameObject.h"

namespace Game::GlobalComponent {

void StashManager::OnCreate() {
    RegisterInstance(*this);
}

void StashManager::OnDestroy() {
    UnregisterInstance(*this);
}

void StashManager::OnStart() {
    SectorManager& sectors = SectorManager::Instance();
    const std::vector<int> active = sectors.GetAllActiveSectors();
    for (const engine::Ref<engine::GameObject>& ref : ObjectsToManage) {
        engine::GameObject* object = ref.Get();
        if (!object) continue;
        int sector = sectors.GetSector(object->transform().position());
        // Objects outside the grid share the bucket -1.
        objectsMap[sector].push_back(ref);
        object->SetActive(std::find(active.begin(), active.end(), sector) != active.end());
    }
    // Held weakly: the grid may outlive this manager.
    engine::Ref<StashManager> self(this);
    sectors.AddOnActivateListener([self](const std::vector<int>& s) {
        if (StashManager* stash = self.Get()) stash->SectorsToUnstash(s);
    });
    sectors.AddOnDeactivateListener([self](const std::vector<int>& s) {
        if (StashManager* stash = self.Get()) stash->SectorsToStash(s);
    });
    // The buckets hold their own copies of the handles, so this list is no longer needed.
    ObjectsToManage.clear();
}

void StashManager::ToggleSectorsObjects(const std::vector<int>& sectors, bool toggle) {
    for (int sector : sectors) {
        auto bucket = objectsMap.find(sector);
        // Using find instead of the index operator keeps sectors without objects from gaining
        // empty buckets.
        if (bucket == objectsMap.end()) continue;
        for (const engine::Ref<engine::GameObject>& ref : bucket->second)
            if (engine::GameObject* object = ref.Get()) object->SetActive(toggle);
    }
}

std::vector<engine::GameObject*> StashManager::ObjectsOf(int sector) const {
    std::vector<engine::GameObject*> objects;
    auto bucket = objectsMap.find(sector);
    if (bucket == objectsMap.end()) return objects;
    for (const engine::Ref<engine::GameObject>& ref : bucket->second)
        if (engine::GameObject* object = ref.Get()) objects.push_back(object);
    // Destroyed objects keep their handles in the bucket but are left out of the result.
    return objects;
}

}  // namespace Game::GlobalComponent
