/*
 * Turns the humanoid model into a ragdoll and supplies what it needs to stand up again.
 * BuildRagdoll puts colliders, bodies and joints on the bones listed in kParts; the remaining
 * bones have no body and ride on the bone above them. The get-up clips are generated from short
 * key tables and played by one shared animator controller. CreateWakeUperTemplate hands that
 * controller, the clip lengths and a sensor template to the wake-up components. Bone names and
 * paths come from the humanoid model, so renaming a bone there affects the part table, the
 * colliders and the clips.
 */
#include "content/character/Ragdoll.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "character/CharacterWaterSensor.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "npc/RagdollMark.h"
#include "npc/RagdollStatus.h"
#include "npc/RagdollWakeUper.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;
using Joint = RagdollPart::Joint;

// Masses add up to about the body's 75 kg less the hands, feet and neck, which ride along.
constexpr RagdollPart kParts[] = {
    {"hips", 14.f, Joint::None, nullptr, 0.f, 0.f},
    {"chest", 18.f, Joint::Cone, "hips", 30.f, 20.f},
    {"head", 5.f, Joint::Cone, "chest", 40.f, 45.f},
    {"upper_arm.L", 2.5f, Joint::Cone, "chest", 80.f, 30.f},
    {"upper_arm.R", 2.5f, Joint::Cone, "chest", 80.f, 30.f},
    {"forearm.L", 1.8f, Joint::Hinge, "upper_arm.L", -140.f, -5.f},
    {"forearm.R", 1.8f, Joint::Hinge, "upper_arm.R", -140.f, -5.f},
    {"thigh.L", 9.f, Joint::Cone, "hips", 60.f, 15.f},
    {"thigh.R", 9.f, Joint::Cone, "hips", 60.f, 15.f},
    {"shin.L", 4.5f, Joint::Hinge, "thigh.L", 5.f, 140.f},
    {"shin.R", 4.5f, Joint::Hinge, "thigh.R", 5.f, 140.f},
};

// Returns the first object in the subtree with exactly this name, or null. The visitor returns
// false once a match is found, to end the walk. The const_cast only restores the access the caller
// already had through the non-const root.
GameObject* FindBone(GameObject& root, std::string_view name) {
    GameObject* found = nullptr;
    root.VisitSubtree(true, [&](const GameObject& go) {
        if (go.name() == name) found = const_cast<GameObject*>(&go);
        return found == nullptr;
    });
    return found;
}

/// The collider of each simulated bone, in the bone's axes; the chest's also covers the spine,
/// the forearms' the hands and the shins' the feet.
void AddCollider(GameObject& bone) {
    // The name picks the shape, by prefix where a left and a right bone share one. The last branch
    // is meant for the shins, the only parts left over, so a new entry in kParts needs its own
    // branch or it gets a shin's capsule.
    const std::string_view name = bone.name();
    auto capsule = [&](Vector3 center, float radius, float height) {
        auto& c = bone.AddComponent<engine::CapsuleCollider>();
        c.SetCenter(center);
        c.SetRadius(radius);
        c.SetHeight(height);
    };
    if (name == "hips") {
        auto& box = bone.AddComponent<engine::BoxCollider>();
        box.SetCenter({0.f, 0.f, 0.f});
        box.SetSize({0.34f, 0.22f, 0.2f});
    } else if (name == "chest") {
        auto& box = bone.AddComponent<engine::BoxCollider>();
        box.SetCenter({0.f, 0.04f, 0.f});
        // Centred at 0.04 and 0.44 high, the box runs from 0.18 below the chest bone to 0.26 above
        // it. The chest bone rests 0.32 above the hips, so the box starts at 0.14 there, just
        // clear of the hips' box, which ends at 0.11.
        box.SetSize({0.38f, 0.44f, 0.22f});
    } else if (name == "head") {
        auto& sphere = bone.AddComponent<engine::SphereCollider>();
        sphere.SetCenter({0.f, 0.11f, 0.f});
        sphere.SetRadius(0.12f);
    } else if (name.starts_with("upper_arm")) {
        capsule({0.f, -0.14f, 0.f}, 0.05f, 0.34f);
    } else if (name.starts_with("forearm")) {
        // Taken as a total height, 0.4 around -0.17 reaches 0.37 below the elbow; the hand's box
        // ends at 0.36.
        capsule({0.f, -0.17f, 0.f}, 0.045f, 0.4f);
    } else if (name.starts_with("thigh")) {
        capsule({0.f, -0.21f, 0.f}, 0.075f, 0.46f);
    } else {
        // Reaches 0.51 below the knee, a little past the sole, which lies 0.48 below it.
        capsule({0.f, -0.25f, 0.f}, 0.06f, 0.52f);
    }
}

