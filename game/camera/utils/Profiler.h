#pragma once
#include <chrono>
#include <string>

#include "engine/storage/OrderedMap.h"

namespace Game::Character::Utils {

/// Named stopwatches for the camera modes' debug window.
class Profiler {
  public:
    /// Restarts the stopwatch `key`, creating it on first use.
    static void Start(const std::string& key);
    /// Stops the stopwatch `key`; an unknown key is ignored.
    static void Stop(const std::string& key);
    /// One line per stopwatch in the order of first use:
    /// name + " " + milliseconds + " [ms] | " + microseconds + " [us]", each line ending "\n".
    static std::string GetResults();

    /// A stopwatch: elapsed time while running plus the time of earlier runs since the restart.
    struct Stopwatch {
        std::chrono::steady_clock::time_point started{};
        std::chrono::steady_clock::duration elapsed{};
        bool running = false;
        std::chrono::steady_clock::duration Elapsed() const;
    };
    static inline engine::OrderedMap<std::string, Stopwatch> timeSegments;
};

}  // namespace Game::Character::Utils
