// The super kick and the ability loadout in the real "Game" scene: the hero's kick trigger and
// button, the scene's ability items and the loadout that equips them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HeroInCity.h"
#include "character/Human.h"
#include "content/character/HumanoidModel.h"
#include "content/character/Ragdoll.h"
#include "content/npc/Npcs.h"
#include "content/player/HeroAnimator.h"
#include "core/BaseProfile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "npc/HumanoidNPC.h"
#include "npc/HumanoidStatusNPC.h"
#include "npc/RagdollDamageReciever.h"
#include "npc/RagdollStatus.h"
#include "npc/RagdollWakeUper.h"
#include "npc/SmartHumanoidController.h"
#include "player/PlayerAbilityManager.h"
#include "player/SuperKick.h"
#include "shop/GameItemAbility.h"
#include "shop/ItemsManager.h"
#include "shop/PlayerStoreProfile.h"
#include "support/CityScene.h"
#include "support/TestNames.h"

namespace content_test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::PlayerAbilityManager;
using Game::Character::SuperKick;

// Fixture that finds the kick component and its button once, then turns the hero to face +z. The
// tests put a target along his forward, step the world so that the button can answer, and then
// kick.
class HeroKick : public HeroInCity {
  protected:
    static constexpr Button kKick{5, {1200.f, 536.f}};

    // A missing panel or button leaves a null pointer here instead of crashing the constructor, so
    // the loadout test can report it as a failed assertion.
    HeroKick() {
        kick = hero->GetComponentInChildren<SuperKick>();
        GameObject* panel = rig.world.Find("UI/Canvas/Game/Controls/Character/OnFoot");
        engine::Transform* found = panel ? panel->transform().Find("SuperKickButton") : nullptr;
        button = found ? &found->gameObject() : nullptr;
        // The targets are placed along the hero's forward, so his heading is fixed first and he
        // gets half a second to settle before any distance is measured.
        Place(Position(), {0.f, 0.f, 1.f});
        Run(0.5f);
    }
    // The flag is static and outlives the world. A test that ends in the middle of a kick would
    // otherwise hand a kick in progress to the next one.
    ~HeroKick() override { SuperKick::isInKickState = false; }

    /// A crate of `mass` standing on the street `ahead` metres in front of the hero.
    GameObject& Crate(float ahead, float mass = 20.f) {
        GameObject& crate = rig.world.CreateObject("Crate");
        // The box is 0.8 m high, so its half height is 0.4 m. With the centre 0.45 m up it starts
        // 0.05 m clear of the street and drops onto it instead of starting inside it.
        crate.transform().SetPosition(Position() + hero->transform().forward() * ahead +
                                      Vector3(0.f, 0.45f, 0.f));
        crate.AddComponent<engine::BoxCollider>().SetSize({0.8f, 0.8f, 0.8f});
        crate.AddComponent<engine::Rigidbody>().SetMass(mass);
        return crate;
    }
    // A button that was not found counts as hidden, and so does one whose parent panel is switched
    // off, since activeInHierarchy takes in the parents too.
    bool Shown() const { return button && button->activeInHierarchy(); }
    // No frames are run here after the release. Callers check isInKickState straight away and then
    // step through the blow at their own pace.
    void Kick() {
        Press(kKick);
        Release(kKick);
    }

    SuperKick* kick = nullptr;
    GameObject* button = nullptr;
};

TEST_F(HeroKick, TheSceneEquipsTheRopeFlightKickAndClimbingThroughTheLoadout) {
    ASSERT_NE(kick, nullptr);
    ASSERT_NE(button, nullptr);
    // These flags are where the equipped abilities take effect on the hero. Checking them as well
    // as the saved ids shows that the loadout was applied and not just stored.
    EXPECT_TRUE(driver->useRope);
    EXPECT_TRUE(driver->UseSuperFly);
    EXPECT_TRUE(driver->EnableClimbWalls);
    EXPECT_TRUE(kick->enabled());
    const auto& saved = Game::Shop::PlayerStoreProfile::CurrentLoadout;
    // Three active slots, all filled, against five passive ones with an id in the first alone.
    EXPECT_EQ(saved.ActiveSuperpowers, (std::vector<int>{401, 402, 403}));
    EXPECT_EQ(saved.PasiveSuperpowers, (std::vector<int>{404, 0, 0, 0, 0}));
    auto* items = Game::Items::ItemsManager::TryInstance();
    ASSERT_NE(items, nullptr);
    int abilities = 0;
    // The count runs over the scene's items, equipped or not, which is why it comes to five while
    // the loadout above names four ids.
    for (const auto& [id, item] : items->Items)
        abilities += dynamic_cast<Game::Items::GameItemAbility*>(item.Get()) != nullptr;
    EXPECT_EQ(abilities, 5) << "one item of each ability kind";
}