// Reads the part's two limits by joint kind: for a cone limitA is the swing and limitB the twist,
// for a hinge they are the lowest and highest angle. Whatever is not a cone becomes a hinge, so
// the caller must leave out parts with Joint::None.
void AddJoint(GameObject& bone, const RagdollPart& part, engine::Rigidbody& connected) {
    if (part.joint == Joint::Cone) {
        auto& cone = bone.AddComponent<engine::ConeTwistJoint>();
        // The limbs twist about their length, which points down; the chest and head up.
        const bool upright = std::string_view(part.bone) == "chest" || std::string_view(part.bone) == "head";
        // The chest turns about the spine's root, the head about the neck's.
        Vector3 anchor{0.f};
        // The offsets undo the rest positions of the chest (0.22 above the spine) and the head
        // (0.07 above the neck) in HumanoidBones(), and must change with them. The spine and neck
        // have no body of their own to turn on.
        if (std::string_view(part.bone) == "chest") anchor = {0.f, -0.22f, 0.f};
        if (std::string_view(part.bone) == "head") anchor = {0.f, -0.07f, 0.f};
        cone.SetAnchor(anchor);
        cone.SetAxis(upright ? engine::Vec3::Up : engine::Vec3::Down);
        // Equal spans make the cone round: a thigh may swing 60 degrees whichever way it goes.
        cone.SetSwingSpan1(part.limitA);
        cone.SetSwingSpan2(part.limitA);
        cone.SetTwistSpan(part.limitB);
        cone.SetConnectedBody(&connected);
    } else {
        auto& hinge = bone.AddComponent<engine::HingeJoint>();
        hinge.SetAxis(engine::Vec3::Right);
        hinge.SetUseLimits(true);
        // The sign sets the way a limb folds. A forearm from -140 to -5 bends only forward and a
        // shin from 5 to 140 only backward, and both stop 5 degrees short of straight.
        hinge.SetLimits({part.limitA, part.limitB});
        hinge.SetConnectedBody(&connected);
    }
}

}  // namespace

std::span<const RagdollPart> RagdollParts() {
    return kParts;
}

void BuildRagdoll(GameObject& root, const HumanoidLook& look) {
    GameObject& metarig = BuildHumanoidModel(root, look);
    // The order of kParts matters: a part comes after the one it connects to, so the other body
    // already exists when the joint asks for it. The forearms, for example, follow the upper arms.
    // The bone lookups are not checked, so each name must exist in the humanoid skeleton.
    for (const RagdollPart& part : kParts) {
        GameObject* bone = FindBone(metarig, part.bone);
        AddCollider(*bone);
        auto& body = bone->AddComponent<engine::Rigidbody>();
        // The masses in the table sum to 72.6 kg.
        body.SetMass(part.mass);
        body.SetDrag(0.1f);
        body.SetAngularDrag(2.5f);
        bone->AddComponent<Game::Enemy::RagdollMark>();
        if (part.joint != Joint::None)
            AddJoint(*bone, part, *FindBone(metarig, part.connectedTo)->GetComponent<engine::Rigidbody>());
    }
    // Off while the ragdoll lies; its wake-up controller gives it the get-up clips.
    root.AddComponent<engine::Animator>().SetEnabled(false);
}

GameObject& CreateHeroRagdollTemplate(engine::World& world, const HumanoidLook& look) {
    // The look is captured by value, so the recipe does not depend on the caller's object still
    // being there when it runs.
    return world.CreateTemplate("HeroRagdoll", [look](GameObject& root) {
        // The layer must be set before the build, because the model copies its parent's layer to
        // the objects it creates.
        root.SetLayer(engine::LayerMask::NameToLayer("Character"));
        BuildRagdoll(root, look);
    });
}

}  // namespace content

