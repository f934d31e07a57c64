#pragma once
#include <string>

namespace engine {

/// A persistent key-value store of int, float and text values (the player's profile).
/// Writes and deletes are buffered in memory, so reads see them at once; they reach storage on
/// Flush, and every Flush is one transaction: after a crash storage holds the state of some
/// completed Flush, never half of one. Main thread only.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    /// The text under key; a missing key, or one holding an int or float, reads as empty text.
    virtual std::string GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    /// The int under key; defaultValue when missing or of another kind.
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    /// The float under key; defaultValue when missing or of another kind.
    virtual float GetFloat(const std::string& key, float defaultValue = 0.f) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    /// True when the key holds a value of any kind.
    virtual bool HasKey(const std::string& key) const = 0;
    /// Deleting a missing key is harmless.
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    /// Writes everything buffered since the last Flush in one transaction. False (and logged) when
    /// storage could not take it; the changes then stay buffered for the next Flush.
    virtual bool Flush() = 0;
};

}  // namespace engine
