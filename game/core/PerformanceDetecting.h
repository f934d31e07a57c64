#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ISceneLoader.h"
#include "core/PerformanceTest.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace Game::GlobalComponent {

/// The first-run device benchmark of the "PerformanceDetecting" scene: checks the memory, runs
/// the test groups in order, averages their scores, picks the first graphics quality step from
/// the mean, reports it to analytics, stores "PerformanceDetected" and goes back to the menu.
/// A device that scores too low gets the panel offering to play anyway or the bonus game.
class PerformanceDetecting : public engine::Component {
  public:
    struct TestGroup {
        std::string Name;
        std::vector<engine::Ref<PerformanceTest>> PerformanceTests;
    };

    /// A mean above each threshold selects its step; a mean below ResultToMidQuality also stops
    /// the tests early; at or below ResultToLowQuality the device is too slow.
    float ResultToUltraQuality = 95.f;
    float ResultToHighQuality = 70.f;
    float ResultToMidQuality = 50.f;
    float ResultToLowQuality = 20.f;
    /// Least system memory, megabytes.
    float MinRam = 600.f;
    /// Run in order (scene data).
    std::vector<TestGroup> TestGroups;
    /// The too-slow panel (scene data).
    engine::Ref<engine::GameObject> ResultPanel;
    engine::Ref<Game::Core::ISceneLoader> MainMenuLoader;
    engine::Ref<Game::Core::ISceneLoader> BonusGameLoader;
    engine::Ref<engine::Slider> ProgressBar;
    engine::Ref<engine::Text> ProgressText;
    /// Shows the memory size.
    engine::Ref<engine::Text> Test;
    bool IsDebug = false;
    /// The device's memory in megabytes (the machine's; tests stand in another device).
    std::function<int()> SystemMemoryMb;

    /// Remaining display time, seconds.
    float detectingTime = 0.f;
    /// The running group.
    int index = 0;
    /// Recorded scores, one per test, in the order they first reported.
    std::vector<std::pair<engine::Ref<PerformanceTest>, float>> testResults;
    bool testEnd = false;
    bool startTesting = false;

    /// The too-slow panel's buttons.
    void PlayAnyway();
    void PlayBonusGame();
    /// Every test's end event lands here.
    void EndTest(float result, PerformanceTest* test);
    /// Draws the conclusion from the score res (the name begins with the Cyrillic Es).
    void Сonclude(float res);
    /// The mean of the recorded scores; 0 when none is recorded.
    float Mean() const;
    /// The debug overlay's lines: the mean, the number of recorded scores, the memory text.
    std::vector<std::string> DebugLines() const;

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    /// Draws the debug overlay while IsDebug is on and an immediate-mode frame is open.
    void OnGui() override;

  private:
    void StartGroup();
    bool GroupEnded() const;
    bool HasAnyTest() const;
    float DisplayTime() const;
    void ShowProgress();
    void ChooseStep(int preset, const char* name, int value);
    static void StoreDetected();
    void SetPanel(bool shown);
    static void Start(const engine::Ref<Game::Core::ISceneLoader>& loader, const char* which);

    /// The whole display time, seconds: the progress bar's maximum.
    float progressMaximum = 0.f;
};

}  // namespace Game::GlobalComponent
