#include "core/SlowUpdateProc.h"

#include "engine/scene/Time.h"

SlowUpdateProc::SlowUpdateProc(SlowUpdateDelegate slowUpdate, float updateTime)
    : slowUpdate(std::move(slowUpdate)), updateTime(updateTime) {}

void SlowUpdateProc::ProceedOnFixedUpdate() {
    if (updateCurrentTime <= 0.f) {
        if (slowUpdate) slowUpdate();
        // The callback may have changed the period; read it after the run.
        updateCurrentTime += updateTime;
    }
    updateCurrentTime -= engine::Time::DeltaTime();
}
