#pragma once
#include <vector>

#include "engine/base/Math.h"

namespace Game::Character {

/// Smooths a noisy per-frame value: a weighted mean of the newest samples in which each older
/// sample counts weightCoef times the next newer one. The mean covers the newest numSamples - 1
/// samples; the oldest kept one carries no weight.
template <class V>
class SampleFilter {
  public:
    /// `samplesNum` >= 2 (std::invalid_argument otherwise); value and history start at zero.
    SampleFilter(int samplesNum, float coef);

    /// Pushes a sample (the oldest falls out) and recomputes the value.
    void AddSample(V sample);
    V GetValue() const { return value; }
    /// The history, newest first.
    const std::vector<V>& GetSamples() const { return samples; }
    /// Fills the history with v; the value stays until the next AddSample.
    void Reset(V v);

  private:
    V value{0.f};
    std::vector<V> samples;
    float weightCoef;
    int numSamples;
};

/// The 2D filter: the move stick, the pointer position, drag deltas, AI steering.
class InputFilter : public SampleFilter<engine::Vector2> {
  public:
    using SampleFilter::SampleFilter;
};

/// The 3D filter: positions the camera modes follow.
class PositionFilter : public SampleFilter<engine::Vector3> {
  public:
    using SampleFilter::SampleFilter;
};

}  // namespace Game::Character
