/*
 * Moves typed values between the game and the preference store as JSON text under prefixed keys.
 * Writes pass through StoreText, which flushes each time; reads pass through ReadStored, which
 * reduces unreadable text to an empty result so that the templates can choose between a default, a
 * log entry and an exception. Bounded and array reads also repair what they find, so a read may
 * write to the store.
 */
#include "core/BaseProfile.h"

#include <charconv>
#include <limits>

#include "core/ProfileResets.h"
#include "engine/base/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

// Accepts the word null with surrounding whitespace only: " null " passes, while "nullx" and empty
// text do not. ReadStored relies on this to tell a deliberate null from a failed conversion.
bool IsNullText(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    return begin != std::string::npos && text.compare(begin, 4, "null") == 0 &&
           text.find_first_not_of(" \t\r\n", begin + 4) == std::string::npos;
}

std::string NumberText(double value) {
    // The shortest round-trip form of a double needs at most 24 characters, as in
    // -2.2250738585072014e-308, so the conversion always fits.
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

std::span<const engine::EnumMember<SystemSettingsList>> engine::EnumNames<SystemSettingsList>::Members() {
    // Static storage is required because the returned span only points at the table.
    static constexpr engine::EnumMember<SystemSettingsList> kMembers[] = {
        {"QualityLevel", SystemSettingsList::QualityLevel},
        {"FarClipPlane", SystemSettingsList::FarClipPlane},
        {"SoundVolume", SystemSettingsList::SoundVolume},
        {"MusicVolume", SystemSettingsList::MusicVolume},
        {"PerformanceDetected", SystemSettingsList::PerformanceDetected},
    };
    return kMembers;
}

void BaseProfile::StoreText(const std::string& key, const std::string& text) {
    engine::PlayerPrefs::SetString(StoredKey(key), text);
    engine::PlayerPrefs::Flush();
}

std::optional<engine::JsonValue> BaseProfile::ReadStored(const std::string& key) {
    std::string text = engine::PlayerPrefs::GetString(StoredKey(key));
    try {
        engine::JsonValue value = Game::GlobalComponent::TeskaSerializier::JSONDeserialize(text);
        // Only the text null stores null; a value that names no known type or does not fit it
        // also builds as null, and that is an unreadable entry.
        if (value.IsNull() && !IsNullText(text)) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void BaseProfile::LogUnreadable(const std::string& key) {
    engine::Log::Error(engine::Format("BaseProfile: Error loading value with key = {0}", {StoredKey(key)}));
}

void BaseProfile::CutArray(const std::string& key, int count, int stored) {
    engine::Log::Error(engine::Format(
        "BaseProfile: {0} holds {1} but only {2} elements are stored; the array is read as {2} long",
        {StoredKey(key + ArrayLengthInteline), std::to_string(count), std::to_string(stored)}));
    // Storing the shorter count makes the repair permanent: with a count of 5 and elements 0 to 2
    // present, 3 is written and the next read finds nothing to cut.
    StoreValue<int>(stored, key + ArrayLengthInteline);
}

void BaseProfile::LogOutOfRange(const std::string& key, double value, double bounded) {
    engine::Log::Error(
        engine::Format("BaseProfile: the value {1} with key = {0} is out of range; {2} is used",
                       {StoredKey(key), NumberText(value), NumberText(bounded)}));
}

bool BaseProfile::HasValue(const std::string& key) {
    return engine::PlayerPrefs::HasKey(StoredKey(key));
}

int BaseProfile::ResolveArrayLength(const std::string& key) {
    // No upper bound here: a count beyond the stored elements ends at the first one missing.
    return ResolveBoundedValue<int>(key + ArrayLengthInteline, 0, 0, std::numeric_limits<int>::max());
}

void BaseProfile::ClearArray(const std::string& key) {
    int n = ResolveArrayLength(key);
    if (n == 0) return;
    // A damaged count beyond the stored elements must not queue a deletion for every index.
    for (int i = 0; i < n && HasValue(key + std::to_string(i)); ++i) ClearValue(key + std::to_string(i));
    // This write comes last because it also flushes: the deletions above are not flushed by
    // themselves and reach storage together with the zero count.
    StoreValue<int>(0, key + ArrayLengthInteline);
}

void BaseProfile::ClearValue(const std::string& key) {
    engine::PlayerPrefs::DeleteKey(StoredKey(key));
}

void BaseProfile::ClearBaseProfileWithoutSystemSettingsAndXP() {
    Game::Core::ProfileResets::Run(Game::Core::ProfileReset::Soft);
}

void BaseProfile::ClearBaseProfileWithoutSystemSettingsWhithAchiv() {
    Game::Core::ProfileResets::Run(Game::Core::ProfileReset::Hard);
}

float BaseProfile::SoundVolume() {
    return float(ResolveBoundedValue<double>("SoundVolume", 1.0, 0.0, 1.0));
}

void BaseProfile::SetSoundVolume(float value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double widened = value;
    // Plain widening would turn 0.3f into about 0.3000000119; printing it as "0.3" and parsing
    // that as a double gives the nearest double to 0.3. The range is not checked here: a stored
    // 1.5 is cut to 1 by the next SoundVolume call.
    std::from_chars(text, end, widened);
    StoreValue<double>(widened, "SoundVolume");
}

float BaseProfile::MusicVolume() {
    return ResolveBoundedValue<float>("MusicVolume", 1.f, 0.f, 1.f);
}
void BaseProfile::SetMusicVolume(float value) {
    StoreValue<float>(value, "MusicVolume");
}
bool BaseProfile::SkipTraining() {
    return ResolveValue<bool>("SkipTraining", false);
}
void BaseProfile::SetSkipTraining(bool value) {
    StoreValue<bool>(value, "SkipTraining");
}
