/*
 * Checks what an NPC's status makes of harm: contact blows, sudden shoves, bullets, drowning and
 * death. The tests take an NPC from its pool, feed an event to its status or move its body, then
 * read back health, impacts and pool counts. A death is followed to its end, where pick-ups come
 * out of their own pools, the entity manager counts the kill and the body returns to its pool. The
 * status can still be read after that, because a returned body is deactivated and not destroyed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "NpcBodyRig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Layers.h"
#include "npc/EntityManager.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

using engine::GameObject;
using engine::Vector3;
using Game::Character::DamageType;
using Game::Character::Faction;
using Game::Character::HitEntity;
using Game::Character::Extras::EntityManager;
using Game::Enemy::HumanoidNPC;
using Game::Enemy::NPCControllerType;
using Game::Weapons::AmmoTypes;
using Game::Weapons::WeaponArchetype;
using namespace npc_body_rig;

namespace {

struct NpcStatusTest : ::testing::Test, NpcBodyRig {
    GameObject& thug = NpcTemplate("Thug");

    HitEntity& Attacker(Faction faction, Vector3 at = {2.f, 0.f, 0.f}) {
        GameObject& object = world->CreateObject("Attacker");
        object.transform().SetPosition(at);
        auto& entity = object.AddComponent<HitEntity>();
        entity.Faction = faction;
        entity.Initialization(true);
        return entity;
    }
    /// A weapon of that kind, held by nobody.
    PropWeapon& Weapon(WeaponNameList name, WeaponArchetype archetype, AmmoTypes ammo = AmmoTypes::None) {
        auto& weapon = world->CreateObject("Weapon").AddComponent<PropWeapon>();
        weapon.WeaponNameInList = name;
        weapon.Archetype = archetype;
        weapon.AmmoType = ammo;
        return weapon;
    }
    static void Kill(WatchedStatus& status, HitEntity* by) {
        // 500 is well above the full health of 100, so one hit kills. `by` may be null for a death
        // that is nobody's doing.
        status.OnHit(DamageType::Bullet, by, 500.f, status.transform().position(), engine::Vec3::Forward,
                     0.f);
    }
};

// ---------------------------------------------------------------- contact knock-down

struct ContactCase {
    std::string name;
    // Puts the other object on the BigDynamic layer, which makes its speed count three times.
    bool bigDynamic;
    /// The other side's velocity minus the NPC's; the NPC faces +z.
    Vector3 relativeVelocity;
    /// From the other side toward the NPC.
    Vector3 normal;
    /// Health the blow takes; 0: it neither hurts nor knocks down.
    float damage;
};

void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

struct NpcContactTest : NpcStatusTest, ::testing::WithParamInterface<ContactCase> {};

// The counted speed is the relative velocity along the normal, times 3 for the heavy layer and
// times 2 from behind. From 10 upward its size is taken off the health and the NPC goes down;
// below that nothing happens.
TEST_P(NpcContactTest, AHardBlowHurtsByItsCountedSpeedAndKnocksDown) {
    const ContactCase& c = GetParam();
    WatchedStatus& status = Status(Take(thug, {0.f, 0.f, 0.f}));
    GameObject& car = world->CreateObject("Car");
    // Parked far from the NPC at the origin, so the contact built by hand below is the only one
    // between them.
    car.transform().SetPosition({0.f, 0.f, 50.f});
    auto& carCollider = car.AddComponent<engine::BoxCollider>();
    if (c.bigDynamic) car.SetLayer(engine::LayerMask::NameToLayer("BigDynamic"));
    engine::Contact contact;
    contact.collider = &carCollider;
    contact.relativeVelocity = c.relativeVelocity;
    contact.contacts.push_back({{0.f, 1.f, 0.f}, c.normal, 0.f, nullptr, &carCollider});

    status.OnContactEnter(contact);

    EXPECT_FLOAT_EQ(status.Health.Current, 100.f - c.damage);
    EXPECT_EQ(status.impacts, c.damage > 0.f ? 1 : 0);
    if (c.damage > 0.f) {
        EXPECT_EQ(status.LastDamageType, DamageType::Collision);
    }
}

// The limit of 10 is approached from both sides: 3 × 3 = 9 and 9.9 do nothing, while exactly 10
// already counts. The reversed normal gives 4 × 3 × 2 = 24 in size.
INSTANTIATE_TEST_SUITE_P(
    Blows, NpcContactTest,
    ::testing::Values(
        // 2 × 3 for the heavy layer × 2 from behind.
        ContactCase{"BigDynamicFromBehindAt2", true, {0.f, 0.f, 2.f}, {0.f, 0.f, 1.f}, 12.f},
        ContactCase{"BigDynamicFromTheFrontAt3", true, {0.f, 0.f, -3.f}, {0.f, 0.f, -1.f}, 0.f},
        ContactCase{"LightFromTheFrontAtTheThreshold", false, {0.f, 0.f, -10.f}, {0.f, 0.f, -1.f}, 10.f},
        ContactCase{"LightFromTheSideJustBelow", false, {9.9f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 0.f},
        // The normal points the other way, so the counted speed comes out negative: still a blow.
        ContactCase{
            "BigDynamicFromBehindWithTheNormalReversed", true, {0.f, 0.f, 4.f}, {0.f, 0.f, -1.f}, 24.f}),
    testing_support::ByName{});

// ---------------------------------------------------------------- speed check

struct SpeedCase {
    std::string name;
    /// Seconds after the take at which the body is moved.
    float movedAfter;
    // Metres the body is shifted by in one go.
    Vector3 move;
    bool knockedDown;
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

struct NpcSpeedTest : NpcStatusTest, ::testing::WithParamInterface<SpeedCase> {};

TEST_P(NpcSpeedTest, ABodyMovedTooFastAcrossTheGroundIsKnockedDownOnceTheFirstTwoSecondsArePast) {
    const SpeedCase& c = GetParam();
    HumanoidNPC& npc = Take(thug);
    WatchedStatus& status = Status(npc);

    world->RunFor(c.movedAfter);
    // No velocity is set, so the change of position is what has to give the shove away.
    npc.transform().Translate(c.move);
    // Leaves the check a full second in which to notice the jump.
    world->RunFor(1.f);

    EXPECT_EQ(status.impacts, c.knockedDown ? 1 : 0);
}

// Nine metres sideways is too fast and seven is not, and a move straight up doesn't count at all.
// The last case ends 1.5 s after the take, still inside the two seconds in which shoves are
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Pushes, NpcSpeedTest,
    ::testing::Values(SpeedCase{"Sideways9AfterTwoSeconds", 2.5f, {9.f, 0.f, 0.f}, true},
                      SpeedCase{"Up20AfterTwoSeconds", 2.5f, {0.f, 20.f, 0.f}, false},
                      SpeedCase{"Sideways7AfterTwoSeconds", 2.5f, {0.f, 0.f, 7.f}, false},
                      SpeedCase{"Sideways9WithinTheFirstSecond", 0.5f, {9.f, 0.f, 0.f}, false}),
    testing_support::ByName{});

// ---------------------------------------------------------------- hits and alarms

TEST_F(NpcStatusTest, AHitWithAnOwnerAlarmsTheCowardsAroundEvenWhenTheVictimIsAlreadyDead) {
    WatchedStatus& victim = Status(Take(thug, {5.f, 0.f, 0.f}));
    HumanoidNPC& bystander = Take(thug, {8.f, 0.f, 0.f});
    // The bystander is never hit; being a coward near the victim is what makes the alarm reach it.
    bystander.SpecificNpcLinks->SmartActionType = Game::Enemy::ActionType::Coward;
    victim.Die();
    ASSERT_TRUE(victim.Dead);

    // The victim is dead by now, so the alarm has to be raised before or apart from the handling
    // of damage.
    victim.OnHit(DamageType::Bullet, &Attacker(Faction::Mafia), 10.f, {5.f, 1.f, 0.f}, engine::Vec3::Forward,
                 0.f);

    EXPECT_EQ(bystander.CurrentControllerType(), NPCControllerType::Smart);
}

TEST_F(NpcStatusTest, DrowningHurtsTwelveAPointAndKeepsTheWaterHeight) {
    WatchedStatus& status = Status(Take(thug));

    // Two points at 12 each take 24 from 100 and leave 76. The first argument is the water height
    // that is kept.
    status.Drowning(-1.5f, 2.f);

    EXPECT_FLOAT_EQ(status.Health.Current, 76.f);
    EXPECT_EQ(status.LastDamageType, DamageType::Water);
    EXPECT_TRUE(status.IsInWater);
    EXPECT_FLOAT_EQ(status.LastWaterHeight, -1.5f);
    pool->ReturnToPool(&status.gameObject());
    // The flag is cleared on return, or the next take of this body would start out in the water.
    EXPECT_FALSE(status.IsInWater);
}

TEST_F(NpcStatusTest, APlayerKillIsACrimeAndTheBodyGoesBackToItsPool) {
    WatchedStatus& status = Status(Take(thug));
    // Moves the clock off zero, since a crime at time 0 would fail the check for a time above 0.
    world->RunFor(0.5f);

    Kill(status, player);

    EXPECT_TRUE(status.Dead);
    EXPECT_GT(factions->lastCrimeTime(), 0.f);
    EXPECT_FALSE(status.gameObject().activeSelf());
    EXPECT_EQ(InUse(thug), 0);
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(status));
}

// ---------------------------------------------------------------- pick-up drop

struct DropCase {
    std::string name;
    float playerHealth;
    // Empty means that the NPC holds nothing; the archetype is then unused.
    std::optional<WeaponNameList> weapon;
    WeaponArchetype archetype = WeaponArchetype::Melee;
    // How many pick-ups of each kind must be out of their pools after the death.
    int healthPacks = 0, bullets = 0, weaponPickups = 0;
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

struct NpcDropTest : NpcStatusTest, ::testing::WithParamInterface<DropCase> {};

TEST_P(NpcDropTest, ADeathLeavesWhatThePlayerNeedsAndWhatTheNpcCarried) {
    const DropCase& c = GetParam();
    player->Health.Setup(c.playerHealth, 100.f);
    WatchedStatus& status = Status(Take(thug, {5.f, 0.f, 0.f}));
    // Even the bat and the fists are given ammunition here, so their lack of bullets comes from
    // being melee weapons and not from an empty ammo type.
    if (c.weapon) status.heldWeapon = &Weapon(*c.weapon, c.archetype, AmmoTypes::mm9);

    // Nobody is credited with the kill, which shows that the drop doesn't depend on the player
    // having done it.
    Kill(status, nullptr);

    EXPECT_EQ(InUse(*healthPackTemplate), c.healthPacks);
    EXPECT_EQ(InUse(*bulletsTemplate), c.bullets);
    EXPECT_EQ(InUse(*weaponPickupTemplate), c.weaponPickups);
    EXPECT_EQ(InUse(thug), 0);
}

// A player at 20 of 100 gets a health pack and one at 25 doesn't. Fists leave nothing, a bat
// leaves itself, and a gun leaves bullets as well.
INSTANTIATE_TEST_SUITE_P(
    Deaths, NpcDropTest,
    ::testing::Values(DropCase{"PlayerAt20", 20.f, std::nullopt, WeaponArchetype::Melee, 1, 0, 0},
                      DropCase{"PlayerAt25", 25.f, std::nullopt, WeaponArchetype::Melee, 0, 0, 0},
                      DropCase{"Fists", 100.f, WeaponNameList::Fists, WeaponArchetype::Melee, 0, 0, 0},
                      DropCase{"MeleeBat", 100.f, WeaponNameList::Bat, WeaponArchetype::Melee, 0, 0, 1},
                      DropCase{"RangedGlockWithPlayerAt10", 10.f, WeaponNameList::Glock,
                               WeaponArchetype::Ranged, 1, 1, 1}),
    testing_support::ByName{});

TEST_F(NpcStatusTest, PickUpsLieBesideAndInFrontOfTheBody) {
    player->Health.Setup(10.f, 100.f);
    WatchedStatus& status = Status(Take(thug, {5.f, 0.f, 0.f}));
    status.heldWeapon = &Weapon(WeaponNameList::Glock, WeaponArchetype::Ranged, AmmoTypes::mm9);

    status.DropPickup();

    auto placed = [&](const GameObject& pickupTemplate) {
        // Pooled copies carry the template's name plus "(Clone)". One that isn't found yields (-1,
        // -1, -1), which matches none of the expected places, so a missing pick-up fails the
        // comparison.
        const GameObject* object = world->Find(pickupTemplate.name() + "(Clone)");
        return object ? object->transform().position() : Vector3{-1.f};
    };
    // From a body at x = 5 facing +z, the pack lies one metre to the side, the bullets one metre
    // ahead, and the weapon one metre ahead and one to the other side, so no two share a spot.
    EXPECT_EQ(placed(*healthPackTemplate), Vector3(6.f, 0.f, 0.f));
    EXPECT_EQ(placed(*bulletsTemplate), Vector3(5.f, 0.f, 1.f));
    EXPECT_EQ(placed(*weaponPickupTemplate), Vector3(4.f, 0.f, 1.f));
}

TEST_F(NpcStatusTest, AWeaponWithoutAPickUpIsLoggedAndTheDeathStillEndsInThePool) {
    player->Health.Setup(10.f, 100.f);
    WatchedStatus& status = Status(Take(thug));
    // The rig has no pick-up for an axe, so the drop fails halfway through a death that must still
    // finish.
    status.heldWeapon = &Weapon(WeaponNameList::Axe, WeaponArchetype::Melee);
    std::vector<HitEntity*> kills;
    const int token =
        EntityManager::Instance().PlayerKillEvent.Add([&](HitEntity* enemy) { kills.push_back(enemy); });
    testing_support::LogCapture log;

    EXPECT_NO_THROW(Kill(status, player));
    // The callback refers to the local `kills`, so it has to be gone from the shared manager
    // before the test ends.
    EntityManager::Instance().PlayerKillEvent.Remove(token);

    EXPECT_TRUE(log.Contains("Pickup for weapon Axe not assigned!"));
    EXPECT_EQ(InUse(*healthPackTemplate), 1);
    EXPECT_EQ(InUse(thug), 0);
    EXPECT_FALSE(status.gameObject().activeSelf());
    // Exactly one entry: the kill is announced once, with the victim as its argument.
    EXPECT_EQ(kills, std::vector<HitEntity*>{&status});
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(status));
}

}  // namespace
