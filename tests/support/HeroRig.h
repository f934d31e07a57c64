#pragma once
// The hero as the "Game" scene holds him, reduced to what his controller touches: a capsule body
// on a floor with the locomotion driver, a model child with an animator and its bones, a surface
// sensor child, fists and a pistol; the camera rig of the game, the camera effects, the input
// slots, the player registry and the interaction manager. Each Frame() writes one frame's input
// slots and runs one frame of one physics step.
#include <memory>

#include "camera/CameraManager.h"
#include "camera/effects/EffectManager.h"
#include "character/AnimationController.h"
#include "character/FactionsManager.h"
#include "content/camera/GameCamera.h"
#include "core/PoolManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "input/InputManager.h"
#include "npc/RagdollWakeUper.h"
#include "player/Player.h"
#include "player/PlayerDieManager.h"
#include "player/PlayerInitializer.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "player/PlayerSetuperHelper.h"
#include "player/PlayerSurfaceSensor.h"
#include "quests/GameEventManager.h"
#include "support/HeroController.h"
#include "support/TestWorld.h"
#include "weapons/BaseHitEffect.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponController.h"

namespace testing_support {

/// One frame of the hero's input slots.
struct HeroPad {
    engine::Vector2 move{0.f};
    bool sprint = false;
    bool aim = false;
    bool fire = false;
    bool crouch = false;
    bool walk = false;
    bool jump = false;
    bool fly = false;
    bool reset = false;
};

/// The hero's animator data, reduced to a walk on "Forward" and a fall while not "OnGround",
/// with every parameter the driver writes.
inline engine::ControllerPtr HeroRigController() {
    engine::ControllerPtr c = HeroParameters("HeroRig");
    AddWalkLayer(*c, 3.f);
    return c;
}

/// The hero standing on a floor in a world with the services he calls.
class HeroRig {
  public:
    static constexpr float kStep = 0.02f;
    static constexpr int kFloorLayer = 0;

    struct Options {
        /// Feet height at the start.
        float height = 0.f;
        /// Build the registry (which sets the hero up); off to set him up by hand.
        bool registry = true;
    };

    HeroRig() : HeroRig(Options{}) {}
    explicit HeroRig(Options options) {
        engine::GameObject& services = world.CreateObject("Services");
        services.AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
        services.AddComponent<PoolManager>();
        services.AddComponent<Game::Character::FactionsManager>();
        world.CreateObject("Blood").AddComponent<Game::Weapons::BloodHitEffect>();
        world.CreateObject("Sparks").AddComponent<Game::Weapons::SparksHitEffect>();
        deaths = &services.AddComponent<Game::GlobalComponent::PlayerDieManager>();
        ragdollTemplate =
            &world.CreateTemplate("HeroRagdoll", [](engine::GameObject& root) { Skeleton(root, true); });
        wakeUperTemplate = &world.CreateTemplate(
            "WakeUper", [](engine::GameObject& root) { root.AddComponent<Game::Enemy::RagdollWakeUper>(); });
        floor = &world.CreateObject("Floor");
        floor->SetLayer(kFloorLayer);
        floor->transform().SetPosition({0.f, -0.5f, 0.f});
        floor->AddComponent<engine::BoxCollider>().SetSize({200.f, 1.f, 200.f});

        BuildHero(options.height);
        content::BuildGameCamera(world);
        effects = &world.CreateObject("CameraEffects").AddComponent<Game::Character::EffectManager>();
        interactions = &services.AddComponent<Game::GlobalComponent::PlayerInteractionsManager>();
        camera = &Game::Character::CameraManager::Instance();
        input = &Game::Character::InputManager::Instance();
        if (options.registry) registry = &services.AddComponent<Game::GlobalComponent::PlayerManager>();
        // The camera starts with the first frame.
        Frame({});
    }

