#pragma once
// The hero in the "Game" city with his weapons: the on-screen "Fire" control, the weapons of the
// scene's items taken in hand, and people to fight: street thugs built on the hero's skeleton,
// standing in front of him, with their own ragdolls.
#include <string>

#include "HeroInCity.h"
#include "character/Faction.h"
#include "character/Human.h"
#include "content/character/HumanoidModel.h"
#include "content/character/Ragdoll.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/ui/RectTransform.h"
#include "npc/RagdollWakeUper.h"
#include "shop/GameItemWeapon.h"
#include "shop/ItemsManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponController.h"

namespace content_test {

class CombatInCity : public HeroInCity {
  protected:
    using Weapon = Game::Weapons::Weapon;
    using WeaponController = Game::Weapons::WeaponController;
    using Human = Game::Character::Human;

    static constexpr int kFireFinger = 7;
    static constexpr int kClickFinger = 8;
    static constexpr const char* kOnFoot = "UI/Canvas/Game/Controls/Character/OnFoot/";

    CombatInCity() {
        thugRagdoll = &rig.world.CreateTemplate("ThugRagdoll", [](engine::GameObject& root) {
            root.SetLayer(engine::LayerMask::NameToLayer("Character"));
            content::BuildRagdoll(root, ThugLook());
        });
        thugWakeUper = &rig.world.CreateTemplate("ThugWakeUper", [](engine::GameObject& root) {
            root.AddComponent<Game::Enemy::RagdollWakeUper>();
        });
    }

    static content::HumanoidLook ThugLook() {
        content::HumanoidLook look;
        look.shirt = {0.15f, 0.55f, 0.2f, 1.f};
        look.trousers = {0.1f, 0.1f, 0.1f, 1.f};
        return look;
    }

    WeaponController& Weapons() const { return *hero->GetComponent<WeaponController>(); }

    /// The centre, in screen pixels, of the control at `path` under the hero's on-foot panel.
    engine::Vector2 ControlCentre(const std::string& name) const {
        engine::GameObject* control = rig.world.Find(std::string(kOnFoot) + name);
        EXPECT_NE(control, nullptr) << name;
        if (!control) return {0.f, 0.f};
        return static_cast<engine::RectTransform&>(control->transform()).screenRect().center();
    }
    /// Puts a finger on the fire control and keeps it there.
    void HoldFire() {
        rig.script.PressFinger(kFireFinger, ControlCentre("FireButton"));
        Frame();
    }
    void ReleaseFire() {
        rig.script.ReleaseFinger(kFireFinger);
        Frame();
    }

    /// The template the scene's shop item for `weapon` sells; none when the scene has none.
    Weapon* TemplateOf(WeaponNameList weapon) const {
        auto* items = Game::Items::ItemsManager::TryInstance();
        if (!items) return nullptr;
        for (const auto& [id, ref] : items->Items)
            if (auto* item = dynamic_cast<Game::Items::GameItemWeapon*>(ref.Get()))
                if (Weapon* w = item->Weapon.Get(); w && w->WeaponNameInList == weapon) return w;
        return nullptr;
    }
    Game::Items::GameItemWeapon* ItemOf(WeaponNameList weapon) const {
        auto* items = Game::Items::ItemsManager::TryInstance();
        if (!items) return nullptr;
        for (const auto& [id, ref] : items->Items)
            if (auto* item = dynamic_cast<Game::Items::GameItemWeapon*>(ref.Get()))
                if (Weapon* w = item->Weapon.Get(); w && w->WeaponNameInList == weapon) return item;
        return nullptr;
    }
    /// Takes `weapon` in hand: its slot when the loadout holds it, else bought and equipped into
    /// the universal slot (so its bullets count, as a bought gun's do); returns the armed copy
    /// (none when it cannot be had).
    Weapon* TakeInHand(WeaponNameList weapon) {
        WeaponController& weapons = Weapons();
        Weapon* wanted = TemplateOf(weapon);
        if (!wanted) return nullptr;
        int slot = -1;
        for (int i = 0; i < int(weapons.WeaponSet.Slots.size()); ++i)
            if (weapons.WeaponSet.Slots[std::size_t(i)].WeaponTemplate.Get() == wanted) slot = i;
        if (slot < 0) {
            slot = weapons.WeaponSet.FirstSlotOfType(Game::Weapons::WeaponSlotTypes::Universal);
            if (slot < 0 || !ItemOf(weapon)) return nullptr;
            weapons.EquipWeapon(*ItemOf(weapon), slot, false);
        }
        weapons.ChooseSlot(slot);
        Run(0.2f);
        return weapons.CurrentWeapon();
    }

    /// A thug of the gang standing at `at`, facing `heading`: a humanoid body on the hero's
    /// skeleton with its own ragdoll, which can be knocked down and get up again.
    Human& PlaceThug(engine::Vector3 at, engine::Vector3 heading = {0.f, 0.f, -1.f}) {
        engine::GameObject& go = rig.world.CreateObject("Thug");
        go.SetLayer(engine::LayerMask::NameToLayer("Character"));
        go.transform().SetPosition(at);
        go.transform().SetRotation(engine::LookRotation(Flat(heading)));
        auto& rigidbody = go.AddComponent<engine::Rigidbody>();
        rigidbody.SetMass(75.f);
        rigidbody.SetConstraints(engine::kFreezeRotationX | engine::kFreezeRotationY |
                                 engine::kFreezeRotationZ);
        auto& capsule = go.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.8f);
        capsule.SetCenter({0.f, 0.9f, 0.f});
        engine::GameObject& model = go.CreateChild("Model");
        model.SetLayer(go.layer());
        content::BuildHumanoidModel(model, ThugLook());
        model.AddComponent<engine::Animator>();
        Human& thug = go.AddComponent<Human>();
        thug.Faction = Game::Character::Faction::Gang;
        thug.MainCollider = capsule;
        thug.specificRagdoll = thugRagdoll;
        thug.RagdollWakeUper = thugWakeUper;
        thug.Initialization(true);
        return thug;
    }

    /// Holds fire until `done` or `seconds` have passed; true when it came.
    template <class Done>
    bool FireUntil(Done done, float seconds) {
        HoldFire();
        bool came = done();
        for (float t = 0.f; t < seconds && !came; t += kStep) {
            Frame();
            came = done();
        }
        ReleaseFire();
        return came;
    }
    /// Runs frames until `done` or `seconds` have passed; true when it came.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (float t = 0.f; t < seconds; t += kStep) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    /// Clicks the button `name` of the hero's on-foot panel with a finger of its own.
    void Click(const std::string& name) {
        rig.script.PressFinger(kClickFinger, ControlCentre(name));
        Frame();
        rig.script.ReleaseFinger(kClickFinger);
        Frame();
    }
    /// The hero on a street at `at`, facing +z, settled.
    void StandOnTheStreet(engine::Vector3 at = {0.f, 0.f, 20.f}) {
        Place(at, {0.f, 0.f, 1.f});
        Run(0.5f);
    }
    /// The hero on a street with a thug `distance` metres in front of him.
    Human& FaceAThug(float distance) {
        const engine::Vector3 at{0.f, 0.f, 20.f};
        StandOnTheStreet(at);
        return PlaceThug(at + engine::Vector3{0.f, 0.f, distance}, {0.f, 0.f, -1.f});
    }

    engine::GameObject* thugRagdoll = nullptr;
    engine::GameObject* thugWakeUper = nullptr;
};

}  // namespace content_test
