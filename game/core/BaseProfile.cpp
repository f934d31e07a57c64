#include "core/BaseProfile.h"

#include <charconv>

#include "core/ProfileResets.h"
#include "engine/base/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

// A count no array of the game comes near; a larger stored count is damage, not data.
constexpr int kMaxArrayLength = 1 << 20;

bool IsNullText(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    return begin != std::string::npos && text.compare(begin, 4, "null") == 0 &&
           text.find_first_not_of(" \t\r\n", begin + 4) == std::string::npos;
}

}  // namespace

std::span<const engine::EnumMember<SystemSettingsList>> engine::EnumNames<SystemSettingsList>::Members() {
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

int BaseProfile::ResolveArrayLength(const std::string& key) {
    int n = ResolveValue<int>(key + ArrayLengthInteline, 0);
    if (n <= kMaxArrayLength) return n;
    LogUnreadable(key + ArrayLengthInteline);
    return 0;
}

void BaseProfile::ClearArray(const std::string& key) {
    int n = ResolveArrayLength(key);
    if (n == 0) return;
    for (int i = 0; i < n; ++i) ClearValue(key + std::to_string(i));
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
    return float(ResolveValue<double>("SoundVolume", 1.0));
}

void BaseProfile::SetSoundVolume(float value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double widened = value;
    std::from_chars(text, end, widened);
    StoreValue<double>(widened, "SoundVolume");
}

float BaseProfile::MusicVolume() {
    return ResolveValue<float>("MusicVolume", 1.f);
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
