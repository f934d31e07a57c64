// Townspeople knocked down and killed in the "Game" city: a ragdoll takes the body's place and
// its bones take the hits, it drowns in the lake or gets up with the health it has left; the
// dead leave their pick-ups and every body, brain and ragdoll goes back to its pool, so the
// pools keep their size however many people live and die.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>

#include "NpcInCity.h"
#include "npc/RagdollDamageReciever.h"
#include "npc/WeaponForSmartHumanoidNPC.h"
#include "support/TestNames.h"

namespace content_test {
namespace {

using content::NpcKind;
using Game::Character::DamageType;
using Game::Enemy::RagdollDamageReciever;
using Game::Enemy::RagdollState;
using Game::Enemy::RagdollWakeUper;

class NpcRagdoll : public NpcInCity {
  protected:
    /// Knocks `npc` down as a ragdoll that may get up; its wake-up controller.
    RagdollWakeUper* KnockDown(HumanoidNPC& npc) {
        StatusOf(npc).ReplaceOnRagdoll(true);
        return StatusOf(npc).CurrentWakeUper();
    }
    static RagdollDamageReciever* Bone(const RagdollWakeUper& wakeUper, const std::string& name) {
        for (const auto& reciever : wakeUper.Status()->DamageRecievers())
            if (reciever && reciever->gameObject().name() == name) return reciever.Get();
        return nullptr;
    }
    void Hit(RagdollDamageReciever& bone, float damage) {
        bone.OnHit(DamageType::Bullet, player, damage, bone.transform().position(), {0.f, 0.f, 1.f}, 0.f);
    }
};

TEST_F(NpcRagdoll, AKnockedDownNpcFallsAsARagdollInItsPlaceCarryingItsHealth) {
    HumanoidNPC& npc = FaceAnNpc(NpcKind::Thug, 10.f);
    StatusOf(npc).Health.Current = 70.f;
    const engine::Vector3 at = PositionOf(npc);
    RagdollWakeUper* wakeUper = KnockDown(npc);

    engine::GameObject* ragdoll = StatusOf(npc).CurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_NE(wakeUper, nullptr) << "a living body's ragdoll can get up";
    EXPECT_FALSE(npc.gameObject().activeInHierarchy()) << "the animated body is hidden";
    EXPECT_TRUE(ragdoll->activeInHierarchy());
    EXPECT_LT(FlatDistance(ragdoll->transform().position(), at), 0.5f) << "it falls where it stood";
    ASSERT_NE(StatusOf(npc).GetRagdollHips(), nullptr);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled);
    EXPECT_EQ(wakeUper->OriginHitEntity(), &StatusOf(npc));
    ASSERT_NE(wakeUper->Status(), nullptr);
    EXPECT_FLOAT_EQ(wakeUper->Status()->Health.Current, 70.f);
    EXPECT_FLOAT_EQ(wakeUper->Status()->Health.Max, StatusOf(npc).Health.Max);
}

struct BoneCase {
    std::string name;
    const char* bone;
    float multiplier;
    friend void PrintTo(const BoneCase& c, std::ostream* os) { *os << c.name; }
};

class NpcRagdollBones : public NpcRagdoll, public ::testing::WithParamInterface<BoneCase> {};

TEST_P(NpcRagdollBones, AHitOnABoneDamagesTheWholeRagdollByThatBonesMultiplier) {
    const BoneCase& c = GetParam();
    HumanoidNPC& npc = FaceAnNpc(NpcKind::Citizen, 10.f);
    RagdollWakeUper* wakeUper = KnockDown(npc);
    ASSERT_NE(wakeUper, nullptr);
    RagdollDamageReciever* bone = Bone(*wakeUper, c.bone);
    ASSERT_NE(bone, nullptr) << "no hit receiver on " << c.bone;
    const float health = wakeUper->Status()->Health.Current;

    Hit(*bone, 4.f);

    EXPECT_NEAR(wakeUper->Status()->Health.Current, health - 4.f * c.multiplier, 1e-3f);
    for (const auto& other : wakeUper->Status()->DamageRecievers())
        EXPECT_FLOAT_EQ(other->Health.Current, wakeUper->Status()->Health.Current)
            << other->gameObject().name() << " shares the ragdoll's health";
}

INSTANTIATE_TEST_SUITE_P(City, NpcRagdollBones,
                         ::testing::Values(BoneCase{"HeadFiveTimes", "head", 5.f},
                                           BoneCase{"ChestOnce", "chest", 1.f},
                                           BoneCase{"ThighOnce", "thigh.L", 1.f}),
                         testing_support::ByName{});

TEST_F(NpcRagdoll, ALyingNpcGetsUpOnTheStreetWithTheHealthItHasLeft) {
    HumanoidNPC& npc = FaceAnNpc(NpcKind::Thug, 10.f);
    StatusOf(npc).Health.Current = 60.f;
    RagdollWakeUper* wakeUper = KnockDown(npc);
    ASSERT_NE(wakeUper, nullptr);
    engine::GameObject* ragdoll = StatusOf(npc).CurrentRagdoll();
    Hit(*Bone(*wakeUper, "chest"), 10.f);
    engine::Vector3 lying = StatusOf(npc).GetRagdollHips()->position();

    const bool up = RunUntil(
        [&] {
            if (engine::Transform* hips = StatusOf(npc).GetRagdollHips()) lying = hips->position();
            return npc.gameObject().activeInHierarchy();
        },
        20.f);
    ASSERT_TRUE(up) << "it never got up";

    EXPECT_FALSE(StatusOf(npc).Dead);
    EXPECT_NEAR(StatusOf(npc).Health.Current, 50.f, 1e-3f) << "the hit while down counts";
    EXPECT_EQ(StatusOf(npc).CurrentRagdoll(), nullptr);
    EXPECT_TRUE(BackInPool(*ragdoll)) << "the ragdoll went back to its pool";
    EXPECT_LT(FlatDistance(PositionOf(npc), lying), 1.5f) << "it stands up where it lay";
    EXPECT_NEAR(PositionOf(npc).y, 0.f, 0.5f) << "on the street, not under it";
    EXPECT_NE(npc.CurrentController(), nullptr) << "with a brain";
}

TEST_F(NpcRagdoll, AnNpcKnockedDownInTheLakeDrownsAndGoesBackToItsPool) {
    StandOnTheStreet(kHeroAt);
    const engine::Vector3 lake = LakeCentre();
    HumanoidNPC& npc =
        Spawn(NpcKind::Citizen, {lake.x, content::CityLayout::WaterSurfaceHeight - 0.5f, lake.z});
    Run(0.5f);
    ASSERT_NE(KnockDown(npc), nullptr);

    bool gotUp = false;
    const bool drowned = RunUntil(
        [&] {
            gotUp = gotUp || (npc.gameObject().activeInHierarchy() && !StatusOf(npc).Dead);
            return StatusOf(npc).Dead;
        },
        20.f);
    ASSERT_TRUE(drowned) << "it never drowned";
    EXPECT_FALSE(gotUp) << "nobody gets up in the lake";
    Run(0.2f);
    EXPECT_TRUE(BackInPool(npc.gameObject()));
}

struct DropCase {
    std::string name;
    NpcKind kind;
    float heroHealth;
    int healthPacks, bullets, weapons;
    friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

class NpcDeaths : public NpcInCity, public ::testing::WithParamInterface<DropCase> {
  protected:
    /// The hero's bullet that kills `npc`.
    void Kill(HumanoidNPC& npc) {
        StatusOf(npc).OnHit(DamageType::Bullet, player, 1000.f,
                            PositionOf(npc) + engine::Vector3{0.f, 1.2f, 0.f}, {0.f, 0.f, 1.f}, 0.f);
    }
};

TEST_P(NpcDeaths, ADeadNpcLeavesItsPickupsBesideItAndGoesBackToItsPool) {
    const DropCase& c = GetParam();
    RegisterPickups();
    HumanoidNPC& npc = FaceAnNpc(c.kind, 10.f);
    player->Health.Current = c.heroHealth;

    Kill(npc);
    Run(0.1f);

    EXPECT_TRUE(StatusOf(npc).Dead);
    EXPECT_TRUE(BackInPool(npc.gameObject())) << "the body is back in its pool";
    EXPECT_EQ(LyingHealthPacks(), c.healthPacks);
    EXPECT_EQ(LyingBullets(), c.bullets);
    EXPECT_EQ(LyingWeapons(), c.weapons);
}

INSTANTIATE_TEST_SUITE_P(
    City, NpcDeaths,
    ::testing::Values(DropCase{"GunmanLeavesTwoBulletPacksAndHisPistol", NpcKind::Gunman, 100.f, 0, 2, 1},
                      DropCase{"ThugLeavesHisBatButNoBullets", NpcKind::Thug, 100.f, 0, 0, 1},
                      DropCase{"CitizenLeavesAHealthPackToAWeakHero", NpcKind::Citizen, 20.f, 1, 0, 0},
                      DropCase{"CitizenLeavesNothingToAHealthyHero", NpcKind::Citizen, 100.f, 0, 0, 0}),
    testing_support::ByName{});

TEST_F(NpcRagdoll, AGunmanWhosePistolHasNoPickupStillGoesBackToItsPoolWhenKilled) {
    HumanoidNPC& gunman = FaceAnNpc(NpcKind::Gunman, 10.f);
    gunman.OnAlarm(player);
    ASSERT_NE(SmartBrainOf(gunman), nullptr);

    StatusOf(gunman).OnHit(DamageType::Bullet, player, 1000.f, PositionOf(gunman), {0.f, 0.f, 1.f}, 0.f);
    Run(0.1f);

    EXPECT_TRUE(StatusOf(gunman).Dead);
    EXPECT_TRUE(BackInPool(gunman.gameObject())) << "a missing pick-up must not leave the body in the city";
}

class NpcPools : public NpcInCity {
  protected:
    /// Copies of a pool, parked and handed out, and those handed out.
    struct Size {
        std::size_t made = 0;
        int inUse = 0;
        bool operator==(const Size&) const = default;
        friend std::ostream& operator<<(std::ostream& os, const Size& s) {
            return os << s.made << " made, " << s.inUse << " out";
        }
    };
    static Size SizeOf(const std::string& pool) {
        PoolManager::PoolConfig* config = Pools().GetConfig(pool);
        if (!config) return {};
        const std::size_t parked = config->Wrapper() ? config->Wrapper()->transform().children().size() : 0;
        return {parked + std::size_t(config->ItemsInUse()), config->ItemsInUse()};
    }
    /// The pools a townsperson is made of: its body, brains, weapon set, ragdoll and wake-up
    /// controller.
    void NotePoolsOf(const HumanoidNPC& npc) {
        auto note = [&](const engine::GameObject* object) {
            if (object) poolNames.insert(object->name());
        };
        auto steady = [&](const engine::GameObject* object) {
            if (object) steadyPools.insert(object->name());
            note(object);
        };
        steady(Pools().PrefabOf(&npc.gameObject()));
        for (const auto& link : npc.Controllers)
            if (link.Controller) steady(&link.Controller->gameObject());
        if (auto* links = npc.SpecificNpcLinks.Get(); links && links->UsingWeapons)
            steady(&links->UsingWeapons->gameObject());
        note(StatusOf(npc).Ragdoll.Get());
        note(StatusOf(npc).RagdollWakeUper.Get());
    }
    std::map<std::string, Size> Sizes() const {
        std::map<std::string, Size> sizes;
        for (const std::string& name : poolNames) sizes[name] = SizeOf(name);
        return sizes;
    }
    /// `lives` NPCs, of each kind in turn, come from their pools, are shot dead by the hero and
    /// lie until their ragdolls are gone; the pick-ups they leave are collected.
    void LiveAndDie(int lives) {
        const NpcKind kinds[] = {NpcKind::Citizen, NpcKind::Thug, NpcKind::Gunman};
        float ragdollTime = 0.f;
        for (int i = 0; i < lives; ++i) {
            HumanoidNPC& npc = Spawn(kinds[i % 3], kHeroAt + engine::Vector3{float(i % 5) - 2.f, 0.f, 12.f});
            NotePoolsOf(npc);
            Run(0.1f);
            // Bodies that lie a second keep the run short; the cycle is the same.
            StatusOf(npc).RagdollDestroyTime = 1.f;
            ragdollTime = std::max(ragdollTime, StatusOf(npc).RagdollDestroyTime);
            StatusOf(npc).OnHit(DamageType::Bullet, player, 1000.f, PositionOf(npc), {0.f, 0.f, 1.f}, 0.f);
            Run(0.1f);
            CollectAllPickups();
        }
        Run(ragdollTime + 2.f);
        CollectAllPickups();
        Frame();
    }
    std::set<std::string> poolNames, steadyPools;
};

TEST_F(NpcPools, ThePoolsOfBodiesBrainsWeaponsAndRagdollsKeepTheirSizeAfterAHundredNpcsLivedAndDied) {
    RegisterPickups();
    StandOnTheStreet(kHeroAt);
    LiveAndDie(30);  // the pools grow to what a stream of people needs: a death every 0.2 s
                     // and a ragdoll lying 1 s keep some 5 ragdolls out at once
    const std::map<std::string, Size> settled = Sizes();
    ASSERT_GE(settled.size(), 5u) << "bodies, two brains, a weapon set and a ragdoll at least";

    LiveAndDie(100);

    for (const auto& [pool, size] : Sizes()) {
        EXPECT_EQ(size.inUse, 0) << pool << ": every copy came back";
        EXPECT_LE(size.made, std::size_t(Pools().GetConfig(pool)->MaximumCount)) << pool << " within its cap";
        // Ragdolls lie a while, so their pools refill in the background whenever a death empties
        // them; bodies, brains and weapon sets are given back before the next is taken.
        if (steadyPools.count(pool)) {
            EXPECT_EQ(size, settled.at(pool)) << pool;
        }
    }
}

}  // namespace
}  // namespace content_test
