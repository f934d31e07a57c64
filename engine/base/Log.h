#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Severity of a log line; lines below the current level are dropped.
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

/// Process-wide log: writes "[level] text" lines to stderr and, when opened, to a log file.
/// Main thread only, like the rest of the engine.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void SetLevel(LogLevel level);
    static LogLevel Level();
    /// Parses "debug", "info", "warning", "error" or "none"; false for anything else.
    static bool ParseLevel(std::string_view name, LogLevel& out);
    /// Also appends every line to this file; an empty path closes it. False when it cannot be opened.
    static bool OpenFile(const std::string& path);
    /// An extra receiver of every line that passes the level (tests capture logs with it).
    /// Returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    /// Stops echoing to stderr (tests that expect errors keep their output readable).
    static void SetStderr(bool on);
};

/// Replaces "{0}", "{1}", ... in a message pattern with the given texts.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace engine
