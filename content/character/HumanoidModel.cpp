/*
 * Describes a humanoid body in three tables, the bones, the drawn pieces and the weapon points,
 * and builds objects from them. BuildHumanoidModel creates the bones first, then hangs the pieces
 * and points on them, finding each bone by its name. Bones refer to their parents by row number
 * and pieces to their material by the value of Part, so the order of the bone table, the enum and
 * the material array is part of the data. HumanoidBonePath derives the slash paths from the same
 * bone table, which keeps them in step with the built objects.
 */
#include "content/character/HumanoidModel.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace content {
namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// A parent must stand in an earlier row, because the model and the paths are built in one pass
// that reads the parent's finished entry. Inserting a row shifts the numbers after it, so the
// parent indices that point past it must change too. The heights add up down the chain: hips 0.92,
// thigh 0.90, shin 0.48, foot 0.06, and the foot's 0.06 thick box then ends at the ground.
constexpr HumanoidBone kBones[] = {
    {"metarig", -1, {0.f, 0.f, 0.f}},        {"hips", 0, {0.f, 0.92f, 0.f}},
    {"spine", 1, {0.f, 0.1f, 0.f}},          {"chest", 2, {0.f, 0.22f, 0.f}},
    {"neck", 3, {0.f, 0.27f, 0.f}},          {"head", 4, {0.f, 0.07f, 0.f}},
    {"shoulder.L", 3, {-0.07f, 0.22f, 0.f}}, {"upper_arm.L", 6, {-0.14f, 0.f, 0.f}},
    {"forearm.L", 7, {0.f, -0.28f, 0.f}},    {"hand.L", 8, {0.f, -0.26f, 0.f}},
    {"shoulder.R", 3, {0.07f, 0.22f, 0.f}},  {"upper_arm.R", 10, {0.14f, 0.f, 0.f}},
    {"forearm.R", 11, {0.f, -0.28f, 0.f}},   {"hand.R", 12, {0.f, -0.26f, 0.f}},
    {"thigh.L", 1, {-0.1f, -0.02f, 0.f}},    {"shin.L", 14, {0.f, -0.42f, 0.f}},
    {"foot.L", 15, {0.f, -0.42f, 0.f}},      {"thigh.R", 1, {0.1f, -0.02f, 0.f}},
    {"shin.R", 17, {0.f, -0.42f, 0.f}},      {"foot.R", 18, {0.f, -0.42f, 0.f}},
};
constexpr int kBoneCount = int(std::size(kBones));

// The values index the material array in Materials, so both must list the parts in the same order.
enum class Part { Skin, Hair, Shirt, Trousers, Shoes, Face };

/// A drawn piece on a bone: a primitive centred at `center` in the bone's axes, stretched to
/// `scale` (the unit primitive: a 1 m cube, a 1 m sphere, a capsule 1 m wide and 2 m long).
struct Piece {
    // Must match a name in kBones exactly; the builder uses the row found for it without a check.
    const char* bone;
    const char* name;
    PrimitiveType shape;
    Vector3 center;
    // Capsules count double in y: the upper arm's 0.15 gives a length of 0.3, which centred at
    // -0.14 runs from 0.01 to -0.29 and so overlaps the elbow at -0.28.
    Vector3 scale;
    Part part;
};

