/*
 * Turns a humanoid model into a jointed ragdoll, driven by a table with one row per simulated
 * bone. BuildRagdoll goes through the rows in order, finds each bone by name under the model,
 * gives it a collider and a body, and then ties it to the body of the bone its row names. That
 * body must already exist, so the table has to list a bone before those that hang from it. The
 * template functions wrap such setup in callbacks for the world to build from.
 */
#include "content/Ragdoll.h"

#include <string_view>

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

// Gives null when no name matches. BuildRagdoll dereferences the result without a test, so each
// bone name in the table must exist in the model.
GameObject* FindBone(GameObject& root, std::string_view name) {
    GameObject* found = nullptr;
    root.VisitSubtree(true, [&](const GameObject& go) {
        // The visitor hands out const references; the cast gives back the write access that the
        // caller already has through the non-const root.
        if (go.name() == name) found = const_cast<GameObject*>(&go);
        return found == nullptr;
    });
    return found;
}

/// The collider of each simulated bone, in the bone's axes; the chest's also covers the spine,
/// the forearms' the hands and the shins' the feet.
void AddCollider(GameObject& bone) {
    // The name picks the shape, and prefixes let the left and right limbs share a branch. The last
    // branch takes whatever is left, which for the present table means the shins; a new kind of
    // bone needs its own branch above it.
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
        // The box reaches from y = -0.18 to 0.26, so it starts just above the joint anchor at
        // -0.22 that AddJoint sets for the chest.
        box.SetCenter({0.f, 0.04f, 0.f});
        box.SetSize({0.38f, 0.44f, 0.22f});
    } else if (name == "head") {
        auto& sphere = bone.AddComponent<engine::SphereCollider>();
        sphere.SetCenter({0.f, 0.11f, 0.f});
        sphere.SetRadius(0.12f);
    } else if (name.starts_with("upper_arm")) {
        // The limb capsules are centred at a negative y because these bones point down from their
        // origin.
        capsule({0.f, -0.14f, 0.f}, 0.05f, 0.34f);
    } else if (name.starts_with("forearm")) {
        capsule({0.f, -0.17f, 0.f}, 0.045f, 0.4f);
    } else if (name.starts_with("thigh")) {
        capsule({0.f, -0.21f, 0.f}, 0.075f, 0.46f);
    } else {
        capsule({0.f, -0.25f, 0.f}, 0.06f, 0.52f);
    }
}

// The two limits change meaning with the joint: for a cone they are swing and twist, for a hinge
// the lower and upper angle. A part with Joint::None must not get here, since whatever isn't a
// cone becomes a hinge.
void AddJoint(GameObject& bone, const RagdollPart& part, engine::Rigidbody& connected) {
    if (part.joint == Joint::Cone) {
        auto& cone = bone.AddComponent<engine::ConeTwistJoint>();
        // The limbs twist about their length, which points down; the chest and head up.
        const bool upright = std::string_view(part.bone) == "chest" || std::string_view(part.bone) == "head";
        // The chest turns about the spine's root, the head about the neck's.
        Vector3 anchor{0.f};
        if (std::string_view(part.bone) == "chest") anchor = {0.f, -0.22f, 0.f};
        if (std::string_view(part.bone) == "head") anchor = {0.f, -0.07f, 0.f};
        cone.SetAnchor(anchor);
        cone.SetAxis(upright ? engine::Vec3::Up : engine::Vec3::Down);
        // Equal swing spans make the cone round, so a limb swings equally far in each direction.
        cone.SetSwingSpan1(part.limitA);
        cone.SetSwingSpan2(part.limitA);
        cone.SetTwistSpan(part.limitB);
        cone.SetConnectedBody(&connected);
    } else {
        auto& hinge = bone.AddComponent<engine::HingeJoint>();
        hinge.SetAxis(engine::Vec3::Right);
        hinge.SetUseLimits(true);
        // Elbows get -140 to -5 and knees 5 to 140 about the same axis, so they bend opposite
        // ways, and both ranges stop 5 degrees short of zero.
        hinge.SetLimits({part.limitA, part.limitB});
        hinge.SetConnectedBody(&connected);
    }
}

}  // namespace

// The span views the constant table, so it stays valid for the whole run and nothing has to be
// freed.
std::span<const RagdollPart> RagdollParts() {
    return kParts;
}

void BuildRagdoll(GameObject& root, const HumanoidLook& look) {
    GameObject& metarig = BuildHumanoidModel(root, look);
    for (const RagdollPart& part : kParts) {
        GameObject* bone = FindBone(metarig, part.bone);
        AddCollider(*bone);
        auto& body = bone->AddComponent<engine::Rigidbody>();
        body.SetMass(part.mass);
        body.SetDrag(0.1f);
        body.SetAngularDrag(2.5f);
        bone->AddComponent<Game::Enemy::RagdollMark>();
        // The hips have no joint and are the free root of the chain. For the chest, the lookup
        // finds the body that the hips got in an earlier pass; with the rows swapped there would
        // be none to dereference.
        if (part.joint != Joint::None)
            AddJoint(*bone, part, *FindBone(metarig, part.connectedTo)->GetComponent<engine::Rigidbody>());
    }
}

GameObject& CreateHeroRagdollTemplate(engine::World& world, const HumanoidLook& look) {
    // The look is captured by value, so the callback doesn't rely on the caller's object still
    // being there.
    return world.CreateTemplate("HeroRagdoll", [look](GameObject& root) {
        root.SetLayer(engine::LayerMask::NameToLayer("Character"));
        BuildRagdoll(root, look);
    });
}

}  // namespace content

namespace content {

engine::ControllerPtr RagdollGetUpController() {
    return nullptr;
}

GameObject& CreateWakeUperTemplate(engine::World& world, const std::string& name) {
    return world.CreateTemplate(name,
                                [](GameObject& root) { root.AddComponent<Game::Enemy::RagdollWakeUper>(); });
}

}  // namespace content
