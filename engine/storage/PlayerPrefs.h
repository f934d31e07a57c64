#pragma once
#include <string>

#include "engine/storage/PreferenceStore.h"

namespace engine {

/// The static facade over the current preference store, so static profile code reaches it.
/// With no store set it logs one error and keeps values in an internal memory store.
class PlayerPrefs {
  public:
    /// The store every call goes to; not owned. nullptr goes back to the internal memory store.
    static void SetStore(PreferenceStore* store);
    /// The current store (the internal memory store when none was set).
    static PreferenceStore& Store();

    static std::string GetString(const std::string& key) { return Store().GetString(key); }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static int GetInt(const std::string& key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static float GetFloat(const std::string& key, float defaultValue = 0.f) {
        return Store().GetFloat(key, defaultValue);
    }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    /// False when storage could not take the changes (see PreferenceStore::Flush).
    static bool Flush() { return Store().Flush(); }
};

}  // namespace engine
