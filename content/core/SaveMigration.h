#pragma once
#include <memory>

#include "core/SyncStoredData.h"

namespace engine {
class World;
}

namespace content {

/// The save migration of an entry scene, wired to the progress values and the loadout's legacy
/// weapon flags. Built before the progress manager, so that it looks at the profile before this
/// run writes anything to it.
void AddSaveMigration(engine::World& world);

/// The migration's access to the progress values manager and the loadout's legacy weapon flags.
std::unique_ptr<SyncStoredData::SavedProgress> MakeSavedProgress();

}  // namespace content
