/*
 * Filters log lines by level and passes each accepted one to stderr, the open file and the sinks,
 * in that order. All settings live in one state object built on first use and accessed without
 * locking. Format, which fills numbered placeholders, uses none of that state.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace engine {
namespace {

struct LogState {
    LogLevel level = LogLevel::Info;
    bool toStderr = true;
    std::ofstream file;
    std::map<int, Log::Sink> sinks;
    int nextToken = 1;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::None:
            return "none";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // None is the highest level, so as a threshold it silences everything; a line written at None
    // is itself dropped.
    if (level < s.level || level == LogLevel::None) return;
    // The explicit length is needed because a string_view need not end in a null character.
    if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    if (s.file.is_open()) s.file << '[' << LevelName(level) << "] " << text << '\n' << std::flush;
    // Copy so a sink may remove itself while it runs.
    auto sinks = s.sinks;
    // Sinks run in token order, and one removed by an earlier sink during this loop still gets the
    // current line.
    for (auto& [token, sink] : sinks) sink(level, text);
}

void Log::SetLevel(LogLevel level) {
    State().level = level;
}
LogLevel Log::Level() {
    return State().level;
}

bool Log::ParseLevel(std::string_view name, LogLevel& out) {
    // Matching is case-sensitive, and `out` is left untouched when no name fits.
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::None}) {
        if (name == LevelName(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    // Closed first because opening a stream that is already open fails.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    s.sinks[s.nextToken] = std::move(sink);
    // Tokens count upward and are not reused after removal, so a stale token can't remove a newer
    // sink.
    return s.nextToken++;
}

void Log::RemoveSink(int token) {
    State().sinks.erase(token);
}
void Log::SetStderr(bool on) {
    State().toStderr = on;
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    // A single pass, so braces inside inserted arguments are not expanded. "{0} of {1}, {x}" with
    // "2" and "5" gives "2 of 5, {x}".
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = pattern.substr(i + 1, close - i - 1);
                bool numeric = digits.find_first_not_of("0123456789") == std::string_view::npos;
                size_t index = numeric ? std::stoul(std::string(digits)) : args.size();
                if (numeric && index < args.size()) {
                    out += *(args.begin() + index);
                    i = close;
                    continue;
                }
            }
        }
        // Only this one character is copied when a placeholder doesn't fit, so scanning goes on
        // inside it: "{a{0}" with "7" gives "{a7".
        out += pattern[i];
    }
    return out;
}

}  // namespace engine
