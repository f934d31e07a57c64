// The townspeople of the Game scene: each kind's pooled body with its brains, weapons, voice,
// ragdoll and wake-up templates, taken from its pool into the street, and the pools' limits.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HeroInCity.h"
#include "character/CharacterWaterSensor.h"
#include "content/npc/NpcAnimator.h"
#include "content/npc/Npcs.h"
#include "core/PoolManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "npc/DummyNPCSensor.h"
#include "npc/HumanoidNPC.h"
#include "npc/HumanoidStatusNPC.h"
#include "npc/NPCSensor.h"
#include "npc/RagdollWakeUper.h"
#include "npc/SimpleHumanoidController.h"
#include "npc/SmartHumanoidAnimationController.h"
#include "npc/SmartHumanoidCollisionTrigger.h"
#include "npc/SmartHumanoidController.h"
#include "npc/SmartHumanoidWeaponController.h"
#include "npc/TalkingObject.h"
#include "npc/WeaponForSmartHumanoidNPC.h"
#include "support/TestNames.h"
#include "weapons/MeleeDamageTrigger.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"

namespace content_test {
namespace {

using content::NpcKind;
using engine::GameObject;
using engine::Vector3;
using namespace Game::Enemy;
using Game::Character::Faction;
using Game::Weapons::WeaponArchetype;

/// A point on the street south of the hero's spawn, in the middle of the carriageway.
constexpr Vector3 kStreet{0.f, 0.f, -20.f};

// What the shared tests expect of one kind. The test bodies are the same for each row, so a
// difference between kinds that they compare belongs here, not in a branch inside a test.
struct KindCase {
    const char* name;
    NpcKind kind;
    Faction faction;
    ActionType temperament;
    /// The weapons of its set by name; the gun's reach when it carries one.
    std::vector<std::string> weapons;
    // Compared with each ranged weapon found in the set. The rows without a gun leave it at 0, and
    // the check is then not reached.
    float gunReach;
    /// What the fighting brain takes in hand first.
    const char* inHand;
};

// The order inside each weapons list matters, because it is compared as a sequence with the names
// found in the set. In all three rows the weapon expected in hand is also the first of its list.
const KindCase kKinds[] = {
    {"Citizen", NpcKind::Citizen, Faction::Civilian, ActionType::Coward, {"Fists"}, 0.f, "Fists"},
    {"Thug", NpcKind::Thug, Faction::Gang, ActionType::Agressive, {"Bat", "Fists"}, 0.f, "Bat"},
    {"Gunman", NpcKind::Gunman, Faction::Gang, ActionType::Neutral, {"Glock", "Knife"}, 25.f, "Glock"},
};

// Runs each test once per row of kKinds. The tests either read the prefab through Template(),
// which takes nothing from the pool, or spawn a live body and run the world.
class NpcKindInCity : public HeroInCity, public ::testing::WithParamInterface<KindCase> {
  protected:
    /// The body template of the kind, as its pool holds it.
    const GameObject& Template() {
        auto* config = PoolManager::Instance().GetConfig(content::NpcTemplateName(GetParam().kind));
        // A missing pool and a pool without a prefab both end here. The function returns a
        // reference, so it has no null to hand back, and gtest's fatal assertions work only in
        // functions returning void; the exception fails the test instead.
        if (!config || !config->Prefab) throw std::logic_error("no pool of the kind");
        return *config->Prefab.Get();
    }
    // Finds the brain linked under the given type; the first matching link decides. A link of the
    // right type holding a controller of another class gives null through the cast, just like a
    // missing link, so one null check in the caller covers both.
    template <class T>
    static const T* Brain(const HumanoidNPC& npc, NPCControllerType type) {
        for (const NPCControllerLink& link : npc.Controllers)
            if (link.ControllerType == type) return dynamic_cast<const T*>(link.Controller.Get());
        return nullptr;
    }
};

TEST_P(NpcKindInCity, TheBodyTemplateCarriesItsPhysicsStatusLooksAndVoice) {
    const KindCase& c = GetParam();
    const GameObject& body = Template();
    EXPECT_EQ(body.layer(), engine::LayerMask::NameToLayer("Character"));
    const auto* rb = body.GetComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 75.f);
    // Masking first means that all the bits of kFreezeRotation must be set, while other constraint
    // bits are left out of the comparison.
    EXPECT_EQ(rb->constraints() & engine::kFreezeRotation, engine::kFreezeRotation);
    // The main capsule rides on the animated model, under the body's rigid body.
    const engine::Transform* model = body.transform().Find("Model");
    ASSERT_NE(model, nullptr);
    const auto* capsule = model->gameObject().GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FALSE(capsule->isTrigger());
    EXPECT_FLOAT_EQ(capsule->radius(), 0.3f);
    EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
    // For an upright capsule of height 1.8 this centre puts the lower end at 0.9 - 1.8 / 2 = 0,
    // the model's origin. That is why the later tests can expect a standing body's y to be near 0.
    EXPECT_FLOAT_EQ(capsule->center().y, 0.9f);
    const auto* water = body.GetComponent<Game::Character::CharacterWaterSensor>();
    ASSERT_NE(water, nullptr);
    // The same object is required, not an equal one: the water sensor, and the status below, must
    // point at the very capsule that collides.
    EXPECT_EQ(water->sensorCollider.Get(), capsule);

