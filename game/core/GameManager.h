#pragma once

/// The game's global switches. Only the debug switch exists so far.
struct GameManager {
    /// Gates the debug logs of the core services; off by default and nothing switches it on.
    static inline bool ShowDebugs = false;
};
