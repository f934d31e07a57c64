#pragma once
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testing_support {

/// Records every log line while alive and keeps stderr quiet.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    /// True when some line contains the text.
    bool Contains(const std::string& text) const;
    /// Lines at the given level.
    int Count(engine::LogLevel level) const;
    void Clear() { lines_.clear(), levels_.clear(); }

  private:
    int token_;
    engine::LogLevel oldLevel_;
    std::vector<std::string> lines_;
    std::vector<engine::LogLevel> levels_;
};

}  // namespace testing_support
