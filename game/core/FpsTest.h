#pragma once
#include "core/PerformanceTest.h"

namespace Game::GlobalComponent {

/// Scores the frame rate while the benchmark scene renders: the frames counted over DetectingTime
/// per second, as a share of MaxFps (58 frames a second score 100, 29 about 50).
class FpsTest : public PerformanceTest {
  public:
    /// The frame rate that scores 100.
    float MaxFps = 58.f;
    float timer = 0.f;
    float sumFps = 0.f;
    float fpsCounter = 0.f;
    float fps = 0.f;
    float absFps = 0.f;
    bool isInit = false;

    /// Starts the count; the frame counters go on from an earlier run.
    void Init() override;
    void EndTesting() override;
    void OnFrame() override;
};

}  // namespace Game::GlobalComponent