namespace content {
namespace {

/// Local angles (degrees) of some bones at one key of a get-up clip; the others rest.
struct GetUpKey {
    // A fraction of the clip's length, from 0 to 1.
    float time;
    std::vector<std::pair<const char*, Vector3>> angles;
    /// The hips' position under "metarig".
    Vector3 hips;
};

// Turns a bone's short name into the slash path that clip tracks use. A name that is not in the
// skeleton comes back unchanged.
std::string BonePath(std::string_view bone) {
    const auto bones = HumanoidBones();
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return HumanoidBonePath(int(i));
    return std::string(bone);
}

/// A clip of `length` seconds through `keys` (times 0..1): every bone any key turns gets a key
/// at every key time.
engine::ClipPtr GetUpClip(const std::string& name, float length, const std::vector<GetUpKey>& keys) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length);
    std::vector<std::string_view> bones;
    // Collects each turned bone once, in order of first appearance, whichever keys mention it.
    for (const GetUpKey& k : keys)
        for (const auto& [bone, degrees] : k.angles)
            if (std::find(bones.begin(), bones.end(), bone) == bones.end()) bones.push_back(bone);
    for (std::string_view bone : bones) {
        const std::string path = BonePath(bone);
        for (const GetUpKey& k : keys) {
            // A bone that a key leaves out gets zero there, its rest angle, and does not keep the
            // angle of the key before. In the clip from the back, "shin.L" is first named at 0.6
            // and so runs 0, 0, 130, 80, 0 degrees over the five keys.
            Vector3 degrees{0.f};
            for (const auto& [b, d] : k.angles)
                if (b == bone) degrees = d;
            // In a 2 second clip a key at 0.3 would land at 0.6 seconds.
            clip->AddEulerKey(path, k.time * length, degrees);
        }
    }
    const std::string hips = BonePath("hips");
    // Only the hips get position keys: they carry the whole body up from near the ground, while
    // the other bones keep their offsets.
    for (const GetUpKey& k : keys) clip->AddPositionKey(hips, k.time * length, k.hips);
    return clip;
}

// Equals the hips' rest position in HumanoidBones(), so that a clip ends in the rest pose; keep
// the two the same.
constexpr Vector3 kStandingHips{0.f, 0.92f, 0.f};

// Upright bones lean forward with x > 0; limbs swing forward with x < 0, knees bend with x > 0.
engine::ClipPtr FromBackClip() {
    // The body lies face up, sits, crouches, half rises and stands. Angles add up down the chain:
    // at 0.8 the hips' 25 and the thigh's -80 put the thigh 55 degrees forward, and the knee's 80
    // turns the shin to 25 degrees back. The last key names no bones, which brings the turned ones
    // to rest.
    return GetUpClip("GetUpFromBack", RagdollGetUp::FromBack,
                     {{0.f,
                       {{"hips", {-88.f, 0.f, 0.f}},
                        {"upper_arm.L", {0.f, 0.f, -40.f}},
                        {"upper_arm.R", {0.f, 0.f, 40.f}}},
                       {0.f, 0.13f, 0.f}},
                      {0.3f,
                       {{"hips", {-25.f, 0.f, 0.f}},
                        {"spine", {15.f, 0.f, 0.f}},
                        {"thigh.L", {-65.f, 0.f, 0.f}},
                        {"thigh.R", {-65.f, 0.f, 0.f}},
                        {"upper_arm.L", {20.f, 0.f, -20.f}},
                        {"upper_arm.R", {20.f, 0.f, 20.f}}},
                       {0.f, 0.14f, 0.f}},
                      {0.6f,
                       {{"hips", {20.f, 0.f, 0.f}},
                        {"spine", {25.f, 0.f, 0.f}},
                        {"thigh.L", {-120.f, 0.f, 0.f}},
                        {"thigh.R", {-110.f, 0.f, 0.f}},
                        {"shin.L", {130.f, 0.f, 0.f}},
                        {"shin.R", {120.f, 0.f, 0.f}},
                        {"upper_arm.R", {-30.f, 0.f, 10.f}}},
                       {0.f, 0.4f, 0.f}},
                      {0.8f,
                       {{"hips", {25.f, 0.f, 0.f}},
                        {"spine", {10.f, 0.f, 0.f}},
                        {"thigh.L", {-80.f, 0.f, 0.f}},
                        {"thigh.R", {-80.f, 0.f, 0.f}},
                        {"shin.L", {80.f, 0.f, 0.f}},
                        {"shin.R", {80.f, 0.f, 0.f}}},
                       {0.f, 0.65f, 0.f}},
                      {1.f, {}, kStandingHips}});
}

