#pragma once
#include <cmath>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/DeferredFlush.h"
#include "core/TeskaSerializier.h"
#include "engine/storage/EnumNames.h"
#include "engine/storage/JsonConvert.h"

/// The stored settings; the member names are their profile keys.
enum class SystemSettingsList {
    QualityLevel = 0,
    FarClipPlane = 1,
    SoundVolume = 2,
    MusicVolume = 3,
    PerformanceDetected = 4
};

template <>
struct engine::EnumNames<SystemSettingsList> {
    static std::span<const engine::EnumMember<SystemSettingsList>> Members();
};

/// The one way the game keeps persistent state: typed values turned into tagged JSON text by
/// TeskaSerializier and stored in the preference store (engine::PlayerPrefs) under "v1_3_" + key.
/// An array under key K is the count under K + "Length" and element i under K + i.
/// Every write is flushed at once, except inside a Game::Core::DeferredFlush, which writes a group
/// of values that only make sense together in one flush; deletions are not flushed by themselves
/// and reach storage with the next write. T is any stored kind: int, std::int64_t, float, double, bool,
/// std::string, a registered enumeration, record or dictionary, engine::JsonValue, or
/// std::optional of one of them where "none" must be told apart (a class reference).
/// Main thread only.
class BaseProfile {
  public:
    /// Thrown by GetValue when nothing usable is stored.
    class NullValueStoredExeption : public std::exception {};

    /// Prefix of every stored key.
    static constexpr const char* SerializationPrefix = "v1_3_";
    /// Suffix of an array's count key.
    static constexpr const char* ArrayLengthInteline = "Length";

    /// Writes the text of value under "v1_3_" + key, then flushes the store.
    template <class T>
    static void StoreValue(const T& value, const std::string& key) {
        StoreText(key, Game::GlobalComponent::TeskaSerializier::JSONSerialize(value));
    }

    /// The stored value converted to T. A missing, empty, malformed, null or unconvertible entry
    /// is repaired: defaultValue is stored (with flush) and returned.
    template <class T>
    static T ResolveValue(const std::string& key, const T& defaultValue) {
        if (std::optional<T> value = TryResolve<T>(key)) return *value;
        StoreValue(defaultValue, key);
        return defaultValue;
    }

    /// The stored value converted to T; nothing is ever stored. An entry that cannot be parsed or
    /// converted logs "BaseProfile: Error loading value with key = v1_3_<key>" and, like a null
    /// entry, yields none: std::nullopt for an optional T, else the value-initialised T (0, false,
    /// empty text, the enumeration's 0 member, an empty record).
    template <class T>
    static T ResolveValueWitoutDefault(const std::string& key) {
        std::optional<engine::JsonValue> value = ReadStored(key);
        if (value && value->IsNull()) return T{};
        std::optional<T> converted = value ? engine::JsonConvert::To<T>(*value) : std::nullopt;
        if (!converted) return LogUnreadable(key), T{};
        return *converted;
    }

    /// The stored value converted to T. Throws NullValueStoredExeption when the entry is missing,
    /// unparsable or null, and std::invalid_argument when it does not convert to T.
    template <class T>
    static T GetValue(const std::string& key) {
        std::optional<engine::JsonValue> value = ReadStored(key);
        if (!value || value->IsNull()) throw NullValueStoredExeption();
        std::optional<T> converted = engine::JsonConvert::To<T>(*value);
        if (!converted)
            throw std::invalid_argument("BaseProfile: the value with key = " + StoredKey(key) +
                                        " does not convert to the requested type");
        return *converted;
    }

    /// Writes the count and every element in one flush, so a crash leaves the old array or the
    /// new one whole. Elements left from a longer array stored earlier stay in the store, out of
    /// reach.
    template <class T>
    static void StoreArray(const std::vector<T>& values, const std::string& key) {
        Game::Core::DeferredFlush together;
        StoreValue<int>(int(values.size()), key + ArrayLengthInteline);
        for (std::size_t i = 0; i < values.size(); ++i) StoreValue<T>(values[i], key + std::to_string(i));
        together.Commit();
    }

    /// Appends one element: count + 1 and the element under the old count, in one flush.
    template <class T>
    static void StoreLastElementOfArray(const T& value, const std::string& key) {
        Game::Core::DeferredFlush together;
        int n = ResolveValue<int>(key + ArrayLengthInteline, 0);
        StoreValue<int>(n + 1, key + ArrayLengthInteline);
        StoreValue<T>(value, key + std::to_string(n));
        together.Commit();
    }

