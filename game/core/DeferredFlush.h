#pragma once
#include <string>

#include "engine/storage/PreferenceStore.h"

namespace Game::Core {

/// Holds back the profile's flushes while alive, so a group of writes that only makes sense
/// whole reaches storage in one transaction on Commit: a crash before it leaves storage as it
/// was, never half converted. Reads and writes go to the store that was current. Main thread only.
class DeferredFlush : private engine::PreferenceStore {
  public:
    DeferredFlush();
    /// Puts the store back; without a Commit the writes stay buffered for the store's next flush.
    ~DeferredFlush() override;
    DeferredFlush(const DeferredFlush&) = delete;
    DeferredFlush& operator=(const DeferredFlush&) = delete;

    /// Puts the store back and flushes everything written so far at once; false when storage
    /// refused it (the store has logged why).
    bool Commit();

  private:
    std::string GetString(const std::string& key) const override { return inner_.GetString(key); }
    void SetString(const std::string& key, const std::string& value) override {
        inner_.SetString(key, value);
    }
    int GetInt(const std::string& key, int defaultValue) const override {
        return inner_.GetInt(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override { inner_.SetInt(key, value); }
    float GetFloat(const std::string& key, float defaultValue) const override {
        return inner_.GetFloat(key, defaultValue);
    }
    void SetFloat(const std::string& key, float value) override { inner_.SetFloat(key, value); }
    bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
    void DeleteKey(const std::string& key) override { inner_.DeleteKey(key); }
    void DeleteAll() override { inner_.DeleteAll(); }
    /// Held back until Commit.
    bool Flush() override { return true; }
    void Restore();

    engine::PreferenceStore& inner_;
    bool restored_ = false;
};

}  // namespace Game::Core