    const auto* status = body.GetComponent<HumanoidStatusNPC>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(int(status->Faction), int(c.faction));
    EXPECT_EQ(status->MainCollider.Get(), capsule);
    EXPECT_GT(status->RagdollDestroyTime, 5.f);
    ASSERT_TRUE(status->Ragdoll);
    EXPECT_NE(status->Ragdoll.Get()->transform().Find(HumanoidStatusNPC::HipsPath), nullptr)
        << "the ragdoll has the bones a body is copied onto";
    EXPECT_NE(status->Ragdoll.Get()
                  ->transform()
                  .Find("metarig/hips")
                  ->gameObject()
                  .GetComponent<engine::Rigidbody>(),
              nullptr);
    ASSERT_TRUE(status->RagdollWakeUper);
    EXPECT_NE(status->RagdollWakeUper.Get()->GetComponent<RagdollWakeUper>(), nullptr);

    const auto* npc = body.GetComponent<HumanoidNPC>();
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->StatusNpc.Get(), status);
    EXPECT_EQ(npc->RootModel.Get(), &model->gameObject());
    ASSERT_TRUE(npc->NPCAnimator);
    EXPECT_EQ(npc->NPCAnimator.Get()->controller(), content::NpcQuietController());
    const SpecificNPCLinks* links = npc->SpecificNpcLinks.Get();
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(int(links->SmartActionType), int(c.temperament));
    EXPECT_GT(links->SmartSprintTime, 0.f);
    // The list holds pointers to the four links, so each is checked in place. Two of them are then
    // checked by bone name, since a link that is merely set could still point at the wrong bone.
    for (const auto* bone : {&links->Hips, &links->Head, &links->LeftHand, &links->RightHand})
        EXPECT_TRUE(*bone);
    EXPECT_EQ(links->Hips.Get()->name(), "hips");
    EXPECT_EQ(links->RightHand.Get()->name(), "hand.R");

    const TalkingObject* voice = npc->NPCPhrases.Get();
    ASSERT_NE(voice, nullptr);
    EXPECT_NE(voice->gameObject().GetComponent<engine::AudioSource>(), nullptr);
    // A set, so several phrases of one type count once. The final size check therefore asks for
    // four distinct types, however many phrases there are, and each phrase must bring at least one
    // clip.
    std::set<int> types;
    for (const auto& phrase : voice->Phrases) {
        types.insert(int(phrase.Type));
        EXPECT_FALSE(phrase.Clips.empty());
    }
    EXPECT_EQ(types.size(), 4u) << "a greeting, an alarm, a run-out and an attack";
}

