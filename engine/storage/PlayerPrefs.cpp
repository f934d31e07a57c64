/*
 * Chooses the store for each call: the one given to SetStore, else a fallback in static state that
 * keeps its values while another store is set.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/base/Log.h"
#include "engine/storage/MemoryPreferenceStore.h"

namespace engine {
namespace {

struct PrefsState {
    PreferenceStore* store = nullptr;
    MemoryPreferenceStore fallback;
    bool warned = false;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

}  // namespace

void PlayerPrefs::SetStore(PreferenceStore* store) {
    State().store = store;
}

PreferenceStore& PlayerPrefs::Store() {
    PrefsState& s = State();
    if (s.store) return *s.store;
    // The flag is never reset, so going back to the fallback later logs nothing more.
    if (!s.warned) {
        s.warned = true;
        Log::Error(
            "PlayerPrefs: no preference store was set; values are kept in memory and will not be saved");
    }
    return s.fallback;
}

}  // namespace engine
