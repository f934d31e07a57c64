/*
 * Builds keyframe tracks and samples them. Each Add call finds or creates the bone's track,
 * inserts the key in time order and raises the clip length if the key lies beyond it; a rotation
 * key also rebuilds the track's arcs. Sampling blends the two keys around the given time and takes
 * rotation angles from those arcs, so rotation keys and arcs must change together.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Index of the first key later than `time` (clamped to [1, size - 1]) for a list of two or more.
template <class Key>
std::size_t UpperKey(const std::vector<Key>& keys, float time) {
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return std::clamp<std::size_t>(std::size_t(it - keys.begin()), 1, keys.size() - 1);
}

template <class Key>
float Fraction(const Key& a, const Key& b, float time) {
    float span = b.time - a.time;
    // Two keys at the same time give a zero span; 1 then picks the later key instead of dividing
    // by zero.
    return span > 0.f ? std::clamp((time - a.time) / span, 0.f, 1.f) : 1.f;
}

template <class Key>
void InsertSorted(std::vector<Key>& keys, Key key) {
    // A key at a time already used goes after the existing one.
    auto it = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys.insert(it, key);
}

}  // namespace

AnimationClip::Track& AnimationClip::TrackOf(const std::string& bone) {
    for (Track& t : tracks_)
        if (t.bone == bone) return t;
    // Growing the vector can move every track, so a returned reference holds only until another
    // bone is added.
    tracks_.push_back(Track{bone, {}, {}, {}});
    return tracks_.back();
}

namespace {

void ComputeArcs(AnimationClip::Track& track) {
    const auto& keys = track.rotations;
    track.arcs.assign(keys.size() > 1 ? keys.size() - 1 : 0, {});
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        AnimationClip::RotationArc& arc = track.arcs[i];
        arc.to = keys[i + 1].value;
        float cosine = glm::dot(keys[i].value, arc.to);
        // q and -q are the same rotation, and flipping takes the shorter way: a cosine of -0.8
        // becomes 0.8, an angle of 0.64 radians instead of 2.50.
        if (cosine < 0.f) arc.to = -arc.to, cosine = -cosine;
        // Closer keys keep invSin at 0, which SampleRotation reads as a linear blend; 1 /
        // sin(angle) would grow without bound there.
        if (cosine < 0.9995f) {
            arc.angle = std::acos(std::min(cosine, 1.f));
            arc.invSin = 1.f / std::sin(arc.angle);
        }
    }
}

}  // namespace

AnimationClip& AnimationClip::AddRotationKey(const std::string& bone, float time, const Quaternion& value) {
    Track& track = TrackOf(bone);
    InsertSorted(track.rotations, RotationKey{time, glm::normalize(value)});
    ComputeArcs(track);
    length_ = std::max(length_, time);
    return *this;
}

AnimationClip& AnimationClip::AddPositionKey(const std::string& bone, float time, const Vector3& value) {
    InsertSorted(TrackOf(bone).positions, PositionKey{time, value});
    length_ = std::max(length_, time);
    return *this;
}

Quaternion AnimationClip::SampleRotation(std::size_t index, float time) const {
    const auto& keys = tracks_[index].rotations;
    if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The early returns leave only times strictly between two keys, so arcs[i - 1] exists.
    std::size_t i = UpperKey(keys, time);
    const RotationArc& arc = tracks_[index].arcs[i - 1];
    float f = Fraction(keys[i - 1], keys[i], time);
    if (arc.invSin == 0.f) return glm::normalize(keys[i - 1].value * (1.f - f) + arc.to * f);
    return keys[i - 1].value * (std::sin((1.f - f) * arc.angle) * arc.invSin) +
           arc.to * (std::sin(f * arc.angle) * arc.invSin);
}

Vector3 AnimationClip::SamplePosition(std::size_t index, float time) const {
    const auto& keys = tracks_[index].positions;
    if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    std::size_t i = UpperKey(keys, time);
    return glm::mix(keys[i - 1].value, keys[i].value, Fraction(keys[i - 1], keys[i], time));
}

}  // namespace engine
