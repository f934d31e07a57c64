// The combat brain's decisions on a baked floor: whom it picks, whether it fights or flees, how
// it moves, when it turns quiet again, and that a pooled brain starts clean for its next body.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "NpcServices.h"
#include "character/FactionsManager.h"
#include "character/HitEntity.h"
#include "character/LevelManager.h"
#include "character/PlayerInfoManager.h"
#include "core/PoolManager.h"
#include "core/SectorManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "hud/UIGame.h"
#include "npc/BaseNPC.h"
#include "npc/BaseStatusNPC.h"
#include "npc/EntityManager.h"
#include "npc/SmartHumanoidAnimationController.h"
#include "npc/SmartHumanoidController.h"
#include "npc/SmartHumanoidWeaponController.h"
#include "player/Player.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "quests/GameEventManager.h"
#include "support/GameScene.h"
#include "support/TestWorld.h"
#include "weapons/BaseHitEffect.h"
#include "weapons/RangedWeapon.h"

using namespace Game::Character;
using engine::GameObject;
using engine::Vector3;
using Game::Enemy::ActionState;
using Game::Enemy::ActionType;
using Game::Enemy::BaseControllerNPC;
using Game::Enemy::BaseNPC;
using Game::Enemy::BaseStatusNPC;
using Game::Enemy::HumanoidSensorType;
using Game::Enemy::NPCControllerType;
using Game::Enemy::SmartHumanoidController;
using Game::Enemy::SpecificNPCLinks;
using Game::GlobalComponent::PlayerManager;
using testing_support::TestWorld;

namespace {

/// A body that notes the brains it is asked to switch to; a switch lets go of the combat brain
/// as the pool return of a real switch would.
class RecordingNPC : public BaseNPC {
  public:
    // Set by `Take`, and empty for a body that has not been given the brain.
    engine::Ref<SmartHumanoidController> brain;
    NPCControllerType askedFor = NPCControllerType::None;
    // Game time of the latest request, -1 before the first; the quiet tests measure their delay
    // from it.
    float askedAt = -1.f;

    void OnAlarm(HitEntity*) override {}
    void ChangeController(NPCControllerType type) override {
        BaseControllerNPC* unused = nullptr;
        ChangeController(type, unused);
    }
    // Returns no new brain, so after a switch the body is left without a working one and the test
    // can look at the old one's state.
    BaseControllerNPC* ChangeController(NPCControllerType type, BaseControllerNPC*& controller) override {
        askedFor = type;
        askedAt = engine::Time::GameTime();
        // The check on IsInited keeps a second request from de-initialising the same brain again.
        if (brain && brain->IsInited) brain->DeInit();
        controller = nullptr;
        return nullptr;
    }
};

/// A game scene over a baked 60 × 60 floor: factions (the NPCs are Gang; Police are their enemies,
/// Mafia their friends, Civilians neither), the hero (hostile to Gang) and one combat brain on its
/// own object, ready to take a body.
struct CombatBrainTest : ::testing::Test {
    testing_support::GameScene scene;
    TestWorld* world = &scene.world;
    // These pointers are null until the scene has loaded; `brain` is filled last, at the end of
    // the constructor.
    FactionsManager* factions = nullptr;
    Player* player = nullptr;
    SmartHumanoidController* brain = nullptr;

    CombatBrainTest() {
        // Both overrides must be registered before Load, which runs `BuildScene` and so fills the
        // pointers used below.
        scene.Override("Game", [this](engine::World& w, engine::Scene&) { BuildScene(w); });
        scene.Override("Menu", [](engine::World&, engine::Scene&) {});
        scene.Load();
        factions->NpcRelationsList = {{Faction::Gang, Faction::Police, Relations::Hostile},
                                      {Faction::Gang, Faction::Mafia, Relations::Friendly},
                                      {Faction::Gang, Faction::Civilian, Relations::Neutral}};
        // The player is an enemy here, unlike in the bot tests, but he becomes a target only when
        // a test adds him to a list.
        factions->ChangePlayerRelations(Faction::Gang, Relations::Hostile);
        player->Faction = Faction::Player;
        player->Initialization(true);
        Extras::EntityManager::Instance().RegisterPlayer(*player);
        // Needs the floor's collider and therefore a loaded scene. Objects that the tests add
        // later are not part of the baked floor.
        EXPECT_TRUE(engine::NavMesh::Of(*world).Bake());
        brain = &MakeBrain();
    }

