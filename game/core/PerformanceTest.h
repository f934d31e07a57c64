#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace Game::GlobalComponent {

/// One test of the first-run device benchmark: started by Init, it scores the device and raises
/// EndTestingEvent with its score when it ends.
class PerformanceTest : public engine::Component {
  public:
    /// Raised with (Result, this test) when the test ends.
    engine::Event<void(float result, PerformanceTest* test)> EndTestingEvent;
    /// The test has ended.
    bool IsEnd = false;
    /// The score is not recorded: the test only paces the groups (scene data).
    bool IsNotReturnResults = false;
    /// Duration, seconds (scene data).
    float DetectingTime = 0.f;
    /// The score; 100 is a device that holds up fully.
    float Result = 0.f;

    virtual void Init() = 0;
    virtual float GetResult() { return Result; }
    virtual void EndTesting();
};

}  // namespace Game::GlobalComponent
