/*
 * Freezes and restores game time through the global time scale, and writes screenshots under names
 * that do not collide. Pausing and resuming share one remembered scale, which is what lets a
 * resume bring back slow motion instead of plain speed. A screenshot passes through three steps: a
 * name is built from the final size and the local time, a free path is found in the data folder,
 * and the renderer writes the file there.
 */
#include "core/GameplayUtils.h"

#include <cstdio>
#include <filesystem>

#include "core/SoundManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Time.h"
#include "engine/storage/DataFolders.h"

namespace {

/// The field as two digits, with a leading zero below 10.
std::string TwoDigits(int value) {
    char text[8];
    // The remainder keeps the field to two digits, so the year 2031 gives "31" and the month 4
    // gives "04".
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

int TwelveHourClock(int hour) {
    // Hours 0 and 12 both become 12, and 15 becomes 3.
    int h = hour % 12;
    return h == 0 ? 12 : h;
}

}  // namespace

bool GameplayUtils::OnPause() {
    return engine::Time::TimeScale() == 0.f;
}

void GameplayUtils::PauseGame() {
    // Only a running scale is remembered: storing the 0 of a game already paused would make the
    // next resume leave it frozen.
    if (engine::Time::TimeScale() > 0.f) _currentTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.f);
    SetGameSoundMuted(true);
    // Our memory is freed as it goes, so there is no full collection to ask for.
}

void GameplayUtils::ResumeGame() {
    SetGameSoundMuted(false);
    engine::Time::SetTimeScale(_currentTimeScale);
}

void GameplayUtils::SetGameSoundMuted(bool muted) {
    // Pausing outside a running world (start-up, tools) has no sounds to mute.
    if (engine::World::TryCurrent()) SoundManager::instance().SetGameSoundMuted(muted);
}

std::string GameplayUtils::ScreenshotName(int width, int height, const engine::DateTime& t) {
    std::string stamp = TwoDigits(t.year) + TwoDigits(t.month) + TwoDigits(t.day) + "-" +
                        TwoDigits(TwelveHourClock(t.hour)) + TwoDigits(t.minute) + TwoDigits(t.second);
    return "/screen-" + std::to_string(width) + "x" + std::to_string(height) + "-" + stamp + ".png";
}

std::string GameplayUtils::UniqueScreenshotPath(const std::string& folder, const std::string& name) {
    std::string path = folder + name;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return path;
    // Cuts the last four characters, so the name has to end in ".png".
    std::string stem = path.substr(0, path.size() - std::string(".png").size());
    for (int counter = 2;; ++counter) {
        std::string candidate = stem + "-" + std::to_string(counter) + ".png";
        if (!std::filesystem::exists(candidate, error)) return candidate;
    }
}

std::string GameplayUtils::PerformScreenshot(int superSize) {
    int factor = superSize > 0 ? superSize : 1;
    engine::RenderSystem& render = engine::RenderSystem::Current();
    engine::Vector2 screen = render.screenSize();
    // The name carries the size of the written image, not of the screen: 1920x1080 at factor 2 is
    // named 3840x2160.
    std::string name =
        ScreenshotName(int(screen.x) * factor, int(screen.y) * factor, engine::Clock::LocalNow());
    std::string path = UniqueScreenshotPath(engine::DataFolders::PersistentDataFolder(), name);
    if (!render.Screenshot(path, factor)) return {};
    engine::Log::Info("Screenshot saved to location: " + path);
    return path;
}