    void BuildScene(engine::World& w) {
        const npc_test::NpcServices made = npc_test::BuildNpcServices(w);
        factions = made.factions;
        player = made.player;
        player->transform().SetPosition({0.f, 0.f, -25.f});
        GameObject& floor = w.CreateObject("Floor");
        floor.transform().SetPosition({0.f, -0.5f, 0.f});
        floor.AddComponent<engine::BoxCollider>().SetSize({60.f, 1.f, 60.f});
    }

    // Makes a brain without a body: its trigger and its agent are switched off, and it takes no
    // targets until Init has given it a body.
    SmartHumanoidController& MakeBrain() {
        GameObject& object = world->CreateObject("CombatBrain");
        auto& made = object.AddComponent<SmartHumanoidController>();
        made.AnimationController = object.AddComponent<Game::Enemy::SmartHumanoidAnimationController>();
        made.AnimationController->GroundLayerMask = 1;  // the floor's layer, Default
        made.WeaponController = object.AddComponent<Game::Enemy::SmartHumanoidWeaponController>();
        auto& trigger = object.AddComponent<engine::BoxCollider>();
        trigger.SetTrigger(true);
        trigger.SetEnabled(false);
        made.AutoAimTrigger = trigger;
        auto& agent = object.AddComponent<engine::NavMeshAgent>();
        agent.SetEnabled(false);
        made.NavMeshAgent = agent;
        return made;
    }

    /// A Gang NPC body at `at` facing +z, without a brain yet.
    RecordingNPC& Body(const char* name, Vector3 at, ActionType temperament = ActionType::Neutral,
                       float sprintTime = 2.f) {
        GameObject& object = world->CreateObject(name);
        object.transform().SetPosition(at);
        auto& links = object.AddComponent<SpecificNPCLinks>();
        // Temperament and sprint time are put on the links and not on the brain; Init carries them
        // over, which the last test of this file checks.
        links.SmartActionType = temperament;
        links.SmartSprintTime = sprintTime;
        auto& body = object.AddComponent<RecordingNPC>();
        body.SpecificNpcLinks = links;
        auto& status = object.AddComponent<BaseStatusNPC>();
        status.Faction = Faction::Gang;
        status.Initialization(true);
        body.StatusNpc = status;
        // The brain type that the body should be asked for when the alarm is over.
        body.QuietControllerType = NPCControllerType::Simple;
        return body;
    }
    /// The brain takes `body` as the body's switch does: a child at zero local pose, then Init.
    RecordingNPC& Take(RecordingNPC& body) {
        brain->transform().SetParent(&body.transform(), false);
        brain->transform().SetLocalPosition(Vector3(0.f));
        // Set before Init, so that from the brain's first moment a switch of the body can let go
        // of it.
        body.brain = *brain;
        brain->Init(body);
        return body;
    }
    // The usual start of a test: a body at the origin that already has the fixture's brain.
    RecordingNPC& Npc(ActionType temperament = ActionType::Neutral, float sprintTime = 2.f) {
        return Take(Body("Npc", {0.f, 0.f, 0.f}, temperament, sprintTime));
    }
    static BaseStatusNPC& Status(RecordingNPC& body) { return *body.StatusNpc; }

