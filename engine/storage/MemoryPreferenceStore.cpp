/*
 * Applies a flushed batch to the map, clearing first on deleteAll so that changes in the same
 * batch survive.
 */
#include "engine/storage/MemoryPreferenceStore.h"

namespace engine {

bool MemoryPreferenceStore::Commit(const PreferenceBatch& batch) {
    if (failing_) return false;
    if (batch.deleteAll) stored_.clear();
    for (const auto& [key, value] : batch.changes) {
        if (value)
            stored_[key] = *value;
        else
            stored_.erase(key);
    }
    ++commits_;
    return true;
}

}  // namespace engine
