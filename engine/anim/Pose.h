#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

/// The bones a player drives, by name or path, and which of their channels any clip animates.
class BoneTable {
  public:
    /// The bone's index, added when new.
    int IndexOf(const std::string& path);
    /// For each track of `clip`, the bone it drives (added when new); marks the animated channels.
    std::vector<int> MapClip(const AnimationClip& clip);
    std::size_t size() const { return paths_.size(); }
    const std::string& path(int bone) const { return paths_[std::size_t(bone)]; }
    bool rotates(int bone) const { return rotates_[std::size_t(bone)] != 0; }
    bool moves(int bone) const { return moves_[std::size_t(bone)] != 0; }

  private:
    std::vector<std::string> paths_;
    std::vector<char> rotates_;
    std::vector<char> moves_;
};

/// The bone objects found under a player's object and the local pose they had when found. A bone
/// is held by Ref, so one destroyed under the player is skipped.
class BoundBones {
  public:
    /// Finds every bone of `table` under `root` (a path with '/' from the root's children, a bare
    /// name anywhere below) and records its pose. Returns the number of bones not found.
    int Bind(Transform& root, const BoneTable& table);
    std::size_t size() const { return bones_.size(); }
    Transform* bone(std::size_t i) const { return bones_[i].Get(); }
    const Vector3& defaultPosition(std::size_t i) const { return defaultPositions_[i]; }
    const Quaternion& defaultRotation(std::size_t i) const { return defaultRotations_[i]; }

  private:
    std::vector<Ref<Transform>> bones_;
    std::vector<Vector3> defaultPositions_;
    std::vector<Quaternion> defaultRotations_;
};

/// Bone `path` under `root`, or null: a path with '/' is followed from the root's children, a
/// bare name is searched depth first below the root.
Transform* FindBone(Transform& root, const std::string& path);

/// Weighted sum of clip samples per bone (rotations summed on one hemisphere, then normalised).
class PoseMixer {
  public:
    /// Clears the sums for `boneCount` bones.
    void Reset(std::size_t boneCount);
    /// Adds `clip` at `time` seconds with `weight`; `trackBone` maps its tracks to bones.
    void AddClip(const AnimationClip& clip, const std::vector<int>& trackBone, float time, float weight,
                 const BoundBones& bound);
    /// Fills what the samples left short of weight 1 with the bones' bound pose.
    void FillWithDefault(const BoundBones& bound);
    /// Summed weight of the bone's rotation and position samples.
    float rotationWeight(std::size_t bone) const { return rotationWeights_[bone]; }
    float positionWeight(std::size_t bone) const { return positionWeights_[bone]; }
    /// The blended rotation and position; only where the weight is above zero.
    Quaternion Rotation(std::size_t bone) const;
    Vector3 Position(std::size_t bone) const { return positions_[bone] / positionWeights_[bone]; }

  private:
    std::vector<Quaternion> rotations_;
    std::vector<Vector3> positions_;
    std::vector<float> rotationWeights_;
    std::vector<float> positionWeights_;
};

}  // namespace engine
