/*
 * Builds one NPC by hand in a test world, so that its weapon and animation controllers can be
 * driven without the game's own spawning. The constructor joins the body, model, hands, animator
 * and status, while the brain and its two controllers sit on a separate object. Arm then makes a
 * weapon set template, puts it in the model's links and lets the brain take over; Release undoes
 * the takeover in reverse order. The links must hold their weapon set before the takeover, which
 * is why Arm does both in that order. Tests reach the resulting weapons by type through the weapon
 * controller's list.
 */
#pragma once
// A small NPC for the weapon and animation tests: a body with rigid body, model collider,
// animator, hands, status and links, a fighting brain with both controllers, and a pooled weapon
// set of a Glock-like pistol in the right hand and a knife in the left.
#include <memory>
#include <string>

#include "character/HitEntity.h"
#include "content/core/GameServices.h"
#include "core/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "npc/BaseNPC.h"
#include "npc/BaseStatusNPC.h"
#include "npc/NpcLinks.h"
#include "npc/SmartHumanoidAnimationController.h"
#include "npc/SmartHumanoidController.h"
#include "npc/SmartHumanoidWeaponController.h"
#include "npc/WeaponForSmartHumanoidNPC.h"
#include "support/Profile.h"
#include "support/TestWorld.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"

namespace npc_rig {

/// A body whose current brain a test can set, as the brain switching does.
class RigNPC : public Game::Enemy::BaseNPC {
  public:
    // Only the current brain and its type are recorded. Nothing is initialised here and a previous
    // brain is not let go; TakeOver and Release look after the set-up and the clean-up.
    void Use(Game::Enemy::BaseControllerNPC& brain) {
        currentNpcController = brain;
        currentControllerType = Game::Enemy::NPCControllerType::Smart;
    }
};

/// Which weapons the set carries.
struct Arsenal {
    bool pistol = true;
    bool knife = true;
    // Seven rounds fill the pistol's cartridge, whose capacity is set to 7 below, and 14 spare
    // ones are enough for two full reloads. A test can pass 0 for either to start with it empty.
    int cartridge = 7;
    int spare = 14;
};

// The order of the members matters: the world is built before the pool and the objects made in it,
// and each object before the components and children added to it. Moving a line up could use a
// reference that is not yet bound.
struct NpcRig {
    testing_support::Profile profile;
    testing_support::TestWorld world;
    PoolManager& pool = content::BuildPools(world);
    engine::GameObject& npcObject = world.CreateObject("Thug");
    engine::Rigidbody& body = npcObject.AddComponent<engine::Rigidbody>();
    engine::GameObject& model = npcObject.CreateChild("Model");
    engine::CapsuleCollider& collider = model.AddComponent<engine::CapsuleCollider>();
    Game::Enemy::SpecificNPCLinks& links = model.AddComponent<Game::Enemy::SpecificNPCLinks>();
    engine::GameObject& rightHand = model.CreateChild("hand.R");
    engine::GameObject& leftHand = model.CreateChild("hand.L");
    // These three stay null until the constructor body runs, because the animator needs the
    // controller that is passed in, and the others are added after it.
    engine::Animator* animator = nullptr;
    RigNPC* npc = nullptr;
    Game::Enemy::BaseStatusNPC* status = nullptr;
    engine::GameObject& brainObject = world.CreateObject("SmartBrain");
    Game::Enemy::SmartHumanoidController& brain =
        brainObject.AddComponent<Game::Enemy::SmartHumanoidController>();
    Game::Enemy::SmartHumanoidWeaponController& weapons =
        brainObject.AddComponent<Game::Enemy::SmartHumanoidWeaponController>();
    Game::Enemy::SmartHumanoidAnimationController& motion =
        brainObject.AddComponent<Game::Enemy::SmartHumanoidAnimationController>();

    explicit NpcRig(std::shared_ptr<engine::AnimatorController> controller = nullptr) {
        body.SetMass(60.f);
        collider.SetHeight(1.8f);
        collider.SetRadius(0.3f);
        // The centre sits at half the height of 1.8, so the capsule runs from 0 to 1.8 and stands
        // on the object's origin.
        collider.SetCenter({0.f, 0.9f, 0.f});
        rightHand.transform().SetLocalPosition({0.3f, 1.2f, 0.f});
        leftHand.transform().SetLocalPosition({-0.3f, 1.2f, 0.f});
        links.RightHand = rightHand;
        links.LeftHand = leftHand;
        // A test that does not care about animation passes nothing and gets an empty controller,
        // so the animator still has one to work with.
        if (!controller) controller = std::make_shared<engine::AnimatorController>();
        animator = &model.AddComponent<engine::Animator>(controller);
        npc = &npcObject.AddComponent<RigNPC>();
        status = &npcObject.AddComponent<Game::Enemy::BaseStatusNPC>();
        status->Initialization(true);
        // The body's references are filled in by hand and must be complete before TakeOver hands
        // this NPC to the brain and its controllers.
        npc->NPCRigidbody = body;
        npc->NPCAnimator = *animator;
        npc->RootModel = model;
        npc->SpecificNpcLinks = links;
        npc->StatusNpc = *status;
        brain.WeaponController = weapons;
        brain.AnimationController = motion;
    }

