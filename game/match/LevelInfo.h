#pragma once

namespace Game::UI {

/// What the profile knows of one level: open to play, and the stars won on it.
class LevelInfo {
  public:
    bool isAvailable = false;
    int starsCount = 0;

    bool IsAvailable() const { return isAvailable; }
    void SetIsAvailable(bool value) { isAvailable = value; }
    int StarsCount() const { return starsCount; }
    void SetStarsCount(int value) { starsCount = value; }
};

}  // namespace Game::UI