TEST_F(HeroKick, TheButtonShowsWithAKickableBodyInFrontAndAKickPushesIt) {
    EXPECT_FALSE(Shown()) << "nothing to kick";
    GameObject& crate = Crate(1.2f);
    // The crate's near face is 1.2 - 0.4 = 0.8 m ahead of him. The short run lets the button react
    // to it before it is checked.
    Run(0.2f);
    ASSERT_TRUE(Shown());
    const float stamina = Stamina();
    Kick();
    EXPECT_TRUE(SuperKick::isInKickState);
    // A kick costs 50 stamina, taken as soon as the button is used. The margin of 1 leaves room
    // for small changes around it.
    EXPECT_NEAR(Stamina(), stamina - 50.f, 1.f);
    EXPECT_FALSE(Shown()) << "the cool-down";
    Run(0.1f);
    // So early in the move the animator may still be blending into the kick, and then it reports
    // that state as the next one and not the current one.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(content::HeroStates::SuperKick) ||
                animator->GetNextAnimatorStateInfo(0).IsName(content::HeroStates::SuperKick));
    // Measured from 0.1 s into the move. The dot product with his forward counts travel along the
    // kick, so sideways drift or a bounce cannot make up the metre.
    const Vector3 before = crate.transform().position();
    Run(0.6f);
    EXPECT_FALSE(SuperKick::isInKickState);
    EXPECT_GT(glm::dot(crate.transform().position() - before, hero->transform().forward()), 1.f)
        << "flung forward";
}

// Declared ahead because Hidden's callback takes this fixture by reference, while the fixture
// itself is parameterised on Hidden.
class HeroKickHidden;

/// What keeps the kick from being possible.
struct Hidden {
    const char* name;
    // Runs once before the button is watched. It may step the world itself, as the cases that need
    // a jump or an earlier kick do.
    std::function<void(HeroKickHidden&)> spoil;
};

// The using declarations make the protected helpers public, because the lambdas in the case table
// are not members of the fixture and could not call them otherwise.
class HeroKickHidden : public HeroKick, public ::testing::WithParamInterface<Hidden> {
  public:
    using HeroKick::Crate;
    using HeroKick::Kick;
    using HeroKick::Run;
    Game::Character::Player* Hero() { return player; }
    void Jump() {
        Press(kJump);
        Release(kJump);
    }
};

TEST_P(HeroKickHidden, TheButtonStaysHidden) {
    GetParam().spoil(*this);
    // Checked on each of ten frames, so a button that flashes up for a single frame fails too.
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_FALSE(Shown()) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, HeroKickHidden,
    ::testing::Values(Hidden{"TargetBeyondFiveMetres", [](HeroKickHidden& h) { h.Crate(6.f); }},
                      Hidden{"Airborne",
                             [](HeroKickHidden& h) {
                                 // A kinematic crate is not moved by forces, so it stays within
                                 // reach while he jumps. That leaves being off the ground as the
                                 // reason for the hidden button.
                                 h.Crate(1.2f).GetComponent<engine::Rigidbody>()->SetKinematic(true);
                                 h.Run(0.2f);
                                 h.Jump();
                             }},
                      Hidden{"LowStamina",
                             [](HeroKickHidden& h) {
                                 // Below the 50 that a kick costs, with a crate that is otherwise
                                 // close enough.
                                 h.Hero()->stats.stamina.Set(40.f);
                                 h.Crate(1.2f);
                             }},
                      Hidden{"ForThreeSecondsAfterAKick",
                             [](HeroKickHidden& h) {
                                 h.Crate(1.2f);
                                 h.Run(0.2f);
                                 h.Kick();
                                 h.Run(1.f);
                                 // The first crate has been kicked away, so a second one takes its
                                 // place. Without it the button would be hidden for lack of a
                                 // target and the cool-down would go untested. The watch begins 1
                                 // + 1.5 = 2.5 s after the kick.
                                 h.Crate(1.2f);
                                 h.Run(1.5f);
                             }}),
    testing_support::ByName{});

