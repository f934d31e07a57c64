#pragma once
#include <string>
#include <unordered_map>

#include "engine/storage/BufferedPreferenceStore.h"

namespace engine {

/// A preference store whose "storage" is a second map in memory, for tests: it shows what a
/// Flush would have made persistent (Stored) and can drop what was not flushed (SimulateRestart).
class MemoryPreferenceStore : public BufferedPreferenceStore {
  public:
    /// The flushed values.
    const std::unordered_map<std::string, PreferenceValue>& Stored() const { return stored_; }
    /// Whether the key holds a flushed value.
    bool IsStored(const std::string& key) const { return stored_.count(key) != 0; }
    /// Forgets every change not flushed, as a process that died and started again would.
    void SimulateRestart() { Reset(stored_); }
    /// Number of flushes that wrote a batch.
    int CommitCount() const { return commits_; }
    /// Makes the following flushes fail (storage refusing the write) until switched off.
    void SetFailing(bool failing) { failing_ = failing; }

  protected:
    bool Commit(const PreferenceBatch& batch) override;

  private:
    std::unordered_map<std::string, PreferenceValue> stored_;
    int commits_ = 0;
    bool failing_ = false;
};

}  // namespace engine
