/*
 * Decides the starting graphics quality by running benchmark tests group by group and comparing
 * their mean score with thresholds. OnStart either concludes at once with 0 or starts the first
 * group; from there the tests' end events drive the run, each one recording a score and, once the
 * group is done or the mean is too low, moving on to the next group or the conclusion. The
 * conclusion either loads the next scene or leaves the choice to the panel's buttons. The progress
 * display runs on its own clock and does not affect the outcome.
 */
#include "core/PerformanceDetecting.h"

#include <imgui.h>

#include <algorithm>
#include <charconv>
#include <string>

#include "core/Analytics.h"
#include "core/BaseProfile.h"
#include "core/QualityManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/GuiRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Game::GlobalComponent {
namespace {

std::string Shortest(float value) {
    char text[32];
    // The conversion writes no terminating zero, so the string is built from the returned end
    // pointer. A value of 72.5 reads "72.5", without padding zeros.
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

using Quality::QualityManager;

void PerformanceDetecting::OnCreate() {
    ExposeMethod("PlayAnyway", [this] { PlayAnyway(); });
    ExposeMethod("PlayBonusGame", [this] { PlayBonusGame(); });
}

void PerformanceDetecting::OnStart() {
    startTesting = true;
    int memory = SystemMemoryMb ? SystemMemoryMb() : engine::SystemMemorySizeMb();
    if (engine::Text* text = Test.Get()) text->text = std::to_string(memory);
    // Too little memory concludes with 0 before a test starts. The display time is still 0 then,
    // so the next physics step shows 100% and hides the bar.
    if (float(memory) < MinRam) return Сonclude(0.f);
    if (!HasAnyTest()) {
        // Nothing to measure records no score, which counts as too slow: the player decides.
        engine::Log::Error("PerformanceDetecting: the benchmark scene holds no tests; counted as too slow");
        return Сonclude(0.f);
    }
    // Both start at the same value: one counts down, the other stays as the whole against which
    // progress is measured.
    detectingTime = progressMaximum = DisplayTime();
    if (engine::Slider* bar = ProgressBar.Get()) bar->SetMaxValue(progressMaximum);
    index = 0;
    StartGroup();
}

bool PerformanceDetecting::HasAnyTest() const {
    for (const TestGroup& group : TestGroups)
        for (const auto& test : group.PerformanceTests)
            if (test) return true;
    return false;
}

// Adds up one duration per group, since the tests of a group run side by side. Groups of 5 and 8
// seconds and then of 3 seconds give 8 + 8 = 16, because the 8 is carried into the second group.
float PerformanceDetecting::DisplayTime() const {
    // The longest test so far paces each group, carried over from group to group.
    float longest = 0.f;
    bool first = true;
    float total = 0.f;
    for (const TestGroup& group : TestGroups) {
        for (const auto& ref : group.PerformanceTests) {
            PerformanceTest* test = ref.Get();
            if (!test) continue;
            longest = first ? test->DetectingTime : std::max(longest, test->DetectingTime);
            first = false;
        }
        total += longest;
    }
    return total;
}

// Starts the group at index, or concludes when no group is left or the mean is already below the
// middle threshold. EndTest calls it again after each finished group, so the whole run advances
// through here.
void PerformanceDetecting::StartGroup() {
    // An empty group would wait for an end that never comes: it is passed over.
    auto empty = [](const TestGroup& group) {
        return std::none_of(group.PerformanceTests.begin(), group.PerformanceTests.end(),
                            [](const auto& test) { return bool(test); });
    };
    while (index < int(TestGroups.size()) && empty(TestGroups[std::size_t(index)])) ++index;
    // The check for recorded scores matters: the mean of none is 0, which would otherwise stop the
    // run before its first group.
    bool belowMid = !testResults.empty() && Mean() < ResultToMidQuality;
    if (index >= int(TestGroups.size()) || belowMid) return Сonclude(Mean());
    for (const auto& ref : TestGroups[std::size_t(index)].PerformanceTests) {
        PerformanceTest* test = ref.Get();
        if (!test) continue;
        test->Init();
        // The listener is added after Init, so a test must not end inside Init or its event would
        // be missed.
        test->EndTestingEvent.Add(this, &PerformanceDetecting::EndTest);
    }
}

void PerformanceDetecting::EndTest(float result, PerformanceTest* test) {
    // An early stop leaves other tests of the group running; their later events must not conclude
    // a second time.
    if (testEnd) return;
    if (test && !test->IsNotReturnResults) {
        // A test that reports again replaces its earlier score, so it does not weigh twice in the
        // mean.
        auto same = std::find_if(testResults.begin(), testResults.end(),
                                 [test](const auto& entry) { return entry.first.Get() == test; });
        if (same != testResults.end())
            same->second = result;
        else
            testResults.emplace_back(test, result);
    }
    // Scores of 60 and 30 have a mean of 45, below the default 50, so the run stops without
    // waiting for the rest of the group. StartGroup repeats the check and concludes.
    bool belowMid = !testResults.empty() && Mean() < ResultToMidQuality;
    if (!GroupEnded() && !belowMid) return;
    ++index;
    StartGroup();
}

// Relies on a test setting its end flag before it raises its event; otherwise the reporting test
// would still look unfinished and the group would not advance. Empty references are skipped, so
// they cannot hold it up.
bool PerformanceDetecting::GroupEnded() const {
    if (index < 0 || index >= int(TestGroups.size())) return true;
    for (const auto& ref : TestGroups[std::size_t(index)].PerformanceTests)
        if (PerformanceTest* test = ref.Get(); test && !test->IsEnd) return false;
    return true;
}

float PerformanceDetecting::Mean() const {
    if (testResults.empty()) return 0.f;
    float sum = 0.f;
    for (const auto& entry : testResults) sum += entry.second;
    return sum / float(testResults.size());
}

void PerformanceDetecting::Сonclude(float res) {
    testEnd = true;
    // The thresholds are tried from highest to lowest and the comparisons are strict: with the
    // defaults, exactly 95 gives the high step and exactly 20 counts as too slow.
    if (res > ResultToUltraQuality)
        return ChooseStep(QualityManager::UltraQualityLevelIndex, "UltraQuality", 4);
    if (res > ResultToHighQuality) return ChooseStep(QualityManager::HighQualityLevelIndex, "HighQuality", 3);
    if (res > ResultToMidQuality) return ChooseStep(QualityManager::MidQualityLevelIndex, "MidQuality", 2);
    if (res > ResultToLowQuality) return ChooseStep(QualityManager::LowQualityLevelIndex, "LowQuality", 1);
    // Too slow: the flag stays unset and the panel's buttons decide.
    SetPanel(true);
    // The lowest preset is applied while the panel waits for an answer, and no scene is loaded
    // from here.
    QualityManager::ChangeQuality(QualityManager::LowQualityLevelIndex, false);
    Analytics::InitialQualitySet("ToSlow", 0);
}

void PerformanceDetecting::ChooseStep(int preset, const char* name, int value) {
    QualityManager::ChangeQuality(preset, false);
    Analytics::InitialQualitySet(name, value);
    // Stored before the loader is started, so the result is already recorded when the scene change
    // is requested.
    StoreDetected();
    SetPanel(false);
    Start(MainMenuLoader, "MainMenuLoader");
}

void PerformanceDetecting::PlayAnyway() {
    SetPanel(false);
    Analytics::PlayOnSlowDevice();
    StoreDetected();
    Start(MainMenuLoader, "MainMenuLoader");
}

// Unlike PlayAnyway, this does not store the detected flag, so the device still counts as not yet
// measured.
void PerformanceDetecting::PlayBonusGame() {
    SetPanel(false);
    Analytics::PlayBonusGame();
    Start(BonusGameLoader, "BonusGameLoader");
}

void PerformanceDetecting::StoreDetected() {
    BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
}

void PerformanceDetecting::SetPanel(bool shown) {
    if (engine::GameObject* panel = ResultPanel.Get()) panel->SetActive(shown);
}

void PerformanceDetecting::Start(const engine::Ref<Game::Core::ISceneLoader>& loader, const char* which) {
    if (Game::Core::ISceneLoader* live = loader.Get()) return live->Load();
    // Without a way back the player would stay in the benchmark scene for good.
    engine::Log::Error(std::string("PerformanceDetecting: no ") + which + " is set; going to the menu");
    if (engine::World* world = engine::World::TryCurrent()) world->LoadScene("Menu");
}

void PerformanceDetecting::OnPhysicsStep() {
    if (!startTesting) return;
    // Counts fixed steps, not finished tests, so the bar can fill before the last test ends or be
    // cut short by an early conclusion.
    detectingTime -= engine::Time::FixedDeltaTime();
    ShowProgress();
}

void PerformanceDetecting::ShowProgress() {
    engine::Slider* bar = ProgressBar.Get();
    engine::Text* text = ProgressText.Get();
    if (detectingTime <= 0.f) {
        if (text) text->text = "100%";
        if (bar) {
            // Filled before it is hidden; later steps come through here again and only repeat the
            // same values.
            bar->SetValue(bar->maxValue);
            bar->gameObject().SetActive(false);
        }
        return;
    }
    // With 20 seconds in all and 5 left the share is 0.75, so the bar stands at 15 and the text
    // reads "75%". A zero maximum would divide by zero and is answered with 0.
    float share = progressMaximum > 0.f ? 1.f - detectingTime / progressMaximum : 0.f;
    if (bar) bar->SetValue(share * progressMaximum);
    if (text) text->text = std::to_string(QualityManager::TruncateToInt(share * 100.f)) + "%";
}

std::vector<std::string> PerformanceDetecting::DebugLines() const {
    const engine::Text* memory = Test.Get();
    return {"Result: " + Shortest(Mean()), "Test ended: " + std::to_string(testResults.size()),
            "RAM: " + (memory ? memory->text : std::string())};
}

void PerformanceDetecting::OnGui() {
    if (!IsDebug || !engine::GuiRenderer::ImmediateModeFrameOpen()) return;
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    // The box is 200 high, enough for the three debug lines, which start at 60, 120 and 180.
    draw->AddRectFilled(ImVec2(15.f, 60.f), ImVec2(515.f, 260.f), IM_COL32(128, 128, 128, 160));
    float y = 60.f;
    for (const std::string& line : DebugLines()) {
        // Each line twice: a black shadow, then the white text over it.
        draw->AddText(nullptr, 62.f, ImVec2(22.f, y), IM_COL32(0, 0, 0, 255), line.c_str());
        draw->AddText(nullptr, 60.f, ImVec2(20.f, y), IM_COL32(255, 255, 255, 255), line.c_str());
        y += 60.f;
    }
}

}  // namespace Game::GlobalComponent