TEST_F(HeroKick, TheButtonComesBackAfterTheCoolDown) {
    Crate(1.2f);
    Run(0.2f);
    Kick();
    Run(1.f);
    Crate(1.2f);
    // The two checks bracket the three second cool-down: still hidden at 1 + 1.7 = 2.7 s after the
    // kick, shown again at 3.1 s. The new crate is there throughout, so time is what changes the
    // answer.
    Run(1.7f);
    EXPECT_FALSE(Shown());
    Run(0.4f);
    EXPECT_TRUE(Shown());
}

TEST_F(HeroKick, SwimmingHidesTheButton) {
    const Vector3 lake = rig.world.Find("City/Lake")->transform().position();
    Place({lake.x, -1.f, lake.z});
    // He needs time in the water before the swimming state is set. The assertion below makes sure
    // the hidden button is judged while he really swims.
    Run(2.f);
    ASSERT_TRUE(player->IsSwiming);
    GameObject& buoy = Crate(1.2f);
    // Without gravity the crate stays near him instead of sinking out of reach. It is then moved
    // to 1.2 m ahead and 1 m above his position, in place of the street height that Crate gave it.
    buoy.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    buoy.GetComponent<engine::Rigidbody>()->SetPosition(Position() + Vector3(0.f, 1.f, 0.f) +
                                                        hero->transform().forward() * 1.2f);
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_FALSE(Shown());
    }
}

/// A pedestrian standing in front of the hero with the humanoid model and ragdoll.
Game::Character::Human& Pedestrian(engine::World& world, Vector3 at, float health) {
    GameObject& ragdoll = content::CreateHeroRagdollTemplate(world);
    GameObject& wakeUper = world.CreateTemplate(
        "PedestrianWakeUper", [](GameObject& root) { root.AddComponent<Game::Enemy::RagdollWakeUper>(); });
    GameObject& go = world.CreateObject("Pedestrian");
    go.transform().SetPosition(at);
    go.SetLayer(engine::LayerMask::NameToLayer("Character"));
    go.AddComponent<engine::Rigidbody>().SetMass(70.f);
    auto& capsule = go.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    // Half of the 1.8 m height, which puts the bottom of the capsule at the object's origin, so
    // the position passed in is where his feet stand.
    capsule.SetCenter({0.f, 0.9f, 0.f});
    content::BuildHumanoidModel(go);
    go.AddComponent<Game::Character::CharacterController::AnimationController>();
    auto& human = go.AddComponent<Game::Character::Human>();
    // Both templates are handed over before Initialization is called: the ragdoll that replaces
    // him when he falls and the object tied to his getting up.
    human.specificRagdoll = ragdoll;
    human.RagdollWakeUper = wakeUper;
    human.Initialization(true);
    human.Health.Setup(health, 200.f);
    return human;
}

TEST_F(HeroKick, AKickedPedestrianFallsAsARagdollThatFliesAndIsHurt) {
    auto& human = Pedestrian(rig.world, Position() + hero->transform().forward() * 1.3f, 150.f);
    Run(0.3f);
    ASSERT_TRUE(Shown());
    Kick();
    Run(0.6f);
    // The standing body is switched off once the ragdoll takes over, so from here on the motion
    // has to be read from the ragdoll's hips.
    EXPECT_FALSE(human.gameObject().activeSelf());
    ASSERT_NE(human.GetRagdollHips(), nullptr);
    auto* hips = human.GetRagdollHips()->gameObject().GetComponent<engine::Rigidbody>();
    ASSERT_NE(hips, nullptr);
    EXPECT_GT(glm::dot(hips->velocity(), hero->transform().forward()), 2.f);
    // He starts with 150 and loses the full 100 of the kick. The thug further down loses 90 to the
    // same kick because of his defence.
    EXPECT_FLOAT_EQ(human.Health.Current, 50.f);
    EXPECT_FALSE(human.IsDead());
    EXPECT_EQ(human.LastDamageType, Game::Character::DamageType::MeleeHit);
}

