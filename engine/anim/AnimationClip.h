#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

/// Keyframed local rotations and positions of bones, each track addressed by a bone name or a
/// slash path under the animated object ("metarig/hips"). Keys are kept sorted by time; sampling
/// interpolates linearly (positions) and spherically (rotations) and holds the end keys outside
/// them. Built in code by content and shared between players.
class AnimationClip {
  public:
    struct RotationKey {
        float time;
        Quaternion value;
    };
    struct PositionKey {
        float time;
        Vector3 value;
    };
    /// The arc from a rotation key to the next, worked out when keys are added so that sampling
    /// needs no inverse cosine.
    struct RotationArc {
        Quaternion to;       // the next key on this key's hemisphere
        float angle = 0.f;   // radians between the two on the 4D sphere
        float invSin = 0.f;  // 1 / sin(angle); 0 where the keys are close enough to blend linearly
    };
    struct Track {
        std::string bone;
        std::vector<RotationKey> rotations;
        std::vector<PositionKey> positions;
        std::vector<RotationArc> arcs;  // one per rotation key but the last
    };

    explicit AnimationClip(std::string name, float length = 1.f) : name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    /// Seconds; at least the last key's time. A clip of length 0 is sampled at its first keys.
    float length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds; }

    /// Adds a rotation key (seconds) of `bone`, keeping the keys in time order.
    AnimationClip& AddRotationKey(const std::string& bone, float time, const Quaternion& value);
    /// As AddRotationKey, from Euler degrees.
    AnimationClip& AddEulerKey(const std::string& bone, float time, const Vector3& degrees) {
        return AddRotationKey(bone, time, Euler(degrees));
    }
    AnimationClip& AddPositionKey(const std::string& bone, float time, const Vector3& value);

    const std::vector<Track>& tracks() const { return tracks_; }
    /// Rotation of track `index` at `time` seconds; only for a track with rotation keys.
    Quaternion SampleRotation(std::size_t index, float time) const;
    /// Position of track `index` at `time` seconds; only for a track with position keys.
    Vector3 SamplePosition(std::size_t index, float time) const;

  private:
    Track& TrackOf(const std::string& bone);

    std::string name_;
    float length_;
    std::vector<Track> tracks_;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