engine::ClipPtr FromChestClip() {
    // The body lies face down, lifts its hips, kneels and stands. At 0.65 it is on its left knee:
    // that thigh is at 35 - 40 = -5 degrees, almost upright, and its shin at 85, almost flat,
    // while the right thigh is 60 degrees forward with the foot planted.
    return GetUpClip("GetUpFromChest", RagdollGetUp::FromChest,
                     {{0.f,
                       {{"hips", {88.f, 0.f, 0.f}},
                        {"upper_arm.L", {-80.f, 0.f, -10.f}},
                        {"upper_arm.R", {-80.f, 0.f, 10.f}}},
                       {0.f, 0.13f, 0.f}},
                      {0.35f,
                       {{"hips", {70.f, 0.f, 0.f}},
                        {"upper_arm.L", {-70.f, 0.f, 0.f}},
                        {"upper_arm.R", {-70.f, 0.f, 0.f}},
                        {"thigh.L", {-30.f, 0.f, 0.f}},
                        {"thigh.R", {-30.f, 0.f, 0.f}},
                        {"shin.L", {60.f, 0.f, 0.f}},
                        {"shin.R", {60.f, 0.f, 0.f}}},
                       {0.f, 0.3f, 0.f}},
                      {0.65f,
                       {{"hips", {35.f, 0.f, 0.f}},
                        {"thigh.L", {-40.f, 0.f, 0.f}},
                        {"thigh.R", {-95.f, 0.f, 0.f}},
                        {"shin.L", {90.f, 0.f, 0.f}},
                        {"shin.R", {95.f, 0.f, 0.f}}},
                       {0.f, 0.5f, 0.f}},
                      {1.f, {}, kStandingHips}});
}

}  // namespace

// Built on the first call and shared by later callers, so a change made to the returned controller
// would reach the other ragdolls using it.
engine::ControllerPtr RagdollGetUpController() {
    static const engine::ControllerPtr controller = [] {
        using Mode = engine::AnimatorConditionMode;
        auto ctrl = std::make_shared<engine::AnimatorController>("RagdollGetUp");
        ctrl->AddParameter("GetUpFromBack", engine::AnimatorParameterType::Bool);
        ctrl->AddParameter("GetUpFromChest", engine::AnimatorParameterType::Bool);
        engine::AnimatorLayer& base = ctrl->AddLayer("Base Layer");
        // Lying poses nothing: the ragdoll's bones stay where the fall left them.
        engine::AnimatorState& lying = base.AddState("Lying");
        // Zero duration cuts straight to the clip's first key, as the lying state has no clip to
        // blend from.
        lying.AddTransition("GetUpFromBack").When(Mode::If, "GetUpFromBack").Duration(0.f);
        lying.AddTransition("GetUpFromChest").When(Mode::If, "GetUpFromChest").Duration(0.f);
        // Each clip plays once to its standing end; the bools are cleared while it plays.
        base.AddState("GetUpFromBack", FromBackClip()).loop = false;
        // No transition leads out of either get-up state, so the animator stays in it after the
        // clip ends.
        base.AddState("GetUpFromChest", FromChestClip()).loop = false;
        // Comes last, when the states and transitions are complete.
        ctrl->Compile();
        return ctrl;
    }();
    return controller;
}

namespace {

/// The hit sensor put on every sourced bone of a lying ragdoll.
GameObject& BoneSensorTemplate(engine::World& world, const std::string& name) {
    // The collider is a trigger, so it detects overlaps without pushing the bodies it touches.
    return world.CreateTemplate(name, [](GameObject& root) {
        root.SetLayer(engine::LayerMask::NameToLayer("Character"));
        auto& sphere = root.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(0.1f);
        sphere.SetTrigger(true);
    });
}

}  // namespace

// Registers two templates, the wake-up object and its bone sensor; the name "WakeUp" would also
// take "WakeUpBoneSensor", so neither may be in use already.
GameObject& CreateWakeUperTemplate(engine::World& world, const std::string& name) {
    GameObject& boneSensor = BoneSensorTemplate(world, name + "BoneSensor");
    engine::Ref<GameObject> sensorRef = boneSensor;
    return world.CreateTemplate(name, [sensorRef](GameObject& root) {
        auto& wakeUper = root.AddComponent<Game::Enemy::RagdollWakeUper>();
        wakeUper.WakeUpAnimController = RagdollGetUpController();
        // The same constants set the lengths of the clips, which keeps the component's timing
        // equal to what the animator plays.
        wakeUper.WakeUpFromBackAnimationLength = RagdollGetUp::FromBack;
        wakeUper.WakeUpFromChestAnimLength = RagdollGetUp::FromChest;
        // The body stands up on the ground and on static things, never on bodies or sensors.
        wakeUper.RayLayerMask =
            engine::LayerMask::GetMask({"Default", "Terrain", "SimpleStaticObject", "ComplexStaticObject"});
        auto& sensorCollider = root.AddComponent<engine::SphereCollider>();
        sensorCollider.SetRadius(0.15f);
        sensorCollider.SetTrigger(true);
        auto& water = root.AddComponent<Game::Character::CharacterWaterSensor>();
        // The components are linked in the order they are made: the water sensor needs the
        // collider above, and the status below needs the water sensor.
        water.sensorCollider = sensorCollider;
        auto& status = root.AddComponent<Game::Enemy::RagdollStatus>();
        status.BoneSource = sensorRef;
        status.WaterSensor = water;
    });
}

}  // namespace content
