/*
 * Checks kill combos from the killing blow to the effects they set off. A victim's Die reports the
 * kill to ComboManager, which counts one chain overall and one per weapon and raises an event for
 * each. A weapon's combo controller starts the effects whose multiplier is reached; these change
 * the weapon or the hero, and have to take back exactly what they gave. The tests set everything
 * up, run a few frames so the components start, and only then kill. In the main fixture the window
 * between kills is fixed at three seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character/HitEntity.h"
#include "character/LevelManager.h"
#include "character/PlayerInfoManager.h"
#include "core/QualityManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/HeroRig.h"
#include "support/LogCapture.h"
#include "support/Profile.h"
#include "vehicles/VehicleStatus.h"
#include "weapons/ComboManager.h"
#include "weapons/DamageBurstCombo.h"
#include "weapons/DefenceBurstCombo.h"
#include "weapons/ImuneToFallCombo.h"
#include "weapons/KillRewardCombos.h"
#include "weapons/MeleeDamageTrigger.h"
#include "weapons/SpeedBurstCombo.h"
#include "weapons/WeaponComboController.h"

using engine::GameObject;
using Game::Character::HitEntity;
using Game::Weapons::ComboManager;
using Game::Weapons::DamageBurstCombo;
using Game::Weapons::ImuneToFallCombo;
using Game::Weapons::MeleeWeapon;
using Game::Weapons::SpecialWeaponComboController;
using Game::Weapons::SpeedBurstCombo;
using testing_support::HeroRig;

namespace {

/// Records what a combo event carried.
struct EventLog {
    std::vector<ComboManager::ComboInfo> seen;
    void Record(const ComboManager::ComboInfo& info) { seen.push_back(info); }
};

/// The hero with fists and a pistol (a Glock), a knife in his belt, the combo manager with its
/// meter, and victims to kill. A second is 50 frames.
struct ComboTest : ::testing::Test {
    testing_support::Profile prefs;
    // Declared after the profile and so destroyed before it, which keeps the profile in place
    // while the scene ends.
    std::unique_ptr<HeroRig> rig = std::make_unique<HeroRig>();
    GameObject& managerObject = rig->world.CreateObject("Combos");
    ComboManager& combos = managerObject.AddComponent<ComboManager>();
    GameObject& panel = rig->world.CreateObject("ComboPanel");
    engine::Text& text = panel.CreateChild("Text").AddComponent<engine::Text>();
    engine::Slider& slider = panel.CreateChild("Slider").AddComponent<engine::Slider>();
    MeleeWeapon& knife = rig->hero->CreateChild("Knife").AddComponent<MeleeWeapon>();
    EventLog overall, weapon;
    int victims = 0;

    ComboTest() {
        // The panel, text and slider are linked before the first frame, since a manager starting
        // without them logs that components are missing.
        combos.ComboPanel = panel;
        combos.ComboMeterText = &text;
        combos.ComboMeterSlider = &slider;
        combos.AutoСalculateMaxTime = false;
        rig->pistol->WeaponNameInList = WeaponNameList::Glock;
        knife.WeaponNameInList = WeaponNameList::Knife;
        Hold(*rig->pistol);
        combos.OverallComboEvent.Add([this](const ComboManager::ComboInfo& i) { overall.Record(i); });
        combos.WeaponComboEvent.Add([this](const ComboManager::ComboInfo& i) { weapon.Record(i); });
        // Starts the components and moves the game time off 0, the value previousKillTime holds
        // when no chain is running.
        Seconds(0.1f);
    }

    // Adding a half rounds to the nearest frame, so a product that lands just under 80 for 1.6 s
    // is not cut to 79.
    void Seconds(float seconds) { rig->Frames(int(seconds * 50.f + 0.5f)); }
    // Sets the current weapon directly, without the steps of a real weapon change; a kill without
    // a marker is counted for whatever is held at that moment.
    void Hold(Game::Weapons::Weapon& held) { rig->weapons->currentWeapon = &held; }
    template <class T = HitEntity>
    T& Victim() {
        T& victim = rig->world.CreateObject("Thug" + std::to_string(++victims)).AddComponent<T>();
        victim.Initialization(true);
        return victim;
    }
    /// A victim killed by the hero: through the registry's kill event, as in the game.
    template <class T = HitEntity>
    T& Kill(WeaponNameList marker = WeaponNameList::None) {
        T& victim = Victim<T>();
        // Must be set before Die, which reports the kill. With None the held weapon is counted
        // instead.
        victim.KilledByAbillity = marker;
        victim.Die(rig->player);
        return victim;
    }
    bool MeterShown() const { return panel.activeSelf(); }
    void AddLevels() {
        GameObject& levels = rig->world.CreateObject("Levels");
        levels.AddComponent<Game::Character::PlayerInfoManager>();
        levels.AddComponent<Game::Character::LevelManager>();
    }
    // Reads the info manager's instance, so AddLevels has to be called first.
    static int Experience() {
        using Game::Character::PlayerInfoManager;
        return PlayerInfoManager::Instance().GetInfoValue(Game::Character::PlayerInfoType::Experience);
    }
};

TEST(ComboWindowTest, TheWindowComesFromThePedestrianSettingUnlessFixed) {
    // The automatic windows match 90 divided by the pedestrian count with the fraction dropped, so
    // 4 gives 22 and not 22.5; `mult` scales that, 18 x 2 = 36. A count of 0 gives 0, and a window
    // that is not automatic returns the 3 passed in.
    const struct {
        bool automatic;
        float mult;
        int pedestrians;
        float window;
    } cases[] = {
        {true, 1.f, 5, 18.f}, {true, 1.f, 4, 22.f}, {true, 1.f, 10, 9.f},
        {true, 2.f, 5, 36.f}, {true, 1.f, 0, 0.f},  {false, 1.f, 5, 3.f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComboManager::ComboWindow(c.automatic, c.mult, c.pedestrians, 3.f), c.window)
            << "pedestrians " << c.pedestrians << " automatic " << c.automatic;
}

TEST(ComboWindowTest, TheManagerTakesTheStoredSettingWhenItStarts) {
    testing_support::Profile prefs;
    // Stored before the scene exists, because the manager reads the setting when it starts.
    Game::GlobalComponent::Quality::QualityManager::SetCountPedestrians(4);
    HeroRig rig;
    ComboManager& combos = rig.world.CreateObject("Combos").AddComponent<ComboManager>();
    // Opened before the first frame, in which this manager, given no panel, text or slider, logs
    // its message.
    testing_support::LogCapture log;
    rig.Frame({});
    EXPECT_EQ(combos.maxTimeBetweenKills, 22.f);
    EXPECT_EQ(combos.MaxTimeBetweenKills, 22.f);
    EXPECT_TRUE(log.Contains("Some components of ComboManager was NOT be seted"));
}

TEST_F(ComboTest, KillsASecondApartChainOverallAndPerWeapon) {
    const struct {
        const char* name;
        bool knifeForTheThird;
        int weaponCombo;
        WeaponNameList weapon;
    } cases[] = {
        {"same pistol", false, 3, WeaponNameList::Glock},
        {"knife for the third", true, 1, WeaponNameList::Knife},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        combos.ResetAllCombos();
        Hold(*rig->pistol);
        Kill();
        Seconds(1.f);
        Kill();
        Seconds(1.f);
        // A change of weapon restarts only the weapon's own chain: overall the third kill still
        // makes 3, while the knife stands at 1.
        if (c.knifeForTheThird) Hold(knife);
        HitEntity& last = Kill();
        EXPECT_EQ(combos.OverallComboInfo().ComboMultiplier, 3);
        EXPECT_EQ(combos.WeaponComboInfo().ComboMultiplier, c.weaponCombo);
        EXPECT_EQ(combos.WeaponComboInfo().WeaponNameInList, c.weapon);
        EXPECT_EQ(combos.OverallComboInfo().LastVictim.Get(), &last);
        EXPECT_EQ(weapon.seen.back().ComboMultiplier, c.weaponCombo);
        // Longer than the window, so no chain is running when the next case begins.
        Seconds(3.5f);
    }
}

TEST_F(ComboTest, AnAbilityKillCountsWithItsMarker) {
    // The pistol is still in hand, so the marker on the victim takes precedence over the held
    // weapon.
    Kill(WeaponNameList::SuperKick);
    EXPECT_EQ(combos.WeaponComboInfo().WeaponNameInList, WeaponNameList::SuperKick);
    Kill(WeaponNameList::SuperKick);
    EXPECT_EQ(combos.WeaponComboInfo().ComboMultiplier, 2);
    // Without a marker the pistol counts again, and as the weapon has changed its chain begins at
    // 1.
    Kill();
    EXPECT_EQ(combos.WeaponComboInfo().WeaponNameInList, WeaponNameList::Glock);
    EXPECT_EQ(combos.WeaponComboInfo().ComboMultiplier, 1);
}

TEST_F(ComboTest, AVehicleKillTouchesNeitherTheCombosNorTheTimer) {
    Kill();
    const float killTime = combos.previousKillTime;
    // Moves the clock on, so that a timer wrongly set by the vehicle kill would show a different
    // time.
    Seconds(1.f);
    Kill<Game::Vehicle::VehicleStatus>();
    EXPECT_EQ(combos.previousKillTime, killTime);
    EXPECT_EQ(combos.OverallComboInfo().ComboMultiplier, 1);
    EXPECT_EQ(overall.seen.size(), 1u);
}

TEST_F(ComboTest, AKillWithoutAVictimIsLoggedAndNotCounted) {
    testing_support::LogCapture log;
    combos.ComboCount(nullptr);
    EXPECT_TRUE(log.Contains("without a victim"));
    EXPECT_TRUE(overall.seen.empty());
    // Still 0, so the next real kill opens a chain as if this call had not happened.
    EXPECT_EQ(combos.previousKillTime, 0.f);
}

TEST_F(ComboTest, AKillAfterAMissedWindowOnlyRestartsTheTimer) {
    Kill();
    Kill();
    // The window ran out in this very frame, before the manager's frame reset the chain.
    combos.previousKillTime = engine::Time::GameTime() - 4.f;
    // Four seconds exceed the window, so this kill neither extends the old chain nor counts as the
    // first of a new one. It only sets the time, and the kill a second later is the one that makes
    // 1.
    Kill();
    EXPECT_EQ(combos.previousKillTime, engine::Time::GameTime());
    EXPECT_EQ(combos.OverallComboInfo().ComboMultiplier, 0);
    EXPECT_EQ(combos.previousWeapon, WeaponNameList::None);
    // The old chain's info is not raised again (its effects would fire once more).
    EXPECT_EQ(overall.seen.size(), 2u);
    Seconds(1.f);
    Kill();
    EXPECT_EQ(combos.OverallComboInfo().ComboMultiplier, 1);
    EXPECT_EQ(combos.WeaponComboInfo().ComboMultiplier, 1);
}

TEST_F(ComboTest, TheChainEndsAndTheMeterIdlesWhenTheWindowRunsOut) {
    Kill();
    Kill();
    // This fixture has no weapon controller to feed the meter, so the call is made by hand.
    combos.UpdateComboMeter(2, "Glock", false);
    ASSERT_TRUE(MeterShown());
    EXPECT_EQ(text.text, "X2 COMBO with Glock");
    // Half of the three seconds, so the slider stands near 0.5; the next 1.6 s bring the total to
    // 3.1 s, just past the end.
    Seconds(1.5f);
    EXPECT_NEAR(slider.value(), 0.5f, 0.02f);
    Seconds(1.6f);
    EXPECT_FALSE(MeterShown());
    EXPECT_EQ(combos.previousKillTime, 0.f);
    EXPECT_EQ(combos.OverallComboInfo().ComboMultiplier, 0);
    EXPECT_EQ(combos.previousWeapon, WeaponNameList::None);
}

TEST_F(ComboTest, InAVehicleOnlyTheOverallComboIsRaised) {
    rig->interactions->inVehicle = true;
    Kill();
    EXPECT_EQ(overall.seen.size(), 1u);
    EXPECT_TRUE(weapon.seen.empty());
}

TEST_F(ComboTest, ThePlayersDeathEndsTheCombosOnce) {
    int deaths = 0;
    rig->deaths->PlayerDiedEvent.Add([&](float) { ++deaths; });
    Kill();
    Kill();
    rig->player->Die();
    // Die has already reported this death. The second report must be ignored, or listeners would
    // handle one death twice.
    rig->deaths->OnPlayerDie();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(combos.OverallComboInfo().ComboMultiplier, 0);
    EXPECT_EQ(combos.WeaponComboInfo().ComboMultiplier, 0);
    // Coming back to life lets the next death be reported, which makes the count 2.
    rig->player->Resurrect();
    rig->player->Die();
    EXPECT_EQ(deaths, 2);
}

TEST_F(ComboTest, ADeathInAVehicleEndsTheCombosToo) {
    int deaths = 0;
    rig->deaths->PlayerDiedEvent.Add([&](float) { ++deaths; });
    Kill();
    // Set after the kill, so there is a running combo for the death to end.
    rig->interactions->inVehicle = true;
    rig->player->Die();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(rig->deaths->dieInCar);
    EXPECT_EQ(combos.OverallComboInfo().ComboMultiplier, 0);
}

// ---- Combo effects through a weapon's combo controller ----

/// A combo controller on the knife with effects on child objects of the knife.
struct ComboEffectsTest : ComboTest {
    SpecialWeaponComboController& controller =
        knife.gameObject().AddComponent<SpecialWeaponComboController>();

    template <class T>
    T& Effect(int fromMultiplier) {
        // A child of the knife, so switching the knife's object off reaches the effect too.
        T& effect = knife.gameObject().CreateChild("Effect").AddComponent<T>();
        // Effects with the same starting multiplier share one trigger entry; a new entry is added
        // only when none matches.
        for (auto& trigger : controller.comboEffectTriggers)
            if (trigger.ComboTriggerMultiplier == fromMultiplier) {
                trigger.ComboEffects.push_back(&effect);
                return effect;
            }
        controller.comboEffectTriggers.push_back({fromMultiplier, {&effect}});
        return effect;
    }
    /// Knife kills, one frame apart.
    void KnifeKills(int count) {
        // The knife stays in hand afterwards, so a later plain Kill also counts for it.
        Hold(knife);
        for (int i = 0; i < count; ++i) {
            Kill();
            rig->Frame({});
        }
    }
};

TEST_F(ComboEffectsTest, ADamageBurstRaisesTheKnifeAndItsTriggersAndTakesItBack) {
    auto& trigger = knife.gameObject().CreateChild("Blade").AddComponent<Game::Weapons::MeleeDamageTrigger>();
    // Linked before SetDamage, so the blade's trigger receives the same 40 as the knife.
    knife.MeleeAnimations.push_back({Game::Weapons::MeleeAttackState::None, &trigger, 0.5f});
    knife.SetDamage(40.f);
    auto& burst = Effect<DamageBurstCombo>(1);
    burst.MaxStacks = 3;
    Seconds(0.1f);

    // Each stack adds a tenth of the original 40. Four kills reach the limit of three stacks, so
    // the damage is 40 + 3 x 4 = 52.
    KnifeKills(4);
    EXPECT_FLOAT_EQ(knife.Damage, 52.f);
    EXPECT_FLOAT_EQ(trigger.Damage, 52.f);
    // Just past the five seconds the burst lasts, counted from the last kill that restarted it.
    Seconds(5.1f);
    EXPECT_FALSE(burst.IsActive());
    EXPECT_FLOAT_EQ(knife.Damage, 40.f);
    EXPECT_FLOAT_EQ(trigger.Damage, 40.f);
}

TEST_F(ComboEffectsTest, AWeaponPutAwayKeepsNoBurst) {
    knife.SetDamage(40.f);
    auto& burst = Effect<DamageBurstCombo>(1);
    // Long enough that only switching the knife off can end the burst within this test.
    burst.EffectDuration = 30.f;
    Seconds(0.1f);
    KnifeKills(1);
    ASSERT_FLOAT_EQ(knife.Damage, 44.f);
    // Back in its pool the weapon's object and the burst under it get no more steps.
    knife.gameObject().SetActive(false);
    EXPECT_FALSE(burst.IsActive());
    EXPECT_FLOAT_EQ(knife.Damage, 40.f);
}

TEST_F(ComboEffectsTest, TwoBurstsOnOneWeaponEachScaleTheUnburstDamage) {
    knife.SetDamage(40.f);
    auto& first = Effect<DamageBurstCombo>(1);
    auto& second = Effect<DamageBurstCombo>(2);
    second.EffectDuration = 20.f;
    Seconds(0.1f);

    // The first kill starts `first` and the second reaches `second`. Each adds a tenth of 40,
    // giving 48, where scaling the already raised 44 would give 48.4. This also lets them stop in
    // either order without disturbing the other's share.
    KnifeKills(2);
    EXPECT_FLOAT_EQ(knife.Damage, 48.f);
    first.StopEffect();
    EXPECT_FLOAT_EQ(knife.Damage, 44.f);
    second.StopEffect();
    EXPECT_FLOAT_EQ(knife.Damage, 40.f);
}

TEST_F(ComboEffectsTest, ASpeedBurstScalesTheSpeedsOfTheMomentAndGivesBackItsShare) {
    auto& burst = Effect<SpeedBurstCombo>(1);
    burst.MaxStacks = 2;
    auto& driver = *rig->driver;
    Seconds(0.1f);
    // An upgrade after the scene started.
    driver.SetAirSpeed(8.f);
    driver.ClimbingSpeed = 2.f;
    driver.SetSpeedMults({1.5f, 1.f});

    // Two stacks add a fifth of each speed as it is now, after the upgrade: 8 becomes 9.6, 2
    // becomes 2.4, and the multipliers 1.5 and 1 become 1.8 and 1.2.
    KnifeKills(2);
    EXPECT_FLOAT_EQ(driver.AirSpeed(), 9.6f);
    EXPECT_FLOAT_EQ(driver.ClimbingSpeed, 2.4f);
    EXPECT_FLOAT_EQ(driver.SpeedMults().x, 1.8f);
    EXPECT_FLOAT_EQ(driver.SpeedMults().y, 1.2f);
    // Another upgrade while the burst runs stays after it.
    driver.SetAirSpeed(driver.AirSpeed() + 1.f);
    burst.StopEffect();
    EXPECT_FLOAT_EQ(driver.AirSpeed(), 9.f);
    EXPECT_FLOAT_EQ(driver.ClimbingSpeed, 2.f);
    EXPECT_FLOAT_EQ(driver.SpeedMults().x, 1.5f);
}

TEST_F(ComboEffectsTest, ADefenceBurstAddsToTheDefenceOfTheMomentAndGivesBackWhatItAdded) {
    using Game::Character::DamageType;
    auto& burst = Effect<Game::Weapons::DefenceBurstCombo>(1);
    burst.MaxStacks = 2;
    burst.DefencePerStack.SetValue(DamageType::Bullet, 0.1f);
    Seconds(0.1f);
    const struct {
        const char* name;
        float before, during;
    } cases[] = {{"armour put on after the start", 0.5f, 0.7f}, {"near the limit", 0.9f, 1.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& defence = rig->player->Defence;
        defence.SetValue(DamageType::Explosion, 0.3f);
        defence.SetValue(DamageType::Bullet, c.before);
        // Two stacks add 0.2, so 0.5 becomes 0.7. From 0.9 the sum is held at 1, which means only
        // 0.1 was really added and only that may be taken back. Explosion has no share per stack
        // and stays at 0.3.
        KnifeKills(2);
        EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Bullet), c.during);
        burst.StopEffect();
        EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Bullet), c.before);
        EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Explosion), 0.3f);
        combos.ResetAllCombos();
    }
}

TEST_F(ComboEffectsTest, FallImmunityGivesBackExactlyTheHoldsItTook) {
    auto& immunity = Effect<ImuneToFallCombo>(1);
    immunity.CollisionInvul = immunity.ExplosionInvul = true;
    immunity.MaxStacks = 5;
    immunity.MultAsStackCount = true;
    auto& player = *rig->player;
    // A flight protection holds the collision immunity meanwhile.
    player.SetRDCollInvul(true);
    Seconds(0.1f);

    // The multipliers 1, 2 and 3 become the stack count in turn, so the effect is started three
    // times before it is stopped once.
    KnifeKills(3);
    EXPECT_EQ(immunity.currStacks, 3);
    EXPECT_TRUE(player.RDFullInvul());
    // Gives back the effect's own holds only: collision immunity stays because of the hold taken
    // above, while explosion immunity, held by nobody else, ends.
    immunity.StopEffect();
    EXPECT_TRUE(player.RDCollInvul());
    EXPECT_FALSE(player.RDExpInvul());
    // One release is enough. A hold left over from the repeated starts would keep the immunity on
    // here.
    player.SetRDCollInvul(false);
    EXPECT_FALSE(player.RDCollInvul());
}

TEST_F(ComboEffectsTest, AFinisherStopsTheOthersAndLocksCombosForItsDuration) {
    auto& burst = Effect<DamageBurstCombo>(1);
    // Outlasts the test, so only the finisher can be what stops this burst.
    burst.EffectDuration = 30.f;
    auto& finisher = Effect<Game::Weapons::EnrageCombo>(3);
    finisher.IsFinisher = true;
    knife.SetDamage(40.f);
    Seconds(0.1f);

    // The third kill reaches the finisher, which ends the burst started by the first, hides the
    // meter and locks combos.
    KnifeKills(3);
    EXPECT_TRUE(finisher.IsActive());
    EXPECT_FALSE(burst.IsActive());
    EXPECT_FLOAT_EQ(knife.Damage, 40.f);
    EXPECT_FALSE(MeterShown());
    EXPECT_FALSE(controller.comboAllowed);
    KnifeKills(1);
    EXPECT_FALSE(burst.IsActive());
    EXPECT_FALSE(MeterShown());

    // Outlasts both the finisher and the kill window, so combos are allowed again and the next
    // kill counts as 1.
    Seconds(5.f);
    EXPECT_TRUE(controller.comboAllowed);
    EXPECT_EQ(combos.WeaponComboInfo().ComboMultiplier, 0);
    KnifeKills(1);
    EXPECT_EQ(combos.WeaponComboInfo().ComboMultiplier, 1);
    EXPECT_TRUE(burst.IsActive());
}

TEST_F(ComboEffectsTest, OnlyTheLinkedWeaponsCombosFireAndTheMeterNamesIt) {
    auto& burst = Effect<Game::Weapons::EnrageCombo>(1);
    // The meter shows this name; a knife left without one appears as "Knife".
    knife.Name = "Butcher's knife";
    Seconds(0.1f);
    Hold(*rig->pistol);
    Kill();
    rig->Frame({});
    EXPECT_FALSE(burst.IsActive());
    EXPECT_FALSE(MeterShown());
    KnifeKills(2);
    EXPECT_TRUE(burst.IsActive());
    EXPECT_TRUE(MeterShown());
    // The 2 is the knife's own count. The pistol kill before it belongs to the overall chain,
    // which stands at 3.
    EXPECT_EQ(text.text, "X2 COMBO with Butcher's knife");
}

TEST_F(ComboEffectsTest, KillsOfOneBlastShowTheirWholeCount) {
    Effect<Game::Weapons::EnrageCombo>(1);
    Seconds(0.1f);
    Hold(knife);
    // No frame runs between these kills, so the meter has to show the last count reached and not
    // the first.
    for (int i = 0; i < 3; ++i) Kill();
    rig->Frame({});
    EXPECT_EQ(text.text, "X3 COMBO with Knife");
    Kill();
    // Asks for the meter to be hidden in the same frame as a kill; the waiting count of that kill
    // must not bring it back.
    combos.UpdateComboMeter(0, "", true);
    rig->Frame({});
    EXPECT_FALSE(MeterShown());
}

TEST_F(ComboEffectsTest, EnteringAVehicleStopsTheEffectsBesideOtherListeners) {
    int otherListener = 0;
    rig->player->PlayerGetInOutVehicleEvent.Add([&](bool) { ++otherListener; });
    auto& burst = Effect<Game::Weapons::EnrageCombo>(1);
    Seconds(0.1f);
    KnifeKills(1);
    ASSERT_TRUE(burst.IsActive());
    // Raised by hand, since no vehicle is involved. The effect has to end without the other
    // subscriber losing its call.
    rig->player->PlayerGetInOutVehicleEvent(true);
    EXPECT_FALSE(burst.IsActive());
    EXPECT_EQ(otherListener, 1);
}

TEST_F(ComboEffectsTest, EffectsStartedForAnotherPlayerModelEndWhenHeDrives) {
    auto& burst = Effect<Game::Weapons::EnrageCombo>(1);
    Seconds(0.1f);
    GameObject& otherModel = rig->world.CreateObject("OtherHero");
    auto& other = otherModel.AddComponent<Game::Character::Player>();
    // From here the registry names the new model as the player, so effects started next are tied
    // to its vehicle event.
    rig->registry->Player = &other;
    controller.OnCombo({WeaponNameList::Knife, 1, {}});
    ASSERT_TRUE(burst.IsActive());
    // The former hero's event no longer concerns these effects; only the one raised on `other`
    // below ends them.
    rig->player->PlayerGetInOutVehicleEvent(true);
    EXPECT_TRUE(burst.IsActive());
    other.PlayerGetInOutVehicleEvent(true);
    EXPECT_FALSE(burst.IsActive());
}

TEST_F(ComboEffectsTest, KillRewardsGrowWithTheComboUpToTheirCaps) {
    AddLevels();
    auto& experience = Effect<Game::Weapons::ExperienceBurstCombo>(1);
    auto& health = Effect<Game::Weapons::HPRegenCombo>(1);
    experience.MaxAdditionalExpMult = 0.15f;
    health.PerKillHPRegen = 0.1f;
    health.MaxAdditionalHPRegen = 0.25f;
    Seconds(0.1f);
    // Low enough that neither regeneration reaches full health, which would hide the amounts.
    rig->player->Health.Set(10.f);
    const int expBefore = Experience();

    // Carries a living victim, because the experience is granted for it; the controller is then
    // called directly to choose the multiplier.
    ComboManager::ComboInfo info{WeaponNameList::Knife, 2, &Victim()};
    controller.OnCombo(info);
    EXPECT_EQ(Experience() - expBefore, 10);  // 0.05 x 2 of 100
    // Adds 0.1 x 2 of 100 to the 10. At multiplier 5 the share would be 0.5 but is capped at 0.25,
    // so 30 becomes 55.
    EXPECT_FLOAT_EQ(rig->player->Health.Current, 30.f);
    info.ComboMultiplier = 5;
    controller.OnCombo(info);
    EXPECT_EQ(Experience() - expBefore, 25);  // capped at 0.15
    EXPECT_FLOAT_EQ(rig->player->Health.Current, 55.f);
    // The reward is handed out at once, so nothing stays active that would need stopping.
    EXPECT_FALSE(experience.IsActive());
}

TEST_F(ComboEffectsTest, AVictimAlreadyGoneGrantsNoExperience) {
    AddLevels();
    Effect<Game::Weapons::ExperienceBurstCombo>(1);
    Seconds(0.1f);
    const int expBefore = Experience();
    HitEntity& victim = Victim();
    ComboManager::ComboInfo info{WeaponNameList::Knife, 3, &victim};
    rig->world.Destroy(victim.gameObject());
    // The frame completes the removal, leaving `info` with a victim that no longer exists when the
    // controller receives it.
    rig->Frame({});
    controller.OnCombo(info);
    EXPECT_EQ(Experience(), expBefore);
}

}  // namespace
