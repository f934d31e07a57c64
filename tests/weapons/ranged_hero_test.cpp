/*
 * Tests what is special about guns in the player's hands: the help offer when a weapon runs empty,
 * stats that widen scatter, shots paid for with stamina, and the alarm a shot raises. A hero rig
 * supplies the player, his weapon controller and a pistol. Some tests drive him by input frames,
 * as in play, while others call the gun directly to isolate one rule.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Random.h"
#include "npc/EntityManager.h"
#include "player/TargetManager.h"
#include "shop/HelpfullAdsManager.h"
#include "support/HeroRig.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"
#include "weapons/EnergyAmmoRangedWeapon.h"

namespace {

using Game::Shop::HelpfullAdsManager;
using Game::Shop::HelpfullAdsType;
using Game::Weapons::RangedAttackState;
using Game::Weapons::RangedWeapon;
using testing_support::HeroRig;

/// A help of one kind that remembers being granted.
class TestHelp : public Game::Shop::HelpfulAds {
  public:
    HelpfullAdsType type = HelpfullAdsType::Ammo;
    int granted = 0;
    HelpfullAdsType HelpType() const override { return type; }
    void HelpAccepted() override { ++granted; }
};

/// The hero with his pistol in hand, armed as the controller arms it.
struct ArmedHero : HeroRig {
    // Bound to the pistol that the base class has made by the time this member is initialised.
    RangedWeapon& gun = *pistol;

    ArmedHero() {
        // The pistol is brought to hand before Init, because an offer depends on which weapon is
        // current.
        weapons->ActivateWeaponByType(Game::Weapons::WeaponArchetype::Ranged);
        gun.Init();
    }
    void AddStat(StatsList stat, float value) {
        Game::Character::StatsMas table;
        table.stat = stat;
        // One entry per level, from 0 to MaxLevel, all alike, so the stat has this value at
        // whatever level the player is.
        table.values.assign(Game::Character::StatsMas::MaxLevel + 1, value);
        player->stats.upgradeValues.push_back(table);
    }
};

// ---- The help offer of an empty weapon ----

struct OfferCase {
    std::string name;
    float energyCost;
    HelpfullAdsType expected;
};

class EmptyWeaponOfferTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(EmptyWeaponOfferTest, TheHeroIsOfferedHelpOncePerEmptySpell) {
    const OfferCase& c = GetParam();
    ArmedHero rig;
    ASSERT_EQ(&rig.gun, rig.weapons->CurrentWeapon());
    engine::GameObject& helpsObject = rig.world.CreateObject("Helps");
    // The manager needs a help of the kind being offered; without one it logs an error instead, as
    // a later test shows.
    helpsObject.AddComponent<TestHelp>().type = c.expected;
    auto& helps = helpsObject.AddComponent<HelpfullAdsManager>();
    std::vector<HelpfullAdsType> offers;
    helps.OfferShownEvent.Add([&offers](HelpfullAdsType type) { offers.push_back(type); });
    rig.gun.EnergyCost = c.energyCost;
    // Short of breath he is offered a second wind of his own; only the weapon's offers count here.
    rig.player->StaminaPerJump = 0.f;
    rig.player->stats.stamina.RegenPerSecond = 0.f;
    rig.player->stats.stamina.Set(0.f);
    // Both counts must be zero: with spare rounds the gun would reload and would not count as
    // empty.
    rig.gun.ammoInCartridgeCount = 0;
    rig.gun.AmmoOutOfCartridgeCount = 0;

    // Every step the body asks for the attack state, twice while firing.
    rig.Frames(50, {.aim = true, .fire = true});
    // The state was asked for many times in those 50 frames, yet the empty spell counts as one and
    // raises one offer.
    ASSERT_EQ(1u, offers.size());
    EXPECT_EQ(c.expected, offers[0]);
    EXPECT_TRUE(helps.HasPendingOffer());

    // Ammunition (or stamina) comes back, is used up, and the next empty spell asks again.
    rig.gun.AmmoOutOfCartridgeCount = 1;
    rig.player->stats.stamina.Set(50.f);
    // Five frames without firing let the gun see that it can shoot again, which ends the first
    // spell. Bullets and stamina are both refilled so that the same steps serve both cases.
    rig.Frames(5);
    // The spare round may have been loaded in the meantime, so the cartridge is emptied along with
    // the spare.
    rig.gun.ammoInCartridgeCount = 0;
    rig.gun.AmmoOutOfCartridgeCount = 0;
    rig.player->stats.stamina.Set(0.f);
    rig.Frames(50, {.aim = true, .fire = true});
    EXPECT_EQ(2u, offers.size());
}

INSTANTIATE_TEST_SUITE_P(Ranged, EmptyWeaponOfferTest,
                         ::testing::Values(OfferCase{"BulletsAskForAmmo", 0.f, HelpfullAdsType::Ammo},
                                           OfferCase{"StaminaShotsAskForStamina", 5.f,
                                                     HelpfullAdsType::Stamina}),
                         testing_support::ByName{});

TEST(EmptyWeaponOffer, NoOfferForAWeaponNotInHandOrWithInfiniteAmmunition) {
    ArmedHero rig;
    engine::GameObject& helpsObject = rig.world.CreateObject("Helps");
    helpsObject.AddComponent<TestHelp>();
    auto& helps = helpsObject.AddComponent<HelpfullAdsManager>();
    int offers = 0;
    helps.OfferShownEvent.Add([&offers](HelpfullAdsType) { ++offers; });
    rig.gun.ammoInCartridgeCount = 0;
    rig.gun.AmmoOutOfCartridgeCount = 0;
    // With infinite ammunition, zero counts do not make the weapon empty.
    rig.gun.IsFiniteAmmo = false;
    rig.Frames(10, {.aim = true, .fire = true});
    EXPECT_EQ(0, offers);

    rig.gun.IsFiniteAmmo = true;
    rig.weapons->ActivateFists();
    // Asked directly, because with fists in hand the hero's own step no longer asks the pistol. It
    // is finite and empty now, so being out of hand is what holds the offer back.
    rig.gun.GetRangedAttackState();
    EXPECT_EQ(0, offers);
}

TEST(EmptyWeaponOffer, AMissingHelpKindIsLoggedNotThrownIntoTheHerosStep) {
    testing_support::LogCapture log;
    ArmedHero rig;
    // No help is added beside the manager, so the lookup for the Ammo kind has to fail.
    rig.world.CreateObject("Helps").AddComponent<HelpfullAdsManager>();
    rig.gun.ammoInCartridgeCount = 0;
    rig.gun.AmmoOutOfCartridgeCount = 0;
    EXPECT_NO_THROW(rig.gun.GetRangedAttackState());
    EXPECT_TRUE(log.Contains("HelpfullAds for Ammo type not found!"));
}

// ---- The player's scatter and stamina shots ----

TEST(PlayerScatter, TheScatterStatWidensAConeButNeverMakesOneFromNoAngle) {
    ArmedHero rig;
    rig.AddStat(StatsList::ScatterBullets, 3.f);
    engine::Random::Seed(11);
    rig.gun.ScatterAngle = 0.f;
    // Start is called after the angle or the stat is set, here and below, so that the gun picks up
    // the new values.
    rig.gun.Start();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(engine::Vector3(0.f), rig.gun.GetScatterVector());

    rig.gun.ScatterAngle = 10.f;
    rig.gun.Start();
    // Scatter is an offset at unit distance, so 10 degrees give tan(10°), about 0.176. The stat of
    // 3 allows up to 0.529. The widest of 300 draws must pass the first and stay within the
    // second.
    const float cone = std::tan(10.f * 3.14159265f / 180.f);
    float widest = 0.f;
    for (int i = 0; i < 300; ++i) widest = std::max(widest, glm::length(rig.gun.GetScatterVector()));
    EXPECT_GT(widest, cone);
    EXPECT_LE(widest, 3.f * cone + 1e-5f);
}

TEST(PlayerStaminaShots, AShotOfAStaminaGunCostsItsEnergyAndTheCounterIsTheStaminaLeft) {
    ArmedHero rig;
    rig.player->stats.stamina.RegenPerSecond = 0.f;
    auto& blaster = rig.hero->CreateChild("Blaster").AddComponent<Game::Weapons::EnergyAmmoRangedWeapon>();
    blaster.EnergyPerShot = 2.f;
    blaster.Init();
    rig.player->stats.stamina.Set(57.9f);

    // The counter is the number of whole shots left: 57.9 / 2 = 28.95, shown as 28. One shot then
    // takes 2 and leaves 55.9.
    EXPECT_EQ(28, blaster.AmmoInCartridgeCount());
    EXPECT_EQ("28", blaster.AmmoCountText());
    blaster.ChangeAmmo(-1);
    EXPECT_NEAR(55.9f, rig.player->stats.stamina.Current, 1e-4f);

    // One point is less than the 2 a shot costs. The gun goes idle and does not reload, since it
    // has no cartridge to fill.
    rig.player->stats.stamina.Set(1.f);
    EXPECT_EQ(RangedAttackState::Idle, blaster.GetRangedAttackState());
    EXPECT_FALSE(blaster.IsRecharging);
}

TEST(PlayerStaminaShots, AStaminaGunWithoutACostChargesOneAShot) {
    testing_support::LogCapture log;
    ArmedHero rig;
    rig.player->stats.stamina.RegenPerSecond = 0.f;
    auto& blaster = rig.hero->CreateChild("Blaster").AddComponent<Game::Weapons::EnergyAmmoRangedWeapon>();
    blaster.EnergyPerShot = 0.f;
    blaster.Init();
    rig.player->stats.stamina.Set(20.f);

    // A cost of zero is replaced by 1, which also avoids a division by zero: 20 stamina makes 20
    // shots, and a shot leaves 19. The log mentions the field.
    EXPECT_EQ(20, blaster.AmmoInCartridgeCount());
    blaster.ChangeAmmo(-1);
    EXPECT_NEAR(19.f, rig.player->stats.stamina.Current, 1e-4f);
    EXPECT_TRUE(log.Contains("EnergyPerShot"));
}

// ---- The shoot alarm ----

TEST(ShootAlarm, OnlyThePlayersShotsAlarmTheStreet) {
    ArmedHero rig;
    auto& aiming =
        rig.world.CreateObject("TargetManager").AddComponent<Game::GlobalComponent::TargetManager>();
    (void)aiming;
    // One idle frame lets the new target manager and the hero settle before the listener is
    // attached.
    rig.Frame({});
    auto& registry = Game::Character::Extras::EntityManager::Instance();
    int alarms = 0;
    float range = 0.f;
    const int token = registry.OverallAlarmEvent.Add(
        [&](Game::Character::HitEntity*, Game::Character::HitEntity*, const engine::Vector3&, float r) {
            ++alarms;
            range = r;
        });
    rig.gun.ammoInCartridgeCount = 5;
    rig.gun.AmmoCartridgeCapacity = 5;
    rig.gun.ShootAlarmRange = 12.f;

    rig.gun.Attack(rig.player);
    EXPECT_EQ(1, alarms);
    EXPECT_FLOAT_EQ(12.f, range);

    // Long enough for the attack delay to pass, so the second shot is not refused.
    rig.world.RunFor(3.f);
    rig.gun.ShootAlarmRange = 0.f;
    rig.gun.Attack(rig.player);
    EXPECT_EQ(1, alarms);
    // Two rounds of five are gone, so the second shot was fired and stayed silent because its
    // range was 0.
    EXPECT_EQ(3, rig.gun.ammoInCartridgeCount);
    // The handler refers to locals of this test, so it must leave the shared registry before they
    // go out of scope.
    registry.OverallAlarmEvent.Remove(token);
}

}  // namespace