// Pieces are placed for a body facing +z: the eyes and nose sit at the front of the head, the hair
// is shifted back and the feet reach forward. The nose ends at z 0.135, 2 cm beyond the head
// sphere's half depth of 0.115, so it shows in profile.
constexpr Piece kPieces[] = {
    {"hips", "hips_Mesh", PrimitiveType::Cube, {0.f, 0.02f, 0.f}, {0.34f, 0.2f, 0.2f}, Part::Trousers},
    {"spine", "spine_Mesh", PrimitiveType::Cube, {0.f, 0.11f, 0.f}, {0.31f, 0.22f, 0.18f}, Part::Shirt},
    {"chest", "chest_Mesh", PrimitiveType::Cube, {0.f, 0.14f, 0.f}, {0.4f, 0.28f, 0.22f}, Part::Shirt},
    {"neck", "neck_Mesh", PrimitiveType::Capsule, {0.f, 0.04f, 0.f}, {0.1f, 0.05f, 0.1f}, Part::Skin},
    {"head", "head_Mesh", PrimitiveType::Sphere, {0.f, 0.11f, 0.f}, {0.21f, 0.25f, 0.23f}, Part::Skin},
    {"head", "hair_Mesh", PrimitiveType::Cube, {0.f, 0.2f, -0.02f}, {0.22f, 0.08f, 0.21f}, Part::Hair},
    {"head", "eyes_Mesh", PrimitiveType::Cube, {0.f, 0.13f, 0.1f}, {0.15f, 0.035f, 0.03f}, Part::Face},
    {"head", "nose_Mesh", PrimitiveType::Cube, {0.f, 0.09f, 0.115f}, {0.035f, 0.05f, 0.04f}, Part::Skin},
    {"shoulder.L",
     "shoulder.L_Mesh",
     PrimitiveType::Sphere,
     {-0.06f, 0.f, 0.f},
     {0.13f, 0.13f, 0.13f},
     Part::Shirt},
    {"upper_arm.L",
     "upper_arm.L_Mesh",
     PrimitiveType::Capsule,
     {0.f, -0.14f, 0.f},
     {0.1f, 0.15f, 0.1f},
     Part::Shirt},
    {"forearm.L",
     "forearm.L_Mesh",
     PrimitiveType::Capsule,
     {0.f, -0.13f, 0.f},
     {0.085f, 0.14f, 0.085f},
     Part::Skin},
    {"hand.L", "hand.L_Mesh", PrimitiveType::Cube, {0.f, -0.05f, 0.f}, {0.05f, 0.1f, 0.08f}, Part::Skin},
    {"shoulder.R",
     "shoulder.R_Mesh",
     PrimitiveType::Sphere,
     {0.06f, 0.f, 0.f},
     {0.13f, 0.13f, 0.13f},
     Part::Shirt},
    {"upper_arm.R",
     "upper_arm.R_Mesh",
     PrimitiveType::Capsule,
     {0.f, -0.14f, 0.f},
     {0.1f, 0.15f, 0.1f},
     Part::Shirt},
    {"forearm.R",
     "forearm.R_Mesh",
     PrimitiveType::Capsule,
     {0.f, -0.13f, 0.f},
     {0.085f, 0.14f, 0.085f},
     Part::Skin},
    {"hand.R", "hand.R_Mesh", PrimitiveType::Cube, {0.f, -0.05f, 0.f}, {0.05f, 0.1f, 0.08f}, Part::Skin},
    {"thigh.L",
     "thigh.L_Mesh",
     PrimitiveType::Capsule,
     {0.f, -0.21f, 0.f},
     {0.15f, 0.22f, 0.15f},
     Part::Trousers},
    {"shin.L",
     "shin.L_Mesh",
     PrimitiveType::Capsule,
     {0.f, -0.21f, 0.f},
     {0.12f, 0.22f, 0.12f},
     Part::Trousers},
    {"foot.L", "foot.L_Mesh", PrimitiveType::Cube, {0.f, -0.03f, 0.05f}, {0.1f, 0.06f, 0.25f}, Part::Shoes},
    {"thigh.R",
     "thigh.R_Mesh",
     PrimitiveType::Capsule,
     {0.f, -0.21f, 0.f},
     {0.15f, 0.22f, 0.15f},
     Part::Trousers},
    {"shin.R",
     "shin.R_Mesh",
     PrimitiveType::Capsule,
     {0.f, -0.21f, 0.f},
     {0.12f, 0.22f, 0.12f},
     Part::Trousers},
    {"foot.R", "foot.R_Mesh", PrimitiveType::Cube, {0.f, -0.03f, 0.05f}, {0.1f, 0.06f, 0.25f}, Part::Shoes},
};

