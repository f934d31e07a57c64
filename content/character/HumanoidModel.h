#pragma once
#include <span>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace engine {
class GameObject;
}

namespace content {

/// The colours of a humanoid's body parts, so the hero and later the townspeople share one
/// body.
struct HumanoidLook {
    engine::Color skin{0.93f, 0.74f, 0.6f, 1.f};
    engine::Color hair{0.2f, 0.13f, 0.08f, 1.f};
    engine::Color shirt{0.45f, 0.5f, 0.55f, 1.f};
    engine::Color trousers{0.2f, 0.27f, 0.45f, 1.f};
    engine::Color shoes{0.12f, 0.12f, 0.12f, 1.f};
};

/// One bone of the humanoid skeleton: its name, its parent's index in HumanoidBones() (-1 for
/// the root "metarig") and its rest position under the parent, metres. In the rest pose the
/// body stands upright facing +z with the arms hanging, so limbs point down their bone's -y
/// and a negative turn about x swings a limb forward.
struct HumanoidBone {
    const char* name;
    int parent;
    engine::Vector3 localPosition;
};

/// The skeleton of a 1.8 m man, parents before children: "metarig" → "hips" → "spine" →
/// "chest" → "neck" → "head", "chest" → "shoulder.L/R" → "upper_arm.L/R" → "forearm.L/R" →
/// "hand.L/R", "hips" → "thigh.L/R" → "shin.L/R" → "foot.L/R". ".L" is the body's left (-x).
std::span<const HumanoidBone> HumanoidBones();

/// Slash path of a bone from "metarig" ("metarig/hips/spine"), as the animation tracks and the
/// pose copy address it.
const char* HumanoidBonePath(int boneIndex);

/// Builds the skeleton under `parent` (its root "metarig" at the parent's origin) with the body
/// drawn as rigid boxes, capsules and spheres on the bones (child objects named bone + "_Mesh",
/// so they never shadow a bone name), a face that shows which way the body looks, and the
/// weapon points "WeaponsPlaceholder" and "HookPlaceholder" on "hand.R" and
/// "LeftWeaponsPlaceholder" on "hand.L". Every object takes the parent's layer. Returns
/// "metarig".
engine::GameObject& BuildHumanoidModel(engine::GameObject& parent, const HumanoidLook& look = {});

}  // namespace content