TEST_P(NpcKindInCity, ItsQuietAndFightingBrainsAreWired) {
    const HumanoidNPC& npc = *Template().GetComponent<HumanoidNPC>();
    EXPECT_EQ(int(npc.QuietControllerType), int(NPCControllerType::Simple));
    const auto* quiet = Brain<SimpleHumanoidController>(npc, NPCControllerType::Simple);
    ASSERT_NE(quiet, nullptr);
    ASSERT_TRUE(quiet->AnimatorWithController);
    EXPECT_EQ(quiet->AnimatorWithController.Get()->controller(), content::NpcQuietController());
    ASSERT_TRUE(quiet->ObstacleSensor);
    const auto* ahead = quiet->ObstacleSensor.Get()->gameObject().GetComponent<engine::Collider>();
    ASSERT_NE(ahead, nullptr);
    EXPECT_TRUE(ahead->isTrigger());
    // 0.3 is the radius of the main capsule, so the sensor's own origin lies beyond the body's
    // surface and not inside it.
    EXPECT_GT(quiet->ObstacleSensor.Get()->transform().localPosition().z, 0.3f) << "in front of him";

    const auto* smart = Brain<SmartHumanoidController>(npc, NPCControllerType::Smart);
    ASSERT_NE(smart, nullptr);
    EXPECT_EQ(smart->AnimatorWithController.Get()->controller(), content::NpcCombatController());
    ASSERT_TRUE(smart->AnimationController);
    // The masks must be equal, so an extra layer fails this as surely as a missing one.
    EXPECT_EQ(smart->AnimationController.Get()->GroundLayerMask,
              engine::LayerMask::GetMask("Terrain", "SimpleStaticObject", "ComplexStaticObject", "Default"));
    ASSERT_TRUE(smart->WeaponController);
    EXPECT_TRUE(smart->WeaponController.Get()->WeaponAudio);
    ASSERT_TRUE(smart->NavMeshAgent);
    // With both flags off the agent plans the way but leaves the transform alone, so it does not
    // pull against the rigid body that carries the character.
    EXPECT_FALSE(smart->NavMeshAgent.Get()->updatePosition);
    EXPECT_FALSE(smart->NavMeshAgent.Get()->updateRotation);
    ASSERT_TRUE(smart->AutoAimTrigger);
    EXPECT_TRUE(smart->AutoAimTrigger.Get()->isTrigger());

    const GameObject& brain = smart->gameObject();
    // The argument true takes in inactive children as well, so parts that are switched off in the
    // template are still found and counted.
    const auto sight = brain.GetComponentsInChildren<NPCSensor>(true);
    ASSERT_EQ(sight.size(), 1u);
    EXPECT_EQ(sight[0]->SmartNpcController.Get(), smart);
    const auto* sphere = sight[0]->gameObject().GetComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger());
    // Accepts a sight radius from 14 to 16, which leaves room for small tuning.
    EXPECT_NEAR(sphere->radius(), 15.f, 1.f);
    // Collects the side numbers without duplicates. The comparison after the loop fails when a
    // side is missing or an unknown number turns up, but not when two triggers report the same
    // side.
    std::set<int> sides;
    for (const auto* side : brain.GetComponentsInChildren<SmartHumanoidCollisionTrigger>(true)) {
        sides.insert(int(side->SensorType));
        EXPECT_EQ(side->HumanoidController.Get(), smart);
        EXPECT_TRUE(side->gameObject().GetComponent<engine::Collider>()->isTrigger());
    }
    EXPECT_EQ(sides, (std::set<int>{0, 1, 2})) << "front, right and left";
}

