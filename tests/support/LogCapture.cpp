/*
 * Hooks a sink into the engine's log that copies each line and its level into two parallel
 * vectors, which the queries then scan.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace testing_support {

LogCapture::LogCapture() : oldLevel_(engine::Log::Level()) {
    engine::Log::SetStderr(false);
    engine::Log::SetLevel(engine::LogLevel::Debug);
    token_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
        lines_.emplace_back(text);
        levels_.push_back(level);
    });
}

LogCapture::~LogCapture() {
    // The sink captures this, so it must be gone before the vectors it fills are destroyed.
    engine::Log::RemoveSink(token_);
    engine::Log::SetLevel(oldLevel_);
    engine::Log::SetStderr(true);
}

bool LogCapture::Contains(const std::string& text) const {
    // An empty text matches any recorded line, but gives false when none was recorded.
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

int LogCapture::Count(engine::LogLevel level) const {
    return int(std::count(levels_.begin(), levels_.end(), level));
}

}  // namespace testing_support