    /// The stored array; none (not an empty array) when the count is 0 (a count never stored is
    /// written as 0). Elements are read as ResolveValueWitoutDefault reads them. A count beyond
    /// the elements stored is damage: the array ends before the first missing element, with one
    /// logged error rather than one per missing element, and that count is stored in its place.
    template <class T>
    static std::optional<std::vector<T>> ResolveArray(const std::string& key) {
        int n = ResolveArrayLength(key);
        if (n <= 0) return std::nullopt;
        std::vector<T> values;
        for (int i = 0; i < n; ++i) {
            const std::string element = key + std::to_string(i);
            if (!HasValue(element)) {
                CutArray(key, n, i);
                break;
            }
            values.push_back(ResolveValueWitoutDefault<T>(element));
        }
        if (values.empty()) return std::nullopt;
        return values;
    }

    /// The stored value as ResolveValue reads it, kept within [minValue, maxValue]: a value
    /// outside (or a float that is not finite, which goes to defaultValue) and an entry that is
    /// stored but unreadable are logged, and the bounded value is stored in its place, so the next
    /// read finds it sound.
    template <class T>
    static T ResolveBoundedValue(const std::string& key, const T& defaultValue, const T& minValue,
                                 const T& maxValue) {
        std::optional<T> read = TryResolve<T>(key);
        if (!read) {
            // Never stored is normal; stored and unreadable is damage.
            if (HasValue(key)) LogUnreadable(key);
            StoreValue(defaultValue, key);
            return defaultValue;
        }
        const T value = *read;
        T bounded = value;
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) bounded = defaultValue;
        }
        if (bounded < minValue) bounded = minValue;
        if (bounded > maxValue) bounded = maxValue;
        if (bounded == value) return value;
        LogOutOfRange(key, double(value), double(bounded));
        StoreValue<T>(bounded, key);
        return bounded;
    }

    /// True when "v1_3_" + key holds an entry, readable or not.
    static bool HasValue(const std::string& key);

    /// Deletes the elements (no flush) and stores count 0; nothing when the count is 0.
    static void ClearArray(const std::string& key);
    /// Deletes "v1_3_" + key, without flushing. Deleting a missing key is harmless.
    static void ClearValue(const std::string& key);

    /// The soft reset of every match end: deletes the legacy weapon flags and the quest status,
    /// clears the shown hints, the items bought for money, the loadout and the faction standing.
    /// Settings, progress values, stats, achievements, collections, levels and "SkipTraining" stay.
    /// Both resets run the participants the subsystems registered (Game::Core::ProfileResets).
    static void ClearBaseProfileWithoutSystemSettingsAndXP();
    /// The hard reset of the menu: the soft reset's deletions plus the stat levels and
    /// "SkipTraining", the progress values back to their defaults, the collections cleared, and
    /// "HardReset" stored as true. Settings and achievements stay.
    static void ClearBaseProfileWithoutSystemSettingsWhithAchiv();

    /// Sound volume, 0..1; stored as a double under "SoundVolume", default 1.
    static float SoundVolume();
    /// The float is widened through its shortest decimal form, so 0.3f is stored as the double 0.3.
    static void SetSoundVolume(float value);
    /// Music volume, 0..1; stored as a float under "MusicVolume", default 1.
    static float MusicVolume();
    static void SetMusicVolume(float value);
    /// True switches the training hints off; stored under "SkipTraining", default false.
    static bool SkipTraining();
    static void SetSkipTraining(bool value);

  private:
    static std::string StoredKey(const std::string& key) { return SerializationPrefix + key; }
    static void StoreText(const std::string& key, const std::string& text);
    /// The parsed entry; none when it is missing, empty or malformed.
    static std::optional<engine::JsonValue> ReadStored(const std::string& key);
    static void LogUnreadable(const std::string& key);
    static void CutArray(const std::string& key, int count, int stored);
    static void LogOutOfRange(const std::string& key, double value, double bounded);
    static int ResolveArrayLength(const std::string& key);

    template <class T>
    static std::optional<T> TryResolve(const std::string& key) {
        std::optional<engine::JsonValue> value = ReadStored(key);
        if (!value || value->IsNull()) return std::nullopt;
        return engine::JsonConvert::To<T>(*value);
    }
};