TEST_P(NpcKindInCity, ItsWeaponSetHoldsItsWeaponsOnTwoHandPlaceholders) {
    const KindCase& c = GetParam();
    const SpecificNPCLinks* links = Template().GetComponent<HumanoidNPC>()->SpecificNpcLinks.Get();
    ASSERT_NE(links, nullptr);
    const WeaponForSmartHumanoidNPC* set = links->UsingWeapons.Get();
    ASSERT_NE(set, nullptr) << "the weapon set is found";
    ASSERT_TRUE(set->RightHandWeaponPlaceholder);
    ASSERT_TRUE(set->LeftHandWeaponPlaceholder);
    std::vector<std::string> names;
    for (const auto* weapon : set->gameObject().GetComponentsInChildren<Game::Weapons::Weapon>(true)) {
        names.push_back(weapon->Name);
        // Each weapon is sorted by its class through the casts, so a mixed set such as the
        // gunman's Glock and Knife goes through both groups of checks.
        if (auto* gun = dynamic_cast<const Game::Weapons::RangedWeapon*>(weapon)) {
            EXPECT_FLOAT_EQ(gun->RangedFireDistanceNPC, c.gunReach);
            EXPECT_GT(gun->AmmoOutOfCartridgeCount, 0) << "spare rounds to reload from";
        }
        if (auto* melee = dynamic_cast<const Game::Weapons::MeleeWeapon*>(weapon)) {
            EXPECT_FALSE(melee->MeleeAnimations.empty()) << weapon->Name;
            for (const auto& move : melee->MeleeAnimations) EXPECT_TRUE(move.DamageTrigger) << weapon->Name;
        }
    }
    // Compares count, names and order at once: {"Fists", "Bat"} would fail for the thug, whose row
    // says {"Bat", "Fists"}.
    EXPECT_EQ(names, c.weapons);
}

TEST_P(NpcKindInCity, SpawnsFromItsPoolFacingItsHeadingAndStandsOnTheStreet) {
    // Deliberately not of unit length (about 1.41), so spawning has to cope with a heading that is
    // not normalised.
    const Vector3 heading{1.f, 0.f, 1.f};
    HumanoidNPC& npc = content::SpawnNpc(rig.world, GetParam().kind, kStreet, heading);
    GameObject& body = npc.gameObject();
    EXPECT_TRUE(body.activeInHierarchy());
    EXPECT_EQ(body.name(), std::string(content::NpcTemplateName(GetParam().kind)) + "(Clone)");
    EXPECT_NE(PoolManager::Instance().PrefabOf(&body), nullptr) << "taken from its pool";
    // The dot product of two unit vectors is the cosine of the angle between them. A tolerance of
    // 0.001 lets the body be off by about 2.6 degrees at most.
    EXPECT_NEAR(glm::dot(body.transform().forward(), glm::normalize(heading)), 1.f, 1e-3f);
    Run(3.f);
    const Vector3 at = body.transform().position();
    EXPECT_NEAR(at.y, 0.f, 0.1f) << "on the street, not through it";
    // The quiet brain is running during these three seconds, so the limit allows some drift from
    // the spawn point.
    EXPECT_LT(HeroInCity::FlatDistance(at, kStreet), 5.f);
    EXPECT_TRUE(body.activeInHierarchy());
    EXPECT_FALSE(npc.StatusNpc.Get()->IsDead());
}

TEST_P(NpcKindInCity, TakenFromThePoolItWalksOnItsQuietBrainToAPointDownTheStreet) {
    HumanoidNPC& npc = content::SpawnNpc(rig.world, GetParam().kind, kStreet, {1.f, 0.f, 0.f});
    ASSERT_EQ(int(npc.CurrentControllerType()), int(NPCControllerType::Simple));
    auto* quiet = dynamic_cast<SimpleHumanoidController*>(npc.CurrentController());
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->transform().parent(), &npc.transform()) << "the brain rides with its body";
    EXPECT_EQ(npc.NPCAnimator.Get()->controller(), content::NpcQuietController());
    // Six metres along +x, the way the body already faces. To end within 1.3 m of it after 6 s,
    // the walker must cover about 4.7 m, or nearly 0.8 m/s on average.
    const Vector3 goal = kStreet + Vector3{6.f, 0.f, 0.f};
    quiet->MoveToPoint(goal);
    Run(6.f);
    const Vector3 at = npc.transform().position();
    EXPECT_LT(HeroInCity::FlatDistance(at, goal), 1.3f) << "walked there and stopped";
    EXPECT_NEAR(at.y, 0.f, 0.1f);
    EXPECT_FALSE(quiet->IsMoving());
}

