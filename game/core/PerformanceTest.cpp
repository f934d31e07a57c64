/*
 * Sets the end flag before raising the event, because the benchmark's listener reads it.
 */
#include "core/PerformanceTest.h"

namespace Game::GlobalComponent {

void PerformanceTest::EndTesting() {
    IsEnd = true;
    EndTestingEvent.Invoke(Result, this);
}

}  // namespace Game::GlobalComponent
