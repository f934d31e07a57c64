#pragma once
#include <cstdint>
#include <functional>

namespace engine {

/// A calendar moment broken into fields (local or UTC).
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4;  ///< 0 Sunday .. 6 Saturday
    int dayOfYear = 1;  ///< 1-based
};

/// The wall clock. Tests replace it with a fixed or stepped source via SetSource.
class Clock {
  public:
    /// Milliseconds since 1970-01-01 UTC.
    using Source = std::function<std::int64_t()>;

    static std::int64_t NowUnixMs();
    static DateTime UtcNow();
    static DateTime LocalNow();
    /// 100-nanosecond intervals since 1601-01-01 UTC, the 64-bit file time the profile stores.
    static std::int64_t ToFileTimeUtc();
    static std::int64_t UnixMsToFileTime(std::int64_t unixMs);
    static std::int64_t FileTimeToUnixMs(std::int64_t fileTime);
    static DateTime ToUtc(std::int64_t unixMs);
    static DateTime ToLocal(std::int64_t unixMs);
    /// Replaces the time source; an empty function restores the system clock.
    static void SetSource(Source source);
};

/// Physical memory of the machine in megabytes.
int SystemMemorySizeMb();

}  // namespace engine
