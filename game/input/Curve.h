#pragma once
#include <vector>

namespace Game::UI {

/// A response curve: straight lines between keys, flat beyond the first and the last key.
/// Default: the straight line from (0, 0) to (1, 1).
class Curve {
  public:
    struct Key {
        float time;
        float value;
    };
    Curve() = default;
    /// Keys in increasing time; an empty list reads 0 everywhere.
    explicit Curve(std::vector<Key> keys) : keys_(std::move(keys)) {}

    float Evaluate(float time) const;

  private:
    std::vector<Key> keys_{{0.f, 0.f}, {1.f, 1.f}};
};

}  // namespace Game::UI