    /// Writes the pad into the input slots and runs one frame of one physics step.
    void Frame(const HeroPad& pad) {
        using Game::Character::InputType;
        Set(InputType::Move, pad.move);
        Set(InputType::Sprint, pad.sprint);
        Set(InputType::Aim, pad.aim);
        Set(InputType::Fire, pad.fire);
        Set(InputType::Crouch, pad.crouch);
        Set(InputType::Walk, pad.walk);
        Set(InputType::Jump, pad.jump);
        Set(InputType::Fly, pad.fly);
        Set(InputType::Reset, pad.reset);
        Set(InputType::ShootRope, false);
        world.Step(1, kStep);
    }
    void Frames(int count, const HeroPad& pad = {}) {
        for (int i = 0; i < count; ++i) Frame(pad);
    }
    /// Holds Fly for `frames` frames with the flight ability on, then lets it go for one.
    void ToggleFlight(int frames = 2) {
        driver->UseSuperFly = true;
        Frames(frames, {.fly = true});
        Frame({});
    }
    /// The name of the third-person camera's current parameter set.
    std::string CameraSet() const {
        Game::Character::Modes::CameraMode* mode = camera->GetCurrentCameraMode();
        Game::Character::Config::Config* table = mode ? mode->Configuration() : nullptr;
        return table ? table->GetCurrentMode() : std::string();
    }

    TestWorld world;
    /// The device input and the named virtual axes the camera's input preset reads.
    engine::ScriptedInput script;
    engine::Input keys{world, script};
    engine::VirtualInput virtuals;
    engine::GameObject* floor = nullptr;
    engine::GameObject* hero = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Animator* animator = nullptr;
    Game::Character::Player* player = nullptr;
    Game::Character::CharacterController::AnimationController* driver = nullptr;
    Game::Weapons::WeaponController* weapons = nullptr;
    Game::Weapons::MeleeWeapon* fists = nullptr;
    Game::Weapons::RangedWeapon* pistol = nullptr;
    Game::Character::PlayerSurfaceSensor* sensor = nullptr;
    Game::GlobalComponent::PlayerSetuperHelper* descriptor = nullptr;
    Game::GlobalComponent::PlayerManager* registry = nullptr;
    Game::GlobalComponent::PlayerInteractionsManager* interactions = nullptr;
    Game::Character::CameraManager* camera = nullptr;
    Game::Character::EffectManager* effects = nullptr;
    Game::Character::InputManager* input = nullptr;
    Game::GlobalComponent::PlayerDieManager* deaths = nullptr;
    engine::GameObject* ragdollTemplate = nullptr;
    engine::GameObject* wakeUperTemplate = nullptr;

  private:
    template <class T>
    void Set(Game::Character::InputType type, T value) {
        Game::Character::Input& slot = input->GetInput(type);
        slot.Valid = true;
        slot.Value = value;
    }

    static void AddStat(Game::Character::StatsManager& stats, ::StatsList stat, float value) {
        Game::Character::StatsMas table;
        table.stat = stat;
        table.values.assign(Game::Character::StatsMas::MaxLevel + 1, value);
        stats.upgradeValues.push_back(table);
    }

    void BuildHero(float height) {
        hero = &world.CreateObject("Hero");
        hero->transform().SetPosition({0.f, height, 0.f});
        BuildHeroModel(*hero);
        hero->GetComponent<Game::GlobalComponent::PlayerSetuperHelper>()->RagdollTemplate = ragdollTemplate;
        hero->GetComponent<Game::Character::Player>()->RagdollWakeUper = wakeUperTemplate;
        body = hero->GetComponent<engine::Rigidbody>();
        animator = hero->GetComponentInChildren<engine::Animator>();
        sensor = hero->GetComponentInChildren<Game::Character::PlayerSurfaceSensor>();
        fists = hero->GetComponentInChildren<Game::Weapons::MeleeWeapon>();
        pistol = hero->GetComponentInChildren<Game::Weapons::RangedWeapon>(true);
        weapons = hero->GetComponent<Game::Weapons::WeaponController>();
        driver = hero->GetComponent<Game::Character::CharacterController::AnimationController>();
        descriptor = hero->GetComponent<Game::GlobalComponent::PlayerSetuperHelper>();
        player = hero->GetComponent<Game::Character::Player>();
    }