TEST_P(NpcKindInCity, HitByTheHeroItTakesItsFightingBrainWithItsWeaponInHand) {
    HumanoidNPC& npc = content::SpawnNpc(rig.world, GetParam().kind, kStreet, {0.f, 0.f, 1.f});
    Run(0.5f);
    // The hit names the player as its source, and the check on the first personal target below
    // depends on that.
    npc.StatusNpc.Get()->OnHit(Game::Character::DamageType::MeleeHit, player, 5.f,
                               npc.transform().position() + Vector3{0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}, 0.f);
    // The hit and this single frame are all the time the body gets to change brain, animator
    // controller and weapon.
    Frame();
    ASSERT_EQ(int(npc.CurrentControllerType()), int(NPCControllerType::Smart));
    auto* smart = dynamic_cast<SmartHumanoidController*>(npc.CurrentController());
    ASSERT_NE(smart, nullptr);
    EXPECT_EQ(npc.NPCAnimator.Get()->controller(), content::NpcCombatController());
    ASSERT_FALSE(smart->PersonalTargets().empty());
    EXPECT_EQ(smart->PersonalTargets().front().Get(), player);
    EXPECT_TRUE(smart->NavMeshAgent.Get()->enabled());
    const Game::Weapons::Weapon* weapon = smart->WeaponController.Get()->CurrentWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->Name, GetParam().inHand);
    EXPECT_TRUE(weapon->gameObject().activeInHierarchy());
    const engine::Transform* hand = &npc.SpecificNpcLinks.Get()->RightHand.Get()->transform();
    bool inTheHand = false;
    // Climbs from the weapon through its parents to the root, so the weapon may hang at any depth
    // below the hand bone.
    for (const engine::Transform* t = &weapon->transform(); t; t = t->parent()) inTheHand |= t == hand;
    EXPECT_TRUE(inTheHand) << "the weapon set hangs in his right hand";
    Run(1.f);
    EXPECT_NEAR(npc.transform().position().y, 0.f, 0.15f) << "fighting on the street, not under it";
}

// ByName supplies the suffix of each instance's test name in place of gtest's running number.
INSTANTIATE_TEST_SUITE_P(Kinds, NpcKindInCity, ::testing::ValuesIn(kKinds), testing_support::ByName{});

class NpcsInCity : public HeroInCity {};

TEST_F(NpcsInCity, MoreThanAHundredLiveAtOnceAndReturnedBodiesAreTakenAgainWithoutNewCopies) {
    PoolManager& pools = PoolManager::Instance();
    std::vector<GameObject*> bodies;
    // i % 3 deals the kinds out in turn, 40 bodies of each, so each kind's pool must allow at
    // least 40 at once; the cap test below holds the thugs' pool to that.
    for (int i = 0; i < 120; ++i) {
        const NpcKind kind = NpcKind(i % 3);
        // A grid of 12 columns and 10 rows, 2 m apart and centred on kStreet. Body 0 gets the
        // offset (-11, 0, -9), body 13 gets (-9, 0, -7) and body 119 gets (11, 0, 9), so the
        // capsules do not start inside one another.
        const Vector3 at = kStreet + Vector3{float(i % 12) * 2.f - 11.f, 0.f, float(i / 12) * 2.f - 9.f};
        bodies.push_back(&content::SpawnNpc(rig.world, kind, at).gameObject());
    }
    // A body handed out twice would collapse in the set and make it smaller than the list.
    EXPECT_EQ(std::set<GameObject*>(bodies.begin(), bodies.end()).size(), bodies.size());
    Frame();
    // Read while the whole first crowd is out, so it includes whatever the pools had to create for
    // it.
    const int made = pools.TotalItemsCount;
    for (GameObject* body : bodies) EXPECT_TRUE(pools.ReturnToPool(body));
    Frame();
    // The same mix of kinds as before, so no pool is asked for more than it has already made. They
    // all share one spot, as only the count matters here.
    for (int i = 0; i < 120; ++i) content::SpawnNpc(rig.world, NpcKind(i % 3), kStreet);
    Frame();
    EXPECT_EQ(pools.TotalItemsCount, made) << "the second crowd reused the first one's bodies";
}

