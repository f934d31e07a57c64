/*
 * Makes itself the current store and later puts back the one it found, so nested instances must
 * end in reverse order of creation.
 */
#include "core/DeferredFlush.h"

#include "engine/storage/PlayerPrefs.h"

namespace Game::Core {

DeferredFlush::DeferredFlush() : inner_(engine::PlayerPrefs::Store()) {
    engine::PlayerPrefs::SetStore(this);
}

DeferredFlush::~DeferredFlush() {
    Restore();
}

bool DeferredFlush::Commit() {
    Restore();
    return inner_.Flush();
}

void DeferredFlush::Restore() {
    // After a Commit the destructor calls this again; the flag keeps it from replacing a store set
    // since.
    if (restored_) return;
    restored_ = true;
    engine::PlayerPrefs::SetStore(&inner_);
}

}  // namespace Game::Core