/// A thug of the city's pool standing at `at`, facing against `heading`.
Game::Enemy::HumanoidStatusNPC& Thug(engine::World& world, Vector3 at, Vector3 heading) {
    // The heading is negated so that a thug placed ahead of the hero looks back at him.
    Game::Enemy::HumanoidNPC& npc = content::SpawnNpc(world, content::NpcKind::Thug, at, -heading);
    auto* status = dynamic_cast<Game::Enemy::HumanoidStatusNPC*>(npc.StatusNpc.Get());
    // A fatal ASSERT needs a function returning void, and this one returns a reference, so the
    // check is an EXPECT.
    EXPECT_NE(status, nullptr);
    return *status;
}

// The expected outcome has to agree with the health: a thug with more than 90 survives the kick,
// one with 90 or less dies.
struct ThugCase {
    const char* name;
    float health;
    bool dies;
};

class HeroKickThug : public HeroKick, public ::testing::WithParamInterface<ThugCase> {};

TEST_P(HeroKickThug, AKickedThugFallsHurtAndTurnsOnTheHero) {
    const ThugCase& c = GetParam();
    const Vector3 forward = hero->transform().forward();
    Game::Enemy::HumanoidStatusNPC& thug = Thug(rig.world, Position() + forward * 1.3f, forward);
    thug.Health.Current = c.health;
    auto& npc = *thug.BaseNPC.Get();
    const Vector3 stood = npc.transform().position();
    Run(0.3f);
    ASSERT_TRUE(Shown());
    Kick();
    Run(0.6f);

    // The blow after his melee defence of 0.1.
    EXPECT_FLOAT_EQ(thug.Health.Current, std::max(c.health - 90.f, 0.f));
    // The kick's 100 less a tenth is 90. From 100 health that leaves 10 and he lives; from 80 it
    // would be -10, which is held at 0, and he dies.
    EXPECT_EQ(thug.IsDead(), c.dies);
    // The ability is credited for a kill alone; a thug who survives keeps None.
    EXPECT_EQ(thug.KilledByAbillity, c.dies ? WeaponNameList::Ability : WeaponNameList::None);
    EXPECT_EQ(thug.LastDamageType, Game::Character::DamageType::MeleeHit);
    EXPECT_FALSE(npc.gameObject().activeInHierarchy()) << "knocked down";
    // What follows concerns getting up again and fighting back, which applies just to the
    // survivor.
    if (c.dies) return;
    EXPECT_LT(FlatDistance(npc.transform().position(), stood), 0.2f) << "not slid along as a vehicle";
    ASSERT_NE(thug.GetRagdollHips(), nullptr);
    auto* hips = thug.GetRagdollHips()->gameObject().GetComponent<engine::Rigidbody>();
    EXPECT_GT(glm::dot(hips->velocity(), forward), 2.f) << "the ragdoll flies from the kick";
    Game::Enemy::RagdollWakeUper* wakeUper = thug.CurrentWakeUper();
    ASSERT_NE(wakeUper, nullptr) << "a thug the kick leaves alive gets up again";
    ASSERT_NE(wakeUper->Status(), nullptr);
    // The lying body has a status of its own with its own health. The two must match, or he would
    // get up with the damage undone.
    EXPECT_FLOAT_EQ(wakeUper->Status()->Health.Current, thug.Health.Current) << "and keeps the damage";
    EXPECT_EQ(npc.CurrentControllerType(), Game::Enemy::NPCControllerType::Smart);
    auto* brain = dynamic_cast<Game::Enemy::SmartHumanoidController*>(npc.CurrentController());
    ASSERT_NE(brain, nullptr);
    const auto& targets = brain->PersonalTargets();
    // Any position in the list will do; what matters is that the hero is among his personal
    // targets.
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t.Get() == player; }))
        << "he fights the hero when he gets up";
}

INSTANTIATE_TEST_SUITE_P(Health, HeroKickThug,
                         ::testing::Values(ThugCase{"Survives", 100.f, false},
                                           ThugCase{"Killed", 80.f, true}),
                         testing_support::ByName{});

