/*
 * Keeps a fixed-length history and recomputes its weighted mean with each new sample, shifting and
 * summing in a single pass.
 */
#include "input/InputFilter.h"

#include <stdexcept>

namespace Game::Character {

template <class V>
SampleFilter<V>::SampleFilter(int samplesNum, float coef) : weightCoef(coef), numSamples(samplesNum) {
    // With one sample the weights sum to zero and the mean has no value.
    if (samplesNum < 2) throw std::invalid_argument("An input filter needs at least 2 samples");
    samples.assign(std::size_t(samplesNum), V(0.f));
}

template <class V>
void SampleFilter<V>::AddSample(V sample) {
    // carry holds the sample just displaced, which the loop writes one place further down.
    V carry = samples[0];
    samples[0] = sample;
    V sum(0.f);
    float w = 1.f;
    float total = 0.f;
    for (std::size_t i = 0; i + 1 < std::size_t(numSamples); ++i) {
        sum += samples[i] * w;
        V next = samples[i + 1];
        samples[i + 1] = carry;
        carry = next;
        total += w;
        w *= weightCoef;
    }
    // With 3 samples and a coefficient of 0.5, a newest sample of 4 after a 1 gives (4 + 0.5) /
    // 1.5 = 3.
    value = sum / total;
}

template <class V>
void SampleFilter<V>::Reset(V v) {
    samples.assign(samples.size(), v);
}

// The member bodies live in this source file, so each vector type in use needs its instantiation
// here to link.
template class SampleFilter<engine::Vector2>;
template class SampleFilter<engine::Vector3>;

}  // namespace Game::Character
