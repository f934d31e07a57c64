#pragma once
#include <span>
#include <string>

#include "engine/anim/AnimatorController.h"

#include "content/character/HumanoidModel.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

/// How one bone of the ragdoll is simulated: its mass (kg) and, for every bone but the hips,
/// the joint to its simulated parent bone. Limb hinges turn about the bone's x axis; cones
/// twist about the bone's length.
struct RagdollPart {
    enum class Joint { None, Cone, Hinge };
    const char* bone;
    float mass;
    Joint joint;
    /// The bone its joint ties it to.
    const char* connectedTo;
    /// Cone: swing either way and twist, degrees. Hinge: the lowest and highest angle, degrees.
    float limitA, limitB;
};

/// The simulated bones: hips, chest, head, upper arms, forearms, thighs and shins.
std::span<const RagdollPart> RagdollParts();

/// Builds a ragdoll under `root`: the humanoid model of BuildHumanoidModel (same bones, names
/// and look), a Rigidbody and collider on each simulated bone, and cone-twist joints (hips to
/// chest, chest to head, shoulders, hips to thighs) and hinges (elbows, knees) between them.
/// Every part takes the root's layer.
void BuildRagdoll(engine::GameObject& root, const HumanoidLook& look = {});

/// Lengths of the two get-up clips, seconds.
struct RagdollGetUp {
    static constexpr float FromBack = 1.6f, FromChest = 1.3f;
};

/// The state machine a lying ragdoll's animator takes: lying still, then "GetUpFromBack" or
/// "GetUpFromChest" while their bools are set. One controller shared by every ragdoll.
engine::ControllerPtr RagdollGetUpController();

/// A dormant wake-up template named `name`: the get-up controller with its clip lengths, the
/// ragdoll status with its bone sensor template, and the water sensor.
engine::GameObject& CreateWakeUperTemplate(engine::World& world, const std::string& name);

/// A dormant template "HeroRagdoll" on the layer "Character" that builds the hero's ragdoll.
engine::GameObject& CreateHeroRagdollTemplate(engine::World& world, const HumanoidLook& look = {});

}  // namespace content
