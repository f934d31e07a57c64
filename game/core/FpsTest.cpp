#include "core/FpsTest.h"

#include "engine/scene/Time.h"

namespace Game::GlobalComponent {

void FpsTest::Init() {
    isInit = true;
    timer = DetectingTime;
}

void FpsTest::EndTesting() {
    Result = absFps * 100.f / MaxFps;
    PerformanceTest::EndTesting();
}

void FpsTest::OnFrame() {
    if (!isInit) return;
    float frameTime = engine::Time::DeltaTime();
    timer -= frameTime;
    if (timer <= 0.f) {
        isInit = false;
        // A test without a duration measured nothing and scores 0.
        absFps = DetectingTime > 0.f ? fpsCounter / DetectingTime : 0.f;
        EndTesting();
    }
    // A frame that took no time (a paused game) says nothing about the frame rate.
    if (frameTime <= 0.f) return;
    fps = 1.f / frameTime;
    sumFps += fps;
    fpsCounter += 1.f;
    absFps = sumFps / fpsCounter;
}

}  // namespace Game::GlobalComponent
