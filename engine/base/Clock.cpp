/*
 * Reads the time as Unix milliseconds and converts it to calendar fields or file time. UtcNow,
 * LocalNow and ToFileTimeUtc all read through NowUnixMs, so one SetSource call redirects them
 * together. The physical memory query stands apart from this.
 */
#include "engine/base/Clock.h"

#include <unistd.h>

#include <chrono>
#include <ctime>

namespace engine {
namespace {

Clock::Source& CurrentSource() {
    static Clock::Source source;
    return source;
}

// File time counts from 1601; Unix time from 1970: 11644473600 seconds apart.
constexpr std::int64_t kFileTimeEpochOffsetMs = 11644473600000LL;

DateTime FromTm(const std::tm& t, int ms) {
    DateTime d;
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.hour = t.tm_hour;
    d.minute = t.tm_min;
    d.second = t.tm_sec;
    d.millisecond = ms;
    d.dayOfWeek = t.tm_wday;
    d.dayOfYear = t.tm_yday + 1;
    return d;
}

// Rounds down rather than toward zero, to match Millis, which is never negative: -1 ms becomes
// second -1 and millisecond 999.
std::time_t Seconds(std::int64_t unixMs) {
    std::int64_t s = unixMs / 1000;
    if (unixMs % 1000 < 0) --s;
    return static_cast<std::time_t>(s);
}

int Millis(std::int64_t unixMs) {
    return int(((unixMs % 1000) + 1000) % 1000);
}

}  // namespace

std::int64_t Clock::NowUnixMs() {
    if (CurrentSource()) return CurrentSource()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

DateTime Clock::ToUtc(std::int64_t unixMs) {
    std::time_t s = Seconds(unixMs);
    std::tm t{};
    gmtime_r(&s, &t);
    return FromTm(t, Millis(unixMs));
}

DateTime Clock::ToLocal(std::int64_t unixMs) {
    std::time_t s = Seconds(unixMs);
    std::tm t{};
    localtime_r(&s, &t);
    return FromTm(t, Millis(unixMs));
}

DateTime Clock::UtcNow() {
    return ToUtc(NowUnixMs());
}
DateTime Clock::LocalNow() {
    return ToLocal(NowUnixMs());
}
std::int64_t Clock::ToFileTimeUtc() {
    return UnixMsToFileTime(NowUnixMs());
}
std::int64_t Clock::UnixMsToFileTime(std::int64_t unixMs) {
    // One millisecond is 10000 units of 100 ns, so Unix time 0 maps to 116444736000000000.
    return (unixMs + kFileTimeEpochOffsetMs) * 10000;
}
std::int64_t Clock::FileTimeToUnixMs(std::int64_t fileTime) {
    // The division drops any part of the file time finer than a millisecond.
    return fileTime / 10000 - kFileTimeEpochOffsetMs;
}
void Clock::SetSource(Source source) {
    CurrentSource() = std::move(source);
}

int SystemMemorySizeMb() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 for a value it can't determine; the result is then 0.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, so the byte count doesn't overflow where long has 32 bits.
    return int((static_cast<long long>(pages) * pageSize) / (1024 * 1024));
}

}  // namespace engine