    // A bare target without brain or movement, so distances stay as the test sets them. It is
    // Police, and so hostile to the NPC, unless told otherwise.
    HitEntity& Entity(const char* name, Vector3 at, Faction faction = Faction::Police) {
        GameObject& object = world->CreateObject(name);
        object.transform().SetPosition(at);
        auto& entity = object.AddComponent<HitEntity>();
        entity.Faction = faction;
        entity.Initialization(true);
        return entity;
    }
    /// Runs until the selection has looked at the lists again.
    void Select() { world->Step(26); }
    static bool Holds(const std::vector<engine::Ref<HitEntity>>& list, const HitEntity& entity) {
        for (const auto& t : list) {
            if (t == &entity) return true;
        }
        return false;
    }
    // The direction the brain last asked for, not the distance the body covered, so a test can
    // read it after a single step.
    Vector3 Move() const { return brain->LastInput().CamMove; }
    // Drops the height and scales to length 1. A zero vector would give NaN, with which the
    // distance checks fail, so a brain that stands still cannot pass for one that moves the right
    // way.
    static Vector3 Direction(const Vector3& v) { return glm::normalize(Vector3(v.x, 0.f, v.z)); }
};

// Works for any row type with a `name`, which must be unique within its suite.
template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// ---------------------------------------------------------------- the lists

TEST_F(CombatBrainTest, TakesOnlyEntitiesItMayFightAndEachOnce) {
    RecordingNPC& npc = Npc();
    HitEntity& police = Entity("Police", {5.f, 0.f, 0.f});
    HitEntity& friendOfGang = Entity("Mafioso", {5.f, 0.f, 5.f}, Faction::Mafia);
    HitEntity& civilian = Entity("Civilian", {5.f, 0.f, -5.f}, Faction::Civilian);
    // A child of the NPC with a hostile faction: only the fact that it belongs to the NPC's own
    // body can keep it out.
    GameObject& part = world->CreateObject("OwnPart");
    part.transform().SetParent(&npc.transform(), false);
    auto& ownPart = part.AddComponent<HitEntity>();
    ownPart.Faction = Faction::Police;

    // This one call also puts the officer among the targets in sight, which is why two are
    // expected there although only the civilian is added with AddTarget(…, false).
    brain->AddPersonalTarget(&police);
    brain->AddPersonalTarget(&police);
    brain->AddPersonalTarget(&friendOfGang);
    // Null must be ignored, not stored or followed.
    brain->AddPersonalTarget(nullptr);
    brain->AddTarget(&civilian, false);
    brain->AddTarget(&civilian, false);
    brain->AddTarget(&Status(npc), false);
    brain->AddTarget(&ownPart, false);
    // With true the target goes to the secondary list; being in the other two lists already does
    // not keep it out.
    brain->AddTarget(&police, true);

    ASSERT_EQ(brain->PersonalTargets().size(), 1u);
    EXPECT_TRUE(Holds(brain->PersonalTargets(), police));
    // An attacker is also seen; the Neutral civilian may be watched, though not chosen.
    ASSERT_EQ(brain->TargetsInSight().size(), 2u);
    EXPECT_TRUE(Holds(brain->TargetsInSight(), police));
    EXPECT_TRUE(Holds(brain->TargetsInSight(), civilian));
    ASSERT_EQ(brain->SecondaryTargetsInSight().size(), 1u);
}

// The brain exists but Init has not run, so it has no faction to judge a target by and must take
// nobody.
TEST_F(CombatBrainTest, RefusesEverythingBeforeItHasABody) {
    HitEntity& police = Entity("Police", {5.f, 0.f, 0.f});
    brain->AddPersonalTarget(&police);
    brain->AddTarget(&police, true);
    EXPECT_TRUE(brain->PersonalTargets().empty());
    EXPECT_TRUE(brain->SecondaryTargetsInSight().empty());
}

TEST_F(CombatBrainTest, ThePlayerLeavingTheSensorStaysOthersAreDropped) {
    Npc();
    HitEntity& police = Entity("Police", {5.f, 0.f, 0.f});
    brain->AddTarget(player, false);
    brain->AddTarget(&police, false);
    // The officer is put in both sight lists, so that the single removal below has to clear him
    // from both.
    brain->AddTarget(&police, true);

    // True means that the sensor lost the target. Only the player is kept in that case.
    brain->RemoveTarget(player, true);
    brain->RemoveTarget(&police, true);
    EXPECT_TRUE(Holds(brain->TargetsInSight(), *player));
    EXPECT_FALSE(Holds(brain->TargetsInSight(), police));
    EXPECT_TRUE(brain->SecondaryTargetsInSight().empty());

    // Dropped for another reason than the sensor, the player goes too.
    brain->RemoveTarget(player, false);
    EXPECT_TRUE(brain->TargetsInSight().empty());
}

// ---------------------------------------------------------------- selection

TEST_F(CombatBrainTest, PrefersItsAttackersThenTheNearestEnemyItSees) {
    Npc(ActionType::Agressive);
    HitEntity& near = Entity("NearPolice", {0.f, 0.f, 4.f});
    HitEntity& far = Entity("FarPolice", {0.f, 0.f, 12.f});
    HitEntity& attacker = Entity("Attacker", {0.f, 0.f, 20.f});
    // At 2 m the civilian is nearer than any enemy, so he would be chosen if distance alone
    // counted.
    HitEntity& civilian = Entity("Civilian", {0.f, 0.f, 2.f}, Faction::Civilian);
    brain->AddTarget(&far, false);
    brain->AddTarget(&near, false);
    brain->AddTarget(&civilian, false);
    // `Select` runs 26 steps of 0.02 s, or 0.52 s. Far was added before Near, so the choice cannot
    // come from the order of the list.
    Select();
    EXPECT_EQ(brain->EnemyTarget(), &near);

    brain->AddPersonalTarget(&attacker);
    Select();
    // At 20 m the attacker is the farthest of all and still goes before Near at 4 m.
    EXPECT_EQ(brain->EnemyTarget(), &attacker);

    // A dead attacker leaves every list and the nearest seen enemy is next.
    attacker.Die();
    Select();
    EXPECT_EQ(brain->EnemyTarget(), &near);
    EXPECT_FALSE(Holds(brain->PersonalTargets(), attacker));
    EXPECT_FALSE(Holds(brain->TargetsInSight(), attacker));

    // A maniac also takes the Neutral civilian, who stands nearest.
    brain->IsFCKingManiac = true;
    Select();
    EXPECT_EQ(brain->EnemyTarget(), &civilian);
}

TEST_F(CombatBrainTest, ForgetsTargetsThatAreGoneOrHidden) {
    Npc(ActionType::Agressive);
    HitEntity& hidden = Entity("Hidden", {0.f, 0.f, 4.f});
    HitEntity& destroyed = Entity("Destroyed", {0.f, 0.f, 3.f});
    brain->AddPersonalTarget(&hidden);
    brain->AddPersonalTarget(&destroyed);
    // Two ways to vanish: this object still exists but is inactive, while the next one is
    // destroyed and its `destroyed` reference is not used again.
    hidden.gameObject().SetActive(false);
    world->Destroy(destroyed.gameObject());
    Select();
    EXPECT_EQ(brain->EnemyTarget(), nullptr);
    EXPECT_TRUE(brain->PersonalTargets().empty());
    // A personal target is held in the sight list as well, so both lists have to let go.
    EXPECT_TRUE(brain->TargetsInSight().empty());
}

// ---------------------------------------------------------------- temperament

struct TemperamentRow {
    std::string name;
    ActionType temperament;
    float health;
    ActionState expected;
};

class Temperament : public CombatBrainTest, public ::testing::WithParamInterface<TemperamentRow> {};

TEST_P(Temperament, DecidesWhetherToFightOrFlee) {
    const TemperamentRow& row = GetParam();
    RecordingNPC& npc = Npc(row.temperament);
    // Written straight into the status, so the only attacker the brain knows is the officer added
    // below.
    Status(npc).Health.Current = row.health;
    HitEntity& police = Entity("Police", {0.f, 0.f, 10.f});
    brain->AddPersonalTarget(&police);
    Select();
    ASSERT_EQ(brain->EnemyTarget(), &police);
    EXPECT_EQ(brain->CurrentActionState(), row.expected);
}

// Only a Neutral NPC depends on health here, with its limit between 30 and 31. An Agressive one
// engages even at 1, and a Coward flees even at 100.
INSTANTIATE_TEST_SUITE_P(
    Health, Temperament,
    ::testing::Values(TemperamentRow{"NeutralAt30Flees", ActionType::Neutral, 30.f, ActionState::RunOut},
                      TemperamentRow{"NeutralAt31Engages", ActionType::Neutral, 31.f, ActionState::Enemy},
                      TemperamentRow{"AgressiveAt1Engages", ActionType::Agressive, 1.f, ActionState::Enemy},
                      TemperamentRow{"AgressiveAtFullEngages", ActionType::Agressive, 100.f,
                                     ActionState::Enemy},
                      TemperamentRow{"CowardAtFullFlees", ActionType::Coward, 100.f, ActionState::RunOut}),
    RowName<TemperamentRow>);

// The target stands 1 m away, where an Agressive NPC would stop and strike, so the lack of an
// attack comes from temperament and not from reach.
TEST_F(CombatBrainTest, ACowardSprintsAwayThenRunsAndNeverAttacks) {
    Npc(ActionType::Coward, 1.5f);
    HitEntity& police = Entity("Police", {0.f, 0.f, 1.f});
    brain->AddPersonalTarget(&police);
    world->Step();  // the selection runs in the first physics step
    const float start = engine::Time::GameTime();
    // Looks at every step of the first 1.4 s of a 1.5 s sprint; the last 0.1 s is left out so that
    // the exact step of the change does not matter.
    while (engine::Time::GameTime() - start < 1.4f) {
        world->Step();
        ASSERT_FLOAT_EQ(brain->MoveSpeed(), 2.5f * brain->RunSpeed);
        ASSERT_FALSE(brain->AttackEnemy());
        // Straight away from the target, with no path needed.
        ASSERT_LT(glm::distance(Direction(Move()), Vector3(0.f, 0.f, -1.f)), 1e-3f);
    }
    // Ten steps add 0.2 s, which makes about 1.6 s and is past the end of the sprint.
    world->Step(10);
    EXPECT_FLOAT_EQ(brain->MoveSpeed(), brain->RunSpeed);
    EXPECT_EQ(brain->CurrentActionState(), ActionState::RunOut);
}

TEST_F(CombatBrainTest, AFlightOutsideTheActiveSectorsDropsTheTargetAndWalks) {
    GameObject& viewer = world->CreateObject("Viewer");
    // About 566 m from the NPC, so the sectors around the viewer do not reach it.
    viewer.transform().SetPosition({400.f, 0.f, 400.f});
    world->CreateObject("Sectors").AddComponent<Game::GlobalComponent::SectorManager>().dynamicWorldCenter =
        viewer.transform();
    // Lets the sector manager run once around the viewer before the NPC gets its brain.
    world->Step();
    Npc(ActionType::Coward);
    // Set so that the test can see the failed flight clear it.
    brain->IsFCKingManiac = true;
    HitEntity& police = Entity("Police", {0.f, 0.f, 5.f});
    brain->AddTarget(&police, false);
    Select();
    EXPECT_FALSE(Holds(brain->TargetsInSight(), police));
    EXPECT_FLOAT_EQ(brain->MoveSpeed(), brain->WalkSpeed);
    EXPECT_FALSE(brain->IsFCKingManiac);
    // The first selection only takes the officer off the list. It takes another one to find the
    // list empty and clear the target.
    Select();
    EXPECT_EQ(brain->EnemyTarget(), nullptr);
}

// Unlike the test above, the flight is under way before the sectors leave the NPC behind, so the
// drop has to happen while it is already running.
TEST_F(CombatBrainTest, RunningOutOfTheActiveSectorsDropsTheOneItFled) {
    Npc(ActionType::Coward);
    HitEntity& police = Entity("Police", {0.f, 0.f, 5.f});
    brain->AddTarget(&police, false);
    Select();
    ASSERT_EQ(brain->CurrentActionState(), ActionState::RunOut);

    // The sectors move away from the running NPC.
    GameObject& viewer = world->CreateObject("Viewer");
    viewer.transform().SetPosition({400.f, 0.f, 400.f});
    world->CreateObject("Sectors").AddComponent<Game::GlobalComponent::SectorManager>().dynamicWorldCenter =
        viewer.transform();
    Select();
    EXPECT_FALSE(Holds(brain->TargetsInSight(), police));
    // As above, the target itself is cleared one selection after it has left the list.
    Select();
    EXPECT_EQ(brain->EnemyTarget(), nullptr);
}

// ---------------------------------------------------------------- engaging

struct EngageRow {
    std::string name;
    float distance;
    bool wallBetween;
    bool attacks;
    bool keepsMoving;
};

class Engage : public CombatBrainTest, public ::testing::WithParamInterface<EngageRow> {};

TEST_P(Engage, AttacksOnlyInReachAndInSightAndStopsWhenClose) {
    const EngageRow& row = GetParam();
    Npc(ActionType::Agressive);
    HitEntity& police = Entity("Police", {0.f, 0.f, row.distance});
    if (row.wallBetween) {
        // A moving screen at head height: it hides the target but leaves the floor walkable.
        GameObject& screen = world->CreateObject("Screen");
        // Halfway to the target, at 1.5 m for a distance of 3 m. The screen reaches from y = 0.5
        // to 1.5 and so stays off the floor.
        screen.transform().SetPosition({0.f, 1.f, row.distance / 2.f});
        screen.AddComponent<engine::BoxCollider>().SetSize({2.f, 1.f, 0.2f});
        screen.AddComponent<engine::Rigidbody>().SetKinematic(true);
    }
    brain->AddPersonalTarget(&police);
    Select();
    EXPECT_EQ(brain->CurrentActionState(), ActionState::Enemy);
    EXPECT_EQ(brain->AttackEnemy(), row.attacks);
    EXPECT_EQ(brain->MoveToDestination(), row.keepsMoving);
}

// The two rows at 3 m differ only in the screen, so the missing attack comes from the blocked
// view. At 1 m the NPC attacks without moving on, at 3 m it does both, and at 10 m it only runs.
INSTANTIATE_TEST_SUITE_P(Reach, Engage,
                         ::testing::Values(EngageRow{"WithinArmsReachStops", 1.f, false, true, false},
                                           EngageRow{"InReachKeepsClosing", 3.f, false, true, true},
                                           EngageRow{"HiddenBehindAScreen", 3.f, true, false, true},
                                           EngageRow{"OutOfReachRunsAtIt", 10.f, false, false, true}),
                         RowName<EngageRow>);

// The sight line is looked along at a rate: a change of view must reach the attack within that
// time, never be held on to.
struct SightRow {
    std::string name;
    bool hiddenFirst;
    bool hiddenThen;
};

class SightChange : public CombatBrainTest, public ::testing::WithParamInterface<SightRow> {};

TEST_P(SightChange, TheAttackFollowsTheViewWithinTheLookPeriod) {
    const SightRow& row = GetParam();
    Npc(ActionType::Agressive);
    // 3 m is within reach, so from here on only the screen decides whether the NPC attacks.
    HitEntity& police = Entity("Police", {0.f, 0.f, 3.f});
    GameObject& screen = world->CreateObject("Screen");
    screen.transform().SetPosition({0.f, 1.f, 1.5f});
    screen.AddComponent<engine::BoxCollider>().SetSize({2.f, 1.f, 0.2f});
    screen.AddComponent<engine::Rigidbody>().SetKinematic(true);
    screen.SetActive(row.hiddenFirst);
    brain->AddPersonalTarget(&police);
    Select();
    // Makes sure the brain really holds the first view, or the change below would prove nothing.
    ASSERT_EQ(brain->AttackEnemy(), !row.hiddenFirst);

    screen.SetActive(row.hiddenThen);
    // The steps in one look period, rounded up, plus one to spare. A period of 0.25 s, for
    // example, would give 13 + 1 = 14 steps.
    const int lookSteps = int(std::ceil(SmartHumanoidController::SightLinePeriod / 0.02f)) + 1;
    bool attackedAfterTheLook = false;
    for (int i = 0; i < lookSteps + 5; ++i) {
        world->Step();
        // Attacks during the look period are allowed and not counted. In the five steps after it a
        // single attack is enough to fail the row that loses sight, and to pass the one that gains
        // it.
        if (i >= lookSteps) attackedAfterTheLook = attackedAfterTheLook || brain->AttackEnemy();
    }
    EXPECT_EQ(brain->AttackEnemy(), !row.hiddenThen);
    EXPECT_EQ(attackedAfterTheLook, !row.hiddenThen);
}

INSTANTIATE_TEST_SUITE_P(Sight, SightChange,
                         ::testing::Values(SightRow{"LosingSightStopsTheAttack", false, true},
                                           SightRow{"ComingIntoViewStartsIt", true, false}),
                         RowName<SightRow>);

// ---------------------------------------------------------------- back to quiet

struct QuietRow {
    std::string name;
    /// Seconds after the loss of the target when the NPC is hit; negative for none.
    float hitAfter;
    // Seconds from the loss until the body is asked for its quiet brain.
    float quietAfter;
};

class BackToQuiet : public CombatBrainTest, public ::testing::WithParamInterface<QuietRow> {};

TEST_P(BackToQuiet, AnAlarmedNpcTurnsQuietOnceNobodyIsLeft) {
    const QuietRow& row = GetParam();
    RecordingNPC& npc = Npc(ActionType::Agressive);
    HitEntity& police = Entity("Police", {0.f, 0.f, 6.f});
    brain->AddPersonalTarget(&police);
    // Arms the return to quiet. Without this call the brain stays for good, as the test after this
    // one shows.
    brain->InitBackToDummyLogic();
    Select();
    ASSERT_EQ(brain->EnemyTarget(), &police);

    police.Die();
    Select();  // the next selection finds nobody
    ASSERT_EQ(brain->EnemyTarget(), nullptr);
    // The clock starts only after the selection that found nobody, not at the officer's death.
    const float lost = engine::Time::GameTime();
    bool hit = false;
    // Gives up after 20 s, well past the longest expected wait of 12 s, so a brain that never
    // turns quiet fails the test and does not hang it.
    while (npc.askedFor == NPCControllerType::None && engine::Time::GameTime() - lost < 20.f) {
        if (!hit && row.hitAfter >= 0.f && engine::Time::GameTime() - lost >= row.hitAfter) {
            // The hit names no attacker, so it can restart the wait but gives the NPC nobody new
            // to fight.
            Status(npc).OnHit(DamageType::Instant, nullptr, 1.f, Vector3(0.f), Vector3(0.f), 0.f);
            hit = true;
        }
        world->Step();
    }
    EXPECT_EQ(npc.askedFor, NPCControllerType::Simple);
    EXPECT_NEAR(npc.askedAt - lost, row.quietAfter, 0.1f);
    // The body's switch de-initialises the brain, so this shows that the request went all the way
    // through.
    EXPECT_FALSE(brain->IsInited);
}

// Without a hit the 5 s wait and the 3 s search make 8 s. A hit at 4 s starts the wait again: 4 +
// 5 + 3 = 12 s.
INSTANTIATE_TEST_SUITE_P(Timers, BackToQuiet,
                         ::testing::Values(QuietRow{"WaitsFiveAndSearchesThree", -1.f, 8.f},
                                           QuietRow{"AHitRestartsTheWait", 4.f, 12.f}),
                         RowName<QuietRow>);

// Has no target and never arms the return to quiet. 12 s is longer than the 8 s an alarmed NPC
// needs, so the brain would have gone by then.
TEST_F(CombatBrainTest, AnNpcNotAlarmedKeepsItsCombatBrain) {
    RecordingNPC& npc = Npc();
    world->RunFor(12.f);
    EXPECT_EQ(npc.askedFor, NPCControllerType::None);
    EXPECT_TRUE(brain->IsInited);
}

// ---------------------------------------------------------------- stepping round obstacles

struct EvadeRow {
    std::string name;
    ActionType temperament;
    /// Where the target stands on the z axis.
    float targetZ;
    float evadeSeconds;
    Vector3 evadeDirection;
};

class Evade : public CombatBrainTest, public ::testing::WithParamInterface<EvadeRow> {};

TEST_P(Evade, BlockedInFrontAndOnTheLeftStepsRightAndKeepsThatWay) {
    const EvadeRow& row = GetParam();
    Npc(row.temperament);
    HitEntity& police = Entity("Police", {0.f, 0.f, row.targetZ});
    brain->AddPersonalTarget(&police);
    Select();
    // The way the brain goes with nothing in front of it, kept to check that it comes back to it
    // afterwards.
    const Vector3 free = Direction(Move());

    // The sensors are reported by hand, so no real obstacle is needed. Front and Left are blocked,
    // which leaves the right side.
    brain->UpdateSensorInfo(HumanoidSensorType::Front);
    brain->UpdateSensorInfo(HumanoidSensorType::Left);
    world->Step();
    // The report is used up in one step. The side step that follows lasts by its own timer and not
    // because the way is still blocked.
    EXPECT_FALSE(brain->FrontBlocked());
    const Vector3 evade = Direction(Move());
    // The expected way is the free one with an equal part of +x added, scaled to length 1: a chase
    // along +z gives about (0.71, 0, 0.71).
    EXPECT_LT(glm::distance(evade, glm::normalize(row.evadeDirection)), 1e-3f);
    const float start = engine::Time::GameTime();
    // Stops 0.1 s before the end of the side step, so the exact step in which it ends does not
    // matter.
    while (engine::Time::GameTime() - start < row.evadeSeconds - 0.1f) {
        world->Step();
        ASSERT_LT(glm::distance(Direction(Move()), evade), 1e-3f) << engine::Time::GameTime() - start;
    }
    // Crosses that end: for the chase 0.9 s + 0.2 s = 1.1 s, past its 1 s.
    world->RunFor(0.2f);
    EXPECT_LT(glm::distance(Direction(Move()), free), 1e-3f);
}

// A chase steps aside for 1 s and a flight for 5 s. The target at z = 15 is pursued along +z, the
// one at z = 5 is fled along -z.
INSTANTIATE_TEST_SUITE_P(
    Sides, Evade,
    ::testing::Values(EvadeRow{"ChasingForOneSecond", ActionType::Agressive, 15.f, 1.f, {1.f, 0.f, 1.f}},
                      EvadeRow{"FleeingForFiveSeconds", ActionType::Coward, 5.f, 5.f, {1.f, 0.f, -1.f}}),
    RowName<EvadeRow>);

// ---------------------------------------------------------------- a pooled brain starts clean

TEST_F(CombatBrainTest, TheNextBodyInheritsNoAttackersFromTheLast) {
    RecordingNPC& first = Npc();
    HitEntity& police = Entity("Police", {0.f, 0.f, 6.f});
    brain->AddPersonalTarget(&police);
    Select();
    ASSERT_EQ(brain->EnemyTarget(), &police);
    // De-initialised directly and not through the body, which is why the first body must not have
    // noted any request at the end.
    brain->DeInit();

    Take(Body("Second", {10.f, 0.f, 0.f}));
    // Checked before any step, so the lists must be empty from the change of body itself and not
    // because a later selection cleaned them.
    EXPECT_TRUE(brain->PersonalTargets().empty());
    EXPECT_EQ(brain->EnemyTarget(), nullptr);
    // A selection must not bring the old target back either, though the officer is still alive
    // nearby.
    Select();
    EXPECT_EQ(brain->EnemyTarget(), nullptr);
    EXPECT_EQ(first.askedFor, NPCControllerType::None);
}

TEST_F(CombatBrainTest, TheNextBodyStartsFromTheScenesValues) {
    // The brain's own values, set before its first Init. The first body overrides or loses them
    // all, and the second must find them again.
    brain->NPCActionType = ActionType::Agressive;
    brain->SprintDurationTime = 3.f;
    brain->IsFCKingManiac = true;
    GameObject& gun = world->CreateObject("Gun");
    auto& ranged = gun.AddComponent<Game::Weapons::RangedWeapon>();
    // Unlike the default reach of 15 checked at the end, so it shows whether the gun's distance
    // was taken over and later given back.
    ranged.RangedFireDistanceNPC = 25.f;
    brain->WeaponController->Weapons = {ranged};

    // The first body is a coward with a long sprint and a rifle, and flees out of the sectors.
    GameObject& viewer = world->CreateObject("Viewer");
    viewer.transform().SetPosition({400.f, 0.f, 400.f});
    world->CreateObject("Sectors").AddComponent<Game::GlobalComponent::SectorManager>().dynamicWorldCenter =
        viewer.transform();
    Npc(ActionType::Coward, 6.f);
    EXPECT_EQ(brain->NPCActionType, ActionType::Coward);
    EXPECT_FLOAT_EQ(brain->SprintDurationTime, 6.f);
    EXPECT_FLOAT_EQ(brain->RangeAttackDistance, 25.f);
    brain->AddTarget(&Entity("Police", {0.f, 0.f, 5.f}), false);
    Select();
    // Makes sure the flight really cleared the flag, or finding it set again at the end would
    // prove nothing.
    ASSERT_FALSE(brain->IsFCKingManiac);
    brain->DeInit();
    // Emptied before the next Init, which would otherwise find the gun and set the reach to 25
    // again.
    brain->WeaponController->Weapons.clear();

    // The next body has no model values of its own and no gun.
    RecordingNPC& bare = Body("Bare", {10.f, 0.f, 0.f});
    // Has to come before `Take`: with no links Init finds nothing to carry over, so leftovers of
    // the first body, such as its 6 s sprint, would show.
    bare.SpecificNpcLinks.Reset();
    Take(bare);
    EXPECT_EQ(brain->NPCActionType, ActionType::Agressive);
    EXPECT_FLOAT_EQ(brain->SprintDurationTime, 3.f);
    EXPECT_FLOAT_EQ(brain->RangeAttackDistance, 15.f);
    EXPECT_TRUE(brain->IsFCKingManiac);
}

}  // namespace
