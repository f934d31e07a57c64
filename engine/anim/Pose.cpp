/*
 * Blends animation clips into one pose per bone. A bone table gives every bone path an index and
 * maps clip tracks to those indices, binding finds the matching transforms and records their local
 * pose, and the mixer sums weighted samples per index. A blend goes through Reset, AddClip for
 * each clip, then FillWithDefault, before the results are read. The table, the bound bones and the
 * mixer share the same indices, so their sizes must agree.
 */
#include "engine/anim/Pose.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// The three vectors grow together, and indices never change once given, so maps made earlier stay
// valid as bones are added.
int BoneTable::IndexOf(const std::string& path) {
    for (std::size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i] == path) return int(i);
    paths_.push_back(path);
    rotates_.push_back(0);
    moves_.push_back(0);
    return int(paths_.size() - 1);
}

std::vector<int> BoneTable::MapClip(const AnimationClip& clip) {
    std::vector<int> map;
    map.reserve(clip.tracks().size());
    for (const auto& track : clip.tracks()) {
        int bone = IndexOf(track.bone);
        if (!track.rotations.empty()) rotates_[std::size_t(bone)] = 1;
        if (!track.positions.empty()) moves_[std::size_t(bone)] = 1;
        map.push_back(bone);
    }
    return map;
}

namespace {

// Tries all direct children before descending, so a direct child wins over a bone of the same name
// inside an earlier sibling.
Transform* FindByName(const Transform& parent, const std::string& name) {
    for (Transform* child : parent.children())
        if (child->gameObject().name() == name) return child;
    for (Transform* child : parent.children())
        if (Transform* found = FindByName(*child, name)) return found;
    return nullptr;
}

}  // namespace

Transform* FindBone(Transform& root, const std::string& path) {
    if (path.find('/') != std::string::npos) return root.Find(path);
    return FindByName(root, path);
}

int BoundBones::Bind(Transform& root, const BoneTable& table) {
    // Starts afresh on every call; a bone that is not found keeps an empty Ref, a zero position
    // and the identity rotation, so indices still match the table.
    bones_.assign(table.size(), Ref<Transform>());
    defaultPositions_.assign(table.size(), Vec3::Zero);
    defaultRotations_.assign(table.size(), Identity());
    int missing = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        Transform* bone = FindBone(root, table.path(int(i)));
        if (!bone) {
            ++missing;
            continue;
        }
        bones_[i] = Ref<Transform>(bone);
        defaultPositions_[i] = bone->localPosition();
        defaultRotations_[i] = bone->localRotation();
    }
    return missing;
}

void PoseMixer::Reset(std::size_t boneCount) {
    // The sums start from the zero quaternion, not the identity, which would add an unweighted
    // rotation to the blend.
    rotations_.assign(boneCount, Quaternion(0.f, 0.f, 0.f, 0.f));
    positions_.assign(boneCount, Vec3::Zero);
    rotationWeights_.assign(boneCount, 0.f);
    positionWeights_.assign(boneCount, 0.f);
}

// Expects trackBone to come from MapClip for this same clip, with the mixer and bound covering
// every index in it. Rotation and position weights are kept apart, since a track may animate only
// one of them.
void PoseMixer::AddClip(const AnimationClip& clip, const std::vector<int>& trackBone, float time,
                        float weight, const BoundBones& bound) {
    if (weight <= 0.f) return;
    const auto& tracks = clip.tracks();
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        auto bone = std::size_t(trackBone[t]);
        if (!tracks[t].rotations.empty()) {
            Quaternion q = clip.SampleRotation(t, time);
            // Sums on the bound pose's hemisphere, so q and -q blend as the same rotation.
            if (glm::dot(q, bound.defaultRotation(bone)) < 0.f) q = -q;
            rotations_[bone] += q * weight;
            rotationWeights_[bone] += weight;
        }
        if (!tracks[t].positions.empty()) {
            positions_[bone] += clip.SamplePosition(t, time) * weight;
            positionWeights_[bone] += weight;
        }
    }
}

void PoseMixer::FillWithDefault(const BoundBones& bound) {
    for (std::size_t b = 0; b < rotations_.size(); ++b) {
        // Weights of 0.25 and 0.5 leave 0.25 for the bound pose. A sum above 1 is left alone, as
        // Position divides by it and Rotation normalises.
        float missing = 1.f - rotationWeights_[b];
        if (missing > 1e-4f) {
            rotations_[b] += bound.defaultRotation(b) * missing;
            rotationWeights_[b] = 1.f;
        }
        missing = 1.f - positionWeights_[b];
        if (missing > 1e-4f) {
            positions_[b] += bound.defaultPosition(b) * missing;
            positionWeights_[b] = 1.f;
        }
    }
}

Quaternion PoseMixer::Rotation(std::size_t bone) const {
    const Quaternion& q = rotations_[bone];
    float len2 = glm::dot(q, q);
    // Opposing samples can cancel to almost nothing, which has no direction to normalise, so the
    // identity is returned.
    return len2 > 1e-12f ? q * (1.f / std::sqrt(len2)) : Identity();
}

}  // namespace engine