/// The weapon points in the hands, where held weapons and the rope's hook are parented.
struct Placeholder {
    const char* bone;
    const char* name;
    Vector3 position;
};

// The hand's box reaches 0.1 below its bone, so the weapon points lie inside the hand and the
// hook's point at its lower end.
constexpr Placeholder kPlaceholders[] = {
    {"hand.R", "WeaponsPlaceholder", {0.f, -0.08f, 0.02f}},
    {"hand.R", "HookPlaceholder", {0.f, -0.1f, 0.f}},
    {"hand.L", "LeftWeaponsPlaceholder", {0.f, -0.08f, 0.02f}},
};

// Gives the row of a bone, or -1 for an unknown name. The builder indexes with the result
// directly, so the piece and placeholder tables may hold only names from kBones.
int BoneIndex(const char* name) {
    for (int i = 0; i < kBoneCount; ++i)
        if (std::string_view(kBones[i].name) == name) return i;
    return -1;
}

// One set is made per built body, so bodies can differ in colour while the pieces of one body
// share materials. The face colour is fixed and not part of the look.
struct Materials {
    explicit Materials(const HumanoidLook& look)
        : parts{engine::Material::Create("HumanoidSkin", look.skin),
                engine::Material::Create("HumanoidHair", look.hair),
                engine::Material::Create("HumanoidShirt", look.shirt),
                engine::Material::Create("HumanoidTrousers", look.trousers),
                engine::Material::Create("HumanoidShoes", look.shoes),
                engine::Material::Create("HumanoidFace", {0.08f, 0.08f, 0.1f, 1.f})} {}
    std::array<std::shared_ptr<engine::Material>, 6> parts;
};

}  // namespace

std::span<const HumanoidBone> HumanoidBones() {
    return kBones;
}

// The paths are built on the first call and kept for the life of the program, so the returned
// pointer stays valid. Each path extends its parent's: row 3 takes "metarig/hips/spine" from row 2
// and becomes "metarig/hips/spine/chest". The index must be a row of HumanoidBones(); it is not
// checked.
const char* HumanoidBonePath(int boneIndex) {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out(kBoneCount);
        for (int i = 0; i < kBoneCount; ++i)
            out[std::size_t(i)] = kBones[i].parent < 0
                                      ? std::string(kBones[i].name)
                                      : out[std::size_t(kBones[i].parent)] + "/" + kBones[i].name;
        return out;
    }();
    return paths[std::size_t(boneIndex)].c_str();
}

GameObject& BuildHumanoidModel(GameObject& parent, const HumanoidLook& look) {
    const int layer = parent.layer();
    std::array<GameObject*, kBoneCount> bones{};
    for (int i = 0; i < kBoneCount; ++i) {
        // Only the root row has parent -1 and hangs on the caller's object.
        GameObject& up = kBones[i].parent < 0 ? parent : *bones[std::size_t(kBones[i].parent)];
        GameObject& bone = up.CreateChild(kBones[i].name);
        bone.SetLayer(layer);
        bone.transform().SetLocalPosition(kBones[i].localPosition);
        bones[std::size_t(i)] = &bone;
    }
    const Materials materials(look);
    for (const Piece& piece : kPieces) {
        GameObject& mesh = bones[std::size_t(BoneIndex(piece.bone))]->CreateChild(piece.name);
        mesh.SetLayer(layer);
        mesh.transform().SetLocalPosition(piece.center);
        // The scale goes on the piece's own object, since on the bone it would pass down and
        // distort the bones below.
        mesh.transform().SetLocalScale(piece.scale);
        mesh.AddComponent<engine::MeshRenderer>(piece.shape)
            .SetSharedMaterial(materials.parts[std::size_t(piece.part)]);
    }
    for (const Placeholder& p : kPlaceholders) {
        GameObject& point = bones[std::size_t(BoneIndex(p.bone))]->CreateChild(p.name);
        point.SetLayer(layer);
        point.transform().SetLocalPosition(p.position);
    }
    return *bones[0];
}

}  // namespace content