TEST_F(HeroKick, AKickedPartOfALyingThugTakesTheBlowOfAThousandAndIsNotPushed) {
    const Vector3 forward = hero->transform().forward();
    Game::Enemy::HumanoidStatusNPC& thug = Thug(rig.world, Position() + forward * 1.3f, forward);
    Run(0.3f);
    // Puts him on the ground without a kick, so the damage and the throw measured later come from
    // the single blow below.
    thug.ReplaceOnRagdoll(true);
    Game::Enemy::RagdollWakeUper* wakeUper = thug.CurrentWakeUper();
    ASSERT_NE(wakeUper, nullptr);
    Run(0.5f);
    Game::Enemy::RagdollDamageReciever* chest = nullptr;
    for (const auto& reciever : wakeUper->Status()->DamageRecievers())
        if (reciever && reciever->gameObject().name() == "chest") chest = reciever.Get();
    ASSERT_NE(chest, nullptr);
    engine::GameObject* ragdoll = thug.CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    // A Ref tests false once its object is gone, so the assertion after the blow can tell whether
    // the lying status still exists before reading it.
    engine::Ref<Game::Enemy::RagdollStatus> lying = wakeUper->Status();

    // The target and the flag are set by hand and the component's own Kick is called, not the
    // fixture's. That aims the blow at the chest exactly and skips the button and the animation.
    kick->lastTarget = chest->gameObject();
    SuperKick::isInKickState = true;
    kick->Kick();
    Frame();

    ASSERT_TRUE(lying);
    EXPECT_TRUE(lying->IsDead());
    EXPECT_EQ(lying->LastHitOwner.Get(), player) << "the hero's blow";
    // 1000 less a tenth is 900. The death has to reach the thug's own status as well as the lying
    // one, with the hero as the owner of the blow in both.
    EXPECT_FLOAT_EQ(lying->LastDamage, 900.f) << "a thousand, after his melee defence";
    EXPECT_TRUE(thug.IsDead());
    EXPECT_EQ(thug.LastHitOwner.Get(), player) << "the hero killed him";
    EXPECT_FALSE(SuperKick::isInKickState);
    // The blow's own throw only: a push would fling the hips at 14 m/s.
    for (const engine::Rigidbody* bone : ragdoll->GetComponentsInChildren<engine::Rigidbody>())
        EXPECT_LT(glm::length(bone->velocity()), 8.f) << bone->gameObject().name() << " was pushed";
}

TEST_F(HeroKick, AReloadedSceneEquipsItsOwnItemsAndNeverTheOldOnes) {
    auto* oldItems = Game::Items::ItemsManager::TryInstance();
    engine::Ref<Game::Items::GameItemAbility> oldRope = PlayerAbilityManager::ActiveAbilities[0];
    // Makes sure the slot was filled before the reload; otherwise the later check that the item is
    // gone would pass without proving anything.
    ASSERT_TRUE(oldRope);
    (void)oldItems;
    rig.world.LoadScene("Game");
    Frame();
    // The reloaded city, like the first, without its match: the hero stays on the street.
    testing_support::SwitchMatchOff(rig.world);
    Frame();
    EXPECT_FALSE(oldRope) << "the old scene's item is gone";
    auto* items = Game::Items::ItemsManager::TryInstance();
    ASSERT_NE(items, nullptr);
    for (int slot = 0; slot < PlayerAbilityManager::ActiveSlotsCount; ++slot) {
        auto* held = PlayerAbilityManager::ActiveAbilities[std::size_t(slot)].Get();
        ASSERT_NE(held, nullptr);
        // Compares the objects and not just the ids. The slots are static and outlive the scene,
        // so a leftover item could carry the right id and still belong to the old one.
        EXPECT_EQ(items->GetItem(held->ID), held);
    }
    // The hero is looked up afresh because the fixture's own pointers were taken from the scene
    // that was replaced.
    GameObject* newHero = rig.world.FindWithTag("Player");
    ASSERT_NE(newHero, nullptr);
    EXPECT_TRUE(newHero->GetComponent<Driver>()->useRope);
    EXPECT_TRUE(newHero->GetComponent<Driver>()->UseSuperFly);
}

}  // namespace
}  // namespace content_test