    /// The weapon set template of the arsenal, named after what it holds.
    Game::Enemy::WeaponForSmartHumanoidNPC& WeaponSetTemplate(const Arsenal& arsenal) {
        // The default arsenal gives "SetPistolKnife". The ammunition counts are not part of the
        // name.
        const std::string name =
            std::string("Set") + (arsenal.pistol ? "Pistol" : "") + (arsenal.knife ? "Knife" : "");
        // The arsenal is captured by value, so the builder does not depend on how long the
        // caller's object lives; Arm's default argument is a temporary.
        engine::GameObject& set = world.CreateTemplate(name, [arsenal](engine::GameObject& root) {
            auto& weaponSet = root.AddComponent<Game::Enemy::WeaponForSmartHumanoidNPC>();
            engine::GameObject& right = root.CreateChild("RightPlaceholder");
            right.transform().SetLocalPosition({0.f, 0.05f, 0.1f});
            engine::GameObject& left = root.CreateChild("LeftPlaceholder");
            // Both placeholders are made and linked even when a hand gets no weapon, so an arsenal
            // without a knife has an empty left placeholder and not a missing one.
            weaponSet.RightHandWeaponPlaceholder = right;
            weaponSet.LeftHandWeaponPlaceholder = left;
            if (arsenal.pistol) {
                engine::GameObject& glock = right.CreateChild("Glock");
                glock.CreateChild("Muzzle").transform().SetLocalPosition({0.f, 0.f, 0.2f});
                auto& gun = glock.AddComponent<Game::Weapons::RangedWeapon>();
                gun.ammoInCartridgeCount = arsenal.cartridge;
                gun.AmmoCartridgeCapacity = 7;
                gun.AmmoOutOfCartridgeCount = arsenal.spare;
                gun.AttackDelay = 0.25f;
                gun.Damage = 12.f;
                gun.RangedWeaponType = Game::Weapons::RangedWeaponType::Pistol;
            }
            if (arsenal.knife) {
                auto& knife = left.CreateChild("Knife").AddComponent<Game::Weapons::MeleeWeapon>();
                knife.MeleeType = Game::Weapons::MeleeWeaponType::Knife;
                knife.MeleeAnimations = {{Game::Weapons::MeleeAttackState::StabRight1, {}, 0.5f}};
                knife.AttackDelay = 0.5f;
                knife.Damage = 20.f;
            }
        });
        return *set.GetComponent<Game::Enemy::WeaponForSmartHumanoidNPC>();
    }

    /// The brain takes over the body armed with the arsenal's set.
    void Arm(const Arsenal& arsenal = {}) {
        links.UsingWeapons = WeaponSetTemplate(arsenal);
        TakeOver();
    }
    void TakeOver() {
        // The qualified call runs the base class's Init directly and bypasses any override in the
        // smart brain. The two controllers are therefore initialised by hand below, once the body
        // knows its current brain.
        brain.BaseControllerNPC::Init(*npc);
        npc->Use(brain);
        weapons.Init(*npc);
        motion.Init(*npc);
    }
    void Release() {
        // The reverse of TakeOver: the controllers let go while the brain still has its body. The
        // NPC's record of its current brain is left as it was.
        motion.DeInit();
        weapons.DeInit();
        brain.BaseControllerNPC::DeInit();
    }

    Game::Weapons::RangedWeapon* Pistol() const { return Find<Game::Weapons::RangedWeapon>(); }
    Game::Weapons::MeleeWeapon* Knife() const { return Find<Game::Weapons::MeleeWeapon>(); }

    template <class T>
    T* Find() const {
        // The first weapon of the wanted type in list order is returned, and a class derived from
        // that type counts too. An empty list or one without a match gives null, so a test for an
        // unarmed hand can check for that.
        for (const auto& weapon : weapons.Weapons)
            if (auto* found = dynamic_cast<T*>(weapon.Get())) return found;
        return nullptr;
    }
};

}  // namespace npc_rig
