/*
 * Drives the manager that tracks the player's standing with factions and the relations between
 * factions. The fixture holds a profile store, a world, a pool, two gauges and the scene data; a
 * test edits that data first and then calls Create, which copies it into a template and
 * instantiates it. From there tests change standings, commit crimes or attack entities, let the
 * world run so standings recover, and read the result from the manager, the gauges or the stored
 * arrays. The save test also destroys the manager and builds another over the same store.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "character/FactionsManager.h"
#include "character/HitEntity.h"
#include "content/core/GameServices.h"
#include "core/BaseProfile.h"
#include "core/PoolManager.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "support/Profile.h"
#include "support/TestWorld.h"

using namespace Game::Character;
using engine::Slider;
using testing_support::TestWorld;

namespace {

/// A scene with a pool, the two police gauges and a manager built from scene data.
struct FactionsTest : ::testing::Test {
    // Declared ahead of the world, so the world and its components are destroyed while the store
    // still exists.
    testing_support::Profile profile;
    engine::MemoryPreferenceStore& store = profile.store;
    TestWorld world;
    PoolManager& pool = content::BuildPools(world);
    Slider& stars = world.CreateObject("Stars").AddComponent<Slider>();
    Slider& standing = world.CreateObject("Standing").AddComponent<Slider>();
    std::vector<PlayerRelations> defaults{{Faction::Police, 0.f}, {Faction::Gang, -3.f}};
    std::vector<NpcRelations> table;

    ~FactionsTest() override {}

    /// A manager created the way a scene creates it: its scene data set before its creation step.
    FactionsManager& Create() {
        // The callback fills the template's component from the fixture's members, so a later edit
        // to `defaults` or `table` reaches the next manager and not one already made.
        engine::GameObject& prefab = world.CreateTemplate("Factions", [this](engine::GameObject& root) {
            auto& manager = root.AddComponent<FactionsManager>();
            manager.PlayerDefaultRelations = defaults;
            manager.NpcRelationsList = table;
            manager.CopRelationSlider = &stars;
            manager.CopRelationSubSlider = &standing;
        });
        return *world.Instantiate(prefab).GetComponent<FactionsManager>();
    }
    void Crimes(FactionsManager& manager, int count) {
        for (int i = 0; i < count; ++i) manager.CommitedACrime();
    }
};

TEST_F(FactionsTest, RelationsFollowTheRulesInOrder) {
    table = {{Faction::Gang, Faction::Police, Relations::Hostile},
             {Faction::Mafia, Faction::Gang, Relations::Friendly}};
    FactionsManager& manager = Create();
    manager.ChangePlayerRelations(Faction::Police, -12.f);
    struct Case {
        Faction a, b;
        Relations expected;
    };
    // The rows show which rule wins. NoneFaction is settled before equality, since two
    // NoneFactions are Neutral while two Gangs are Hostile. A pair with the player then uses the
    // standing, where the Gang's -3 is Neutral; other pairs use the table, where the order of the
    // two factions does not matter.
    const Case cases[] = {
        {Faction::Gang, Faction::Gang, Relations::Hostile},
        {Faction::Player, Faction::Player, Relations::Hostile},
        {Faction::Player, Faction::NoneFaction, Relations::Neutral},
        {Faction::NoneFaction, Faction::NoneFaction, Relations::Neutral},
        {Faction::Police, Faction::Player, Relations::Hostile},
        {Faction::Player, Faction::Police, Relations::Hostile},
        {Faction::Player, Faction::Gang, Relations::Neutral},
        {Faction::Police, Faction::Gang, Relations::Hostile},
        {Faction::Gang, Faction::Mafia, Relations::Friendly},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.GetRelations(c.a, c.b), c.expected) << int(c.a) << " against " << int(c.b);
}

TEST_F(FactionsTest, StandingReadsAsRelationsAtTheThresholds) {
    FactionsManager& manager = Create();
    // Both thresholds are inclusive: exactly -10 and exactly 10 already leave Neutral.
    const std::pair<float, Relations> cases[] = {{-10.f, Relations::Hostile},
                                                 {-9.99f, Relations::Neutral},
                                                 {9.99f, Relations::Neutral},
                                                 {10.f, Relations::Friendly}};
    for (auto [value, expected] : cases) {
        // The finder returns a reference to the stored entry, creating one if needed, so this
        // writes the standing directly.
        manager.FindPlayerRelations(Faction::Rednecks).RelationValue = value;
        EXPECT_EQ(manager.GetPlayerRelations(Faction::Rednecks), expected) << value;
    }
    // Given a relation instead of a number, the call sets the standing rather than adding to it:
    // Friendly writes 10, and Hostile then takes that 10 to -10, not to 0.
    manager.ChangePlayerRelations(Faction::Rednecks, Relations::Friendly);
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Rednecks), 10.f);
    EXPECT_EQ(manager.GetPlayerRelationNormalized(Faction::Rednecks), 1.f);
    manager.ChangePlayerRelations(Faction::Rednecks, Relations::Hostile);
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Rednecks), -10.f);
    // Asking about a faction creates its entry at 0.
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Yakuza), 0.f);
    EXPECT_EQ(manager.playerRelationsList().back().NpcFaction, Faction::Yakuza);
}

TEST_F(FactionsTest, AMissingNpcPairIsAppendedNeutralAndShadowsLaterEntries) {
    FactionsManager& manager = Create();
    EXPECT_EQ(manager.GetNpcRelations(Faction::Mafia, Faction::Yakuza), Relations::Neutral);
    ASSERT_EQ(manager.NpcRelationsList.size(), 1u);
    EXPECT_EQ(manager.NpcRelationsList[0].FirstFaction, Faction::Mafia);
    // The list is searched from the front and in either order of the pair, so the Neutral entry
    // made by the lookup above hides this one and nothing further is appended.
    manager.NpcRelationsList.push_back({Faction::Yakuza, Faction::Mafia, Relations::Hostile});
    EXPECT_EQ(manager.GetNpcRelations(Faction::Yakuza, Faction::Mafia), Relations::Neutral);
    EXPECT_EQ(manager.NpcRelationsList.size(), 2u);
}

TEST_F(FactionsTest, CrimesLowerThePoliceToHostileAndRecoverTwentySecondsLater) {
    FactionsManager& manager = Create();
    world.RunFor(0.5f);
    Crimes(manager, 10);
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -10.f);
    EXPECT_EQ(manager.GetPlayerRelations(Faction::Police), Relations::Hostile);
    world.RunFor(0.2f);
    manager.CommitedACrime();  // already hostile: only the time moves
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -10.f);
    float crime = manager.lastCrimeTime();
    EXPECT_NEAR(crime, 0.7f, 0.03f);

    // Now 20.1 s after the ten crimes but 19.9 s after the last one, so an unchanged -10 shows
    // that the last crime restarted the wait.
    world.RunFor(19.9f);
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -10.f);
    // One more second passes the 20 s mark and gives back a single 0.5. The remaining 9.5 takes 19
    // such steps, which the next 20 s cover, and then the standing rests at 0.
    world.RunFor(1.f);
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -9.5f);
    EXPECT_EQ(manager.GetPlayerRelations(Faction::Police), Relations::Neutral);
    world.RunFor(20.f);
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Police), 0.f);
    world.RunFor(3.f);
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Police), 0.f);
}

TEST_F(FactionsTest, ACrimeJustAboveHostileStillCounts) {
    FactionsManager& manager = Create();
    // -9.5 is still Neutral, so the crime takes its full point and the result may pass -10.
    manager.ChangePlayerRelations(Faction::Police, -9.5f);
    manager.CommitedACrime();
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -10.5f);
    EXPECT_EQ(manager.GetPlayerRelations(Faction::Police), Relations::Hostile);
}

TEST_F(FactionsTest, ACrimeLowersEveryFactionFriendlyWithThePolice) {
    // Military appears in both orders and is lowered once per entry, to -2. The entry pairing the
    // police with themselves adds no second loss to the police.
    table = {{Faction::Police, Faction::Military, Relations::Friendly},
             {Faction::Civilian, Faction::Police, Relations::Friendly},
             {Faction::Gang, Faction::Police, Relations::Hostile},
             {Faction::Police, Faction::Police, Relations::Friendly},
             {Faction::Military, Faction::Police, Relations::Friendly}};
    FactionsManager& manager = Create();
    manager.CommitedACrime();
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -1.f);
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Civilian), -1.f);
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Military), -2.f);  // listed twice
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Gang), -3.f);      // its default, untouched
    // The player's death: police and their friends back to neutral.
    manager.ChangePlayerRelations(Faction::Police, Relations::Neutral);
    manager.ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Military), 0.f);
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Civilian), 0.f);
}

TEST_F(FactionsTest, AVictimIsOneCrimeUntilItGoesBackToThePool) {
    table = {{Faction::Civilian, Faction::Police, Relations::Friendly}};
    FactionsManager& manager = Create();
    engine::GameObject& prefab = world.CreateTemplate("Civilian", [](engine::GameObject& root) {
        root.AddComponent<HitEntity>().Faction = Faction::Civilian;
    });
    HitEntity* civilian = pool.GetFromPool<HitEntity>(prefab);
    for (int i = 0; i < 5; ++i) manager.PlayerAttackHuman(*civilian);
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -1.f);
    EXPECT_EQ(manager.VictimCount(), 1u);

    // Returning the entity makes the manager forget it, so the next attack after it is taken out
    // again counts as a fresh crime: -1 becomes -2.
    pool.ReturnToPool(civilian);
    EXPECT_EQ(manager.VictimCount(), 0u);
    civilian = pool.GetFromPool<HitEntity>(prefab);
    manager.PlayerAttackHuman(*civilian);
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -2.f);

    // Attacking a faction that is not friendly with the police is no crime.
    HitEntity& gangster = world.CreateObject("Gangster").AddComponent<HitEntity>();
    gangster.Faction = Faction::Gang;
    manager.PlayerAttackHuman(gangster);
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -2.f);
}

TEST_F(FactionsTest, ThePoliceGaugesShowTheStandingAndTheStars) {
    FactionsManager& manager = Create();
    EXPECT_FLOAT_EQ(standing.maxValue, 10.f);
    EXPECT_FLOAT_EQ(stars.maxValue, 0.005f);
    // The standing gauge shows the loss with its sign turned: -4 reads as 4, and a loss beyond 10
    // keeps it full.
    manager.ChangePlayerRelations(Faction::Police, -4.f);
    EXPECT_FLOAT_EQ(standing.value(), 4.f);
    EXPECT_FLOAT_EQ(stars.normalizedValue(), 0.f);
    // -4 - 2496 = -2500 fills the stars; adding 501 gives -1999, where they are empty while the
    // standing gauge stays full.
    manager.ChangePlayerRelations(Faction::Police, -2496.f);
    EXPECT_FLOAT_EQ(standing.normalizedValue(), 1.f);
    EXPECT_FLOAT_EQ(stars.normalizedValue(), 1.f);
    manager.ChangePlayerRelations(Faction::Police, 501.f);  // -1999
    EXPECT_FLOAT_EQ(stars.normalizedValue(), 0.f);
    EXPECT_FLOAT_EQ(standing.normalizedValue(), 1.f);
}

TEST_F(FactionsTest, StoredStandingLoadsWithoutPoliceAndCivilians) {
    // Two parallel arrays hold faction numbers and values, matched by position; they have to be
    // stored before the manager is created. Number 3 reads back as Gang with 12.5 in place of the
    // default -3, and 7 as Mafia with -4.
    BaseProfile::StoreArray(std::vector<int>{3, 7, 4}, FactionsManager::PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray(std::vector<float>{12.5f, -4.f, -8.f},
                            FactionsManager::PlayerRelationsValuesArrayName);
    FactionsManager& manager = Create();
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Gang), 12.5f);
    EXPECT_EQ(manager.GetPlayerRelations(Faction::Gang), Relations::Friendly);
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Mafia), -4.f);
    EXPECT_EQ(manager.GetPlayerRelations(Faction::Mafia), Relations::Neutral);
    // The police always start from their default.
    EXPECT_EQ(manager.GetPlayerRelationsValue(Faction::Police), 0.f);
}

TEST_F(FactionsTest, SavedStandingComesBackInTheNextSceneAndResetsClearIt) {
    {
        FactionsManager& manager = Create();
        manager.ChangePlayerRelations(Faction::Yakuza, 15.f);
        manager.ChangePlayerRelations(Faction::Civilian, -5.f);
        manager.CommitedACrime();
        manager.SavePlayerRelations();
        // Gang is written with its untouched default of -3, while the -1 of the police and the -5
        // of the civilians are left out.
        EXPECT_EQ(BaseProfile::ResolveArray<int>(FactionsManager::PlayerRelationsFactionsArrayName),
                  (std::vector<int>{3, 8}));
        EXPECT_EQ(BaseProfile::ResolveArray<float>(FactionsManager::PlayerRelationsValuesArrayName),
                  (std::vector<float>{-3.f, 15.f}));
        world.Destroy(manager.gameObject());
        // The step lets the destruction take effect before Instance is asked again and a second
        // manager is made.
        world.Step(1);
    }
    store.SimulateRestart();
    EXPECT_THROW(FactionsManager::Instance(), std::logic_error);
    defaults.push_back({Faction::Rednecks, 2.f});
    FactionsManager& reloaded = Create();
    EXPECT_EQ(reloaded.GetPlayerRelationsValue(Faction::Yakuza), 15.f);
    EXPECT_EQ(reloaded.GetPlayerRelationsValue(Faction::Police), 0.f);
    EXPECT_EQ(reloaded.GetPlayerRelationsValue(Faction::Civilian), 0.f);
    EXPECT_EQ(reloaded.GetPlayerRelationsValue(Faction::Rednecks), 2.f);  // a default not stored

    BaseProfile::ClearBaseProfileWithoutSystemSettingsAndXP();
    EXPECT_EQ(BaseProfile::ResolveArray<int>(FactionsManager::PlayerRelationsFactionsArrayName),
              std::nullopt);
    world.Destroy(reloaded.gameObject());
    world.Step(1);
    EXPECT_EQ(Create().GetPlayerRelationsValue(Faction::Yakuza), 0.f);
}

TEST_F(FactionsTest, InstanceNeedsAManager) {
    try {
        FactionsManager::Instance();
        FAIL() << "expected the missing manager to be reported";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "FactionsManager is not initialized");
    }
    FactionsManager& manager = Create();
    EXPECT_EQ(&FactionsManager::Instance(), &manager);
}

}  // namespace