  public:
    /// The bones "metarig/hips/spine"; a ragdoll's carry bodies.
    static void Skeleton(engine::GameObject& root, bool ragdoll) {
        engine::GameObject& metarig = root.CreateChild("metarig");
        engine::GameObject& hips = metarig.CreateChild("hips");
        hips.transform().SetLocalPosition({0.f, 1.f, 0.f});
        engine::GameObject& spine = hips.CreateChild("spine");
        spine.transform().SetLocalPosition({0.f, 0.35f, 0.f});
        if (!ragdoll) return;
        hips.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        hips.AddComponent<engine::Rigidbody>().SetMass(10.f);
        spine.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        spine.AddComponent<engine::Rigidbody>().SetMass(5.f);
    }

    /// Builds a whole player model on `root`: the recipe of the rig's hero and of model templates.
    static void BuildHeroModel(engine::GameObject& root) {
        using namespace Game::Character;
        root.SetTag("Player");
        auto& rigidbody = root.AddComponent<engine::Rigidbody>();
        rigidbody.SetMass(75.f);
        rigidbody.SetConstraints(engine::kFreezeRotation);
        auto& capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.8f);

        engine::GameObject& model = root.CreateChild("Model");
        model.AddComponent<engine::Animator>(HeroRigController())
            .SetUpdateMode(engine::AnimatorUpdateMode::AnimatePhysics);
        Skeleton(model, false);

        engine::GameObject& sensorObject = root.CreateChild("Sensor");
        sensorObject.transform().SetLocalPosition({0.f, 0.3f, 0.f});
        // The sensor counts the water volumes its own trigger is in.
        auto& sensorCollider = sensorObject.AddComponent<engine::SphereCollider>();
        sensorCollider.SetRadius(0.1f);
        sensorCollider.SetTrigger(true);
        auto& surface = sensorObject.AddComponent<PlayerSurfaceSensor>();
        surface.SurfaceLayerMask = 1 << kFloorLayer;
        surface.CheckingRayLenght = 0.35f;

        auto& fists = root.CreateChild("Fists").AddComponent<Game::Weapons::MeleeWeapon>();
        auto& pistol = root.CreateChild("Pistol").AddComponent<Game::Weapons::RangedWeapon>();
        pistol.ammoInCartridgeCount = 30;
        pistol.gameObject().SetActive(false);
        auto& weapons = root.AddComponent<Game::Weapons::WeaponController>();
        // The fists in the slot of type None; both weapons listed for the weapon-type switch.
        Game::Weapons::WeaponSlot fistsSlot;
        fistsSlot.WeaponTemplate = fistsSlot.WeaponInstance = fists;
        weapons.WeaponSet.Slots = {fistsSlot};
        weapons.Weapons = {fists, pistol};
        auto& locomotion = root.AddComponent<CharacterController::AnimationController>();
        locomotion.advancedSettings.GroundLayerMask = 1 << kFloorLayer;
        root.AddComponent<PlayerInitializer>();
        auto& helper = root.AddComponent<Game::GlobalComponent::PlayerSetuperHelper>();
        auto& hero = root.AddComponent<Player>();
        surface.player = &hero;
        AddStat(hero.stats, ::StatsList::Health, 100.f);
        AddStat(hero.stats, ::StatsList::Stamina, 100.f);
        AddStat(hero.stats, ::StatsList::HealthRegeneration, 0.f);
        AddStat(hero.stats, ::StatsList::SuperFlySprintStaminaCost, 0.4f);
        helper.FindParts();
    }
};

}  // namespace testing_support
