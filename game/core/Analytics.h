#pragma once
#include <string>

namespace Game::GlobalComponent {

/// The game's analytics events, sent to the registered sink; each does nothing without one.
class Analytics {
  public:
    /// The quality step the first-run benchmark chose: "set-initial-quality" with the step's name
    /// and value.
    static void InitialQualitySet(const std::string& qualityName, int qualityValue);
    /// A too-slow device went to the bonus game: "play-bonus-game".
    static void PlayBonusGame();
    /// A too-slow device plays anyway: "play-on-slow-device".
    static void PlayOnSlowDevice();
};

}  // namespace Game::GlobalComponent
