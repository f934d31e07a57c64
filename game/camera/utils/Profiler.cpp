/*
 * Keeps named stopwatches in one static map that its callers share: Start puts a zeroed, running
 * watch under a key, Stop freezes it, and GetResults prints them, reading a running one without
 * stopping it.
 */
#include "camera/utils/Profiler.h"

namespace Game::Character::Utils {

using Clock = std::chrono::steady_clock;

Clock::duration Profiler::Stopwatch::Elapsed() const {
    return running ? elapsed + (Clock::now() - started) : elapsed;
}

void Profiler::Start(const std::string& key) {
    Stopwatch& watch = timeSegments[key];
    watch.elapsed = {};
    watch.started = Clock::now();
    watch.running = true;
}

void Profiler::Stop(const std::string& key) {
    Stopwatch* watch = timeSegments.Find(key);
    if (!watch || !watch->running) return;
    // Elapsed adds the current run only while running is still true, so the flag is cleared
    // afterwards.
    watch->elapsed = watch->Elapsed();
    watch->running = false;
}

std::string Profiler::GetResults() {
    std::string out;
    for (const auto& entry : timeSegments) {
        Clock::duration elapsed = entry.value.Elapsed();
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
        // Whole ticks divided by the ticks per microsecond, as integers.
        auto ticksPerMicrosecond = Clock::period::den / Clock::period::num / 1000000;
        // With nanosecond ticks the divisor is 1000: 2500 ticks print as 2 us. A clock coarser
        // than a microsecond gives 0, hence the 1.
        auto us = elapsed.count() / (ticksPerMicrosecond > 0 ? ticksPerMicrosecond : 1);
        out += entry.key + " " + std::to_string(ms) + " [ms] | " + std::to_string(us) + " [us]\n";
    }
    return out;
}

}  // namespace Game::Character::Utils
