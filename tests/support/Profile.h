#pragma once
// An in-memory profile for as long as it lives; declared before the world, it outlives the
// managers that store on their way out.
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"

namespace testing_support {

struct Profile {
    engine::MemoryPreferenceStore store;
    Profile() { engine::PlayerPrefs::SetStore(&store); }
    ~Profile() { engine::PlayerPrefs::SetStore(nullptr); }
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;
};

}  // namespace testing_support
