/*
 * Serves the game, real and fixed clocks from one shared state. During a physics step the delta
 * and game time queries switch to the fixed clock, so a component can use the same calls in either
 * kind of step.
 */
#include "engine/scene/Time.h"

#include <algorithm>

#include "engine/scene/Routine.h"

namespace engine {

Time::State& Time::Current() {
    static State state;
    return state;
}

float Time::DeltaTime() {
    return Current().inPhysicsStep ? Current().fixedDeltaTime : Current().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Current().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return Current().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero or negative input becomes 0.0001, so the step length stays positive.
    Current().fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::GameTime() {
    return float(Current().inPhysicsStep ? Current().fixedTime : Current().gameTime);
}
float Time::RealTime() {
    return float(Current().realTime);
}
std::int64_t Time::FrameCount() {
    return Current().frameCount;
}
float Time::TimeSinceLevelLoad() {
    // Reads gameTime even inside a physics step, unlike GameTime.
    return float(Current().gameTime - Current().levelLoadTime);
}
float Time::TimeScale() {
    return Current().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Zero is kept, while -1 becomes 0.
    Current().timeScale = std::max(scale, 0.f);
}
float Time::MaximumDeltaTime() {
    return Current().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    Current().maximumDeltaTime = std::max(seconds, 0.001f);
}
bool Time::InPhysicsStep() {
    return Current().inPhysicsStep;
}

namespace detail {
double NowGameTime() {
    // Wait adds its seconds to this: at fixedTime 2.0 in a physics step, Wait(0.5) ends at 2.5.
    return Time::Current().inPhysicsStep ? Time::Current().fixedTime : Time::Current().gameTime;
}
double NowRealTime() {
    return Time::Current().realTime;
}
}  // namespace detail

}  // namespace engine