TEST_F(NpcsInCity, AKindsPoolStopsGrowingAtItsCap) {
    PoolManager& pools = PoolManager::Instance();
    auto* config = pools.GetConfig(content::NpcTemplateName(NpcKind::Thug));
    ASSERT_NE(config, nullptr) << "pooled once the scene started";
    // Read from the pool, so the test follows a changed cap as long as it stays between 40 and
    // 100.
    const int cap = config->MaximumCount;
    EXPECT_GE(cap, 40);
    EXPECT_LE(cap, 100);
    // This takes exactly as many as the cap allows, so it relies on no thug being out of the pool
    // beforehand; one already in use would make the last spawn throw here.
    for (int i = 0; i < cap; ++i)
        content::SpawnNpc(rig.world, NpcKind::Thug, kStreet + Vector3{0.f, 0.f, float(i)});
    EXPECT_THROW(content::SpawnNpc(rig.world, NpcKind::Thug, kStreet), std::runtime_error);
    // The refused spawn must leave the count as it was.
    EXPECT_EQ(config->ItemsInUse(), cap);
}

TEST_F(NpcsInCity, EveryTemplateIsPooledOnceTheSceneStarts) {
    PoolManager& pools = PoolManager::Instance();
    // Bodies, weapon sets and ragdolls have a pool per kind, while the two brains and the wake-up
    // object have one pool each: twelve in all.
    for (const char* name : {"Citizen", "Thug", "Gunman", "CitizenNpcWeapons", "ThugNpcWeapons",
                             "GunmanNpcWeapons", "CitizenNpcRagdoll", "ThugNpcRagdoll", "GunmanNpcRagdoll",
                             "NpcQuietBrain", "NpcCombatBrain", "NpcWakeUper"}) {
        auto* config = pools.GetConfig(name);
        ASSERT_NE(config, nullptr) << name;
        EXPECT_GT(config->InitialCount, 0) << name;
        EXPECT_LE(config->MaximumCount, 200) << name << " may not grow without end";
    }
}

TEST_F(NpcsInCity, ThePark_sLooseCratesCarveTheNavMesh) {
    // Counted so that the test cannot pass on an empty loop: with no crate found, the comparison
    // with the layout's number fails.
    int crates = 0;
    for (const auto* obstacle : rig.world.FindObjectsOfType<engine::NavMeshObstacle>()) {
        if (!obstacle->gameObject().name().starts_with("Crate_")) continue;
        ++crates;
        // The first check is the setting on the obstacle, the second its effect, that the mesh has
        // in fact been cut.
        EXPECT_TRUE(obstacle->carving());
        EXPECT_TRUE(obstacle->isCarved()) << obstacle->gameObject().name();
    }
    EXPECT_EQ(crates, content::CityLayout::ParkCrates);
}

// Uses a bare world without the city fixture. The logic_error expected here is not related by
// inheritance to the runtime_error of a full pool, so the two failures cannot be mistaken for each
// other.
TEST(NpcsWithoutTheScene, SpawningBeforeTheTemplatesExistIsAWiringError) {
    testing_support::TestWorld world;
    EXPECT_THROW(content::SpawnNpc(world, NpcKind::Citizen, {0.f, 0.f, 0.f}), std::logic_error);
}

}  // namespace
}  // namespace content_test
