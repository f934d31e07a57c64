#pragma once
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/storage/PreferenceStore.h"

namespace engine {

/// One stored value: int, float or text.
using PreferenceValue = std::variant<int, float, std::string>;

/// The changes of one Flush: key -> new value, or none for a deletion. With deleteAll, storage is
/// emptied first.
struct PreferenceBatch {
    bool deleteAll = false;
    std::map<std::string, std::optional<PreferenceValue>> changes;
    bool Empty() const { return !deleteAll && changes.empty(); }
};

/// The in-memory half of a preference store: the current values, and the batch of changes not
/// yet flushed. A store adds its storage by implementing Commit.
class BufferedPreferenceStore : public PreferenceStore {
  public:
    std::string GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const override;
    void SetFloat(const std::string& key, float value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Flush() override;

    /// Changes waiting for the next Flush.
    const PreferenceBatch& Pending() const { return pending_; }
    /// Drops the changes waiting for Flush without undoing them in memory: for a store that is
    /// about to close without saving (tests standing in for a killed process).
    void AbandonPending() { pending_ = PreferenceBatch(); }

  protected:
    /// Writes one batch to storage as one transaction; false leaves storage as it was.
    virtual bool Commit(const PreferenceBatch& batch) = 0;
    /// Replaces the current values (a store loading what storage holds); clears the pending batch.
    void Reset(std::unordered_map<std::string, PreferenceValue> values);
    const std::unordered_map<std::string, PreferenceValue>& Values() const { return values_; }

  private:
    void Set(const std::string& key, PreferenceValue value);
    template <class T>
    const T* Get(const std::string& key) const;

    std::unordered_map<std::string, PreferenceValue> values_;
    PreferenceBatch pending_;
};

}  // namespace engine
