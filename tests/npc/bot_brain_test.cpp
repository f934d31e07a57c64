// The match-bot brain on a baked floor: it fights everyone the match lists whatever their
// faction, learns of the player twice a second wherever he is, flees by health and from guns
// when it only has a blade, and never turns quiet by itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "NpcServices.h"
#include "character/FactionsManager.h"
#include "character/HitEntity.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "match/GameplayFlowManager.h"
#include "npc/BaseNPC.h"
#include "npc/BaseStatusNPC.h"
#include "npc/BotHumanoidController.h"
#include "npc/EntityManager.h"
#include "npc/SmartHumanoidAnimationController.h"
#include "npc/SmartHumanoidWeaponController.h"
#include "player/Player.h"
#include "support/GameScene.h"
#include "support/TestWorld.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"

using namespace Game::Character;
using engine::GameObject;
using engine::Vector3;
using Game::Enemy::ActionState;
using Game::Enemy::ActionType;
using Game::Enemy::BaseControllerNPC;
using Game::Enemy::BaseNPC;
using Game::Enemy::BaseStatusNPC;
using Game::Enemy::BotHumanoidController;
using Game::Enemy::NPCControllerType;
using Game::Enemy::SmartHumanoidWeaponController;
using Game::Enemy::SpecificNPCLinks;
using Game::GlobalComponent::GameplayFlowManager;
using testing_support::TestWorld;

namespace {

/// A body that notes brain switches and can be handed a brain as the switch would.
class BotBody : public BaseNPC {
  public:
    // Stays None until a switch is asked for, which is how a test proves that none was.
    NPCControllerType askedFor = NPCControllerType::None;
    void OnAlarm(HitEntity*) override {}
    void ChangeController(NPCControllerType type) override {
        BaseControllerNPC* unused = nullptr;
        // Forwards to the form below, so a request is noted whichever of the two is called.
        ChangeController(type, unused);
    }
    // Notes the request and installs nothing: the caller gets null and the brain given through
    // `Use` stays the current one.
    BaseControllerNPC* ChangeController(NPCControllerType type, BaseControllerNPC*& controller) override {
        askedFor = type;
        controller = nullptr;
        return nullptr;
    }
    // Sets the inherited brain fields by hand, since the switch above never sets them. `Take`
    // calls this before the brain's Init.
    void Use(BaseControllerNPC& brain) {
        currentNpcController = brain;
        currentControllerType = NPCControllerType::Bot;
    }
};

/// A match scene over a baked 60 × 60 floor: every body is Gang and Gang are friends of Gang,
/// the player stands at z = -25, and the match manager lists the live bots.
struct BotBrainTest : ::testing::Test {
    testing_support::GameScene scene;
    TestWorld* world = &scene.world;
    // The pointers from here on are null until the constructor loads the scene, which runs
    // `BuildScene`.
    FactionsManager* factions = nullptr;
    Player* player = nullptr;
    GameplayFlowManager* match = nullptr;

    BotBrainTest() {
        // The override has to be in place before Load, and Load has to come before the lines
        // below, which use the pointers that `BuildScene` fills.
        scene.Override("Game", [this](engine::World& w, engine::Scene&) { BuildScene(w); });
        scene.Load();
        // Everyone is made a friend on purpose: a bot that still attacks can only have its targets
        // from the match, not from hostility.
        factions->NpcRelationsList = {{Faction::Gang, Faction::Gang, Relations::Friendly}};
        factions->ChangePlayerRelations(Faction::Gang, Relations::Friendly);
        player->Faction = Faction::Player;
        player->Initialization(true);
        Extras::EntityManager::Instance().RegisterPlayer(*player);
        // Baking needs the floor collider, which exists once the scene is loaded. EXPECT is used
        // because the ASSERT macros cannot return from a constructor.
        EXPECT_TRUE(engine::NavMesh::Of(*world).Bake());
    }

    void BuildScene(engine::World& w) {
        const npc_test::NpcServices made = npc_test::BuildNpcServices(w);
        factions = made.factions;
        player = made.player;
        // 25 m behind the origin, where the tests put their bot, so another body placed at 5, 6 or
        // 8 m is nearer than the player.
        player->transform().SetPosition({0.f, 0.f, -25.f});
        match = &w.CreateObject("Match").AddComponent<GameplayFlowManager>();
        GameObject& floor = w.CreateObject("Floor");
        floor.transform().SetPosition({0.f, -0.5f, 0.f});
        floor.AddComponent<engine::BoxCollider>().SetSize({60.f, 1.f, 60.f});
    }

    template <class Brain>
    Brain& MakeBrain(const char* name) {
        // The brain gets an object of its own with its animation, weapon and agent parts beside
        // it, and is joined to a body only in `Take`.
        GameObject& object = world->CreateObject(name);
        auto& made = object.AddComponent<Brain>();
        made.AnimationController = object.AddComponent<Game::Enemy::SmartHumanoidAnimationController>();
        made.AnimationController->GroundLayerMask = 1;
        made.WeaponController = object.AddComponent<SmartHumanoidWeaponController>();
        auto& agent = object.AddComponent<engine::NavMeshAgent>();
        // The agent starts switched off, as the brain has no body and no place on the floor yet.
        agent.SetEnabled(false);
        made.NavMeshAgent = agent;
        return made;
    }

    /// A Gang body at `at`, listed in the match.
    BotBody& Body(const char* name, Vector3 at, ActionType temperament = ActionType::Agressive) {
        GameObject& object = world->CreateObject(name);
        object.transform().SetPosition(at);
        auto& links = object.AddComponent<SpecificNPCLinks>();
        links.SmartActionType = temperament;
        auto& body = object.AddComponent<BotBody>();
        body.SpecificNpcLinks = links;
        auto& status = object.AddComponent<BaseStatusNPC>();
        status.Faction = Faction::Gang;
        status.Initialization(true);
        body.StatusNpc = status;
        // Each body is listed, the bot's own included, so the brain has to leave itself out when
        // it reads the list.
        match->HitEntities.emplace_back(&status);
        return body;
    }
    /// `brain` takes `body` as the switch does: a child at zero local pose, then Init.
    template <class Brain>
    Brain& Take(BotBody& body, Brain& brain) {
        // Parent, pose and `Use` all come before Init, so the brain starts at the body's place and
        // the body already names it as its brain.
        brain.transform().SetParent(&body.transform(), false);
        brain.transform().SetLocalPosition(Vector3(0.f));
        body.Use(brain);
        brain.Init(body);
        return brain;
    }
    BotHumanoidController& Bot(BotBody& body) {
        return Take(body, MakeBrain<BotHumanoidController>("BotBrain"));
    }

    /// Puts `weapon` in the hand of the brain's weapon controller.
    template <class Weapon>
    Weapon& Hold(SmartHumanoidWeaponController& weapons) {
        auto& weapon = weapons.gameObject().CreateChild("Weapon").AddComponent<Weapon>();
        // The weapon joins the controller's list before it is made the current one.
        weapons.Weapons.emplace_back(&weapon);
        weapons.ChangeWeapon(weapon);
        return weapon;
    }

    /// Runs past two selections: the first refreshes the list, the second chooses from it.
    void Select() { world->Step(51); }
    static bool Holds(const std::vector<engine::Ref<HitEntity>>& list, const HitEntity& entity) {
        for (const auto& t : list)
            if (t == &entity) return true;
        return false;
    }
};

TEST_F(BotBrainTest, AttacksABotOfItsOwnFaction) {
    BotBody& self = Body("Self", {0.f, 0.f, 0.f});
    BotBody& other = Body("Other", {0.f, 0.f, 5.f});
    BotHumanoidController& bot = Bot(self);
    // `Select` is 51 steps of 0.02 s, or 1.02 s, enough for two rounds half a second apart.
    Select();
    EXPECT_EQ(bot.EnemyTarget(), other.StatusNpc.Get());
    EXPECT_EQ(bot.CurrentActionState(), ActionState::Enemy);
    EXPECT_FALSE(Holds(bot.TargetsInSight(), *self.StatusNpc)) << "never itself";
}

// No step runs between the hit and the check, so the attacker must be taken within the call. The
// friendly relation must not stop it, although the combat brain refuses a friend as a personal
// target.
TEST_F(BotBrainTest, AnAttackerOfItsOwnFactionBecomesAPersonalTarget) {
    BotHumanoidController& bot = Bot(Body("Self", {0.f, 0.f, 0.f}));
    BotBody& other = Body("Other", {0.f, 0.f, 5.f});
    bot.AggroOnHitEvent(other.StatusNpc.Get());
    EXPECT_TRUE(Holds(bot.PersonalTargets(), *other.StatusNpc));
}

TEST_F(BotBrainTest, LearnsOfThePlayerEveryHalfSecondWhereverHeIs) {
    match->HitEntities.clear();
    BotHumanoidController& bot = Bot(Body("Self", {0.f, 0.f, 0.f}));
    // About 707 m away and far off the 60 m floor, so neither nearness nor a path can explain how
    // the bot knows him.
    player->transform().SetPosition({500.f, 0.f, 500.f});
    // 26 steps are 0.52 s, just past the first half second.
    world->Step(26);
    ASSERT_TRUE(Holds(bot.TargetsInSight(), *player));
    // Passes false because a loss reported by the sensor (true) is the case in which the combat
    // brain keeps the player.
    bot.RemoveTarget(player, false);
    ASSERT_FALSE(Holds(bot.TargetsInSight(), *player));
    // 25 steps are exactly one more half second, so a single period has to bring him back.
    world->Step(25);
    EXPECT_TRUE(Holds(bot.TargetsInSight(), *player));
}

TEST_F(BotBrainTest, ChoosesTheNearestParticipant) {
    BotHumanoidController& bot = Bot(Body("Self", {0.f, 0.f, 0.f}));
    BotBody& near = Body("Near", {0.f, 0.f, 8.f});
    BotBody& far = Body("Far", {0.f, 0.f, 20.f});
    Select();
    EXPECT_EQ(bot.EnemyTarget(), near.StatusNpc.Get());
    // The order is now Far at 20 m, the player at 25 m and Near at 40 m, so the old target must be
    // given up although it is still alive.
    near.transform().SetPosition({0.f, 0.f, 40.f});
    Select();
    EXPECT_EQ(bot.EnemyTarget(), far.StatusNpc.Get());
    far.transform().SetPosition({0.f, 0.f, 30.f});
    Select();
    EXPECT_EQ(bot.EnemyTarget(), player) << "the player at 25 m is now the nearest";
}

TEST_F(BotBrainTest, ADeadBotIsNeverAddedAgain) {
    BotHumanoidController& bot = Bot(Body("Self", {0.f, 0.f, 0.f}));
    // At 3 m the dead body is the nearest of all, so distance alone would choose it.
    BotBody& dead = Body("Dead", {0.f, 0.f, 3.f});
    // Only the flag is set; the entry in the match list is left alone.
    dead.StatusNpc->Dead = true;
    // Four rounds take about 4 s, so a later refresh that let the dead body back in would be
    // caught too.
    for (int i = 0; i < 4; ++i) {
        Select();
        EXPECT_FALSE(Holds(bot.TargetsInSight(), *dead.StatusNpc));
        EXPECT_NE(bot.EnemyTarget(), dead.StatusNpc.Get());
    }
}

// One case of health and temperament. The name becomes part of the test's name, so it must be
// unique and hold only characters that a test name allows.
struct HealthRow {
    std::string name;
    ActionType temperament;
    float health;
    ActionState expected;
};

class BotTemperament : public BotBrainTest, public ::testing::WithParamInterface<HealthRow> {};

TEST_P(BotTemperament, FleesWhenBadlyHurtWhateverItsTemperament) {
    const HealthRow& row = GetParam();
    match->HitEntities.clear();
    BotBody& self = Body("Self", {0.f, 0.f, 0.f}, row.temperament);
    BotHumanoidController& bot = Bot(self);
    // Health is written directly, not lowered by a hit, so no attacker enters the decision.
    self.StatusNpc->Health.Current = row.health;
    Select();
    // The target is asserted first, because the state says nothing about fight or flight while
    // there is no enemy.
    ASSERT_EQ(bot.EnemyTarget(), player);
    EXPECT_EQ(bot.CurrentActionState(), row.expected);
}

// 30 and 31 stand on the two sides of the limit. An Agressive bot flees at 30, while the plain
// combat brain of that temperament still engages at 1; the Coward flees at 100, so temperament
// alone is enough there.
INSTANTIATE_TEST_SUITE_P(
    Health, BotTemperament,
    ::testing::Values(HealthRow{"AgressiveAt30Flees", ActionType::Agressive, 30.f, ActionState::RunOut},
                      HealthRow{"NeutralAt30Flees", ActionType::Neutral, 30.f, ActionState::RunOut},
                      HealthRow{"CowardAtFullFlees", ActionType::Coward, 100.f, ActionState::RunOut},
                      HealthRow{"AgressiveAt31Engages", ActionType::Agressive, 31.f, ActionState::Enemy},
                      HealthRow{"NeutralAt31Engages", ActionType::Neutral, 31.f, ActionState::Enemy}),
    [](const ::testing::TestParamInfo<HealthRow>& info) { return info.param.name; });

TEST_F(BotBrainTest, AMeleeBotEngagesThePlayerButFleesAGunman) {
    match->HitEntities.clear();
    BotBody& self = Body("Self", {0.f, 0.f, 0.f});
    BotHumanoidController& bot = Bot(self);
    Hold<Game::Weapons::MeleeWeapon>(*bot.WeaponController);
    Select();
    ASSERT_EQ(bot.EnemyTarget(), player);
    EXPECT_EQ(bot.CurrentActionState(), ActionState::Enemy) << "the player carries no NPC weapon controller";

    // At 6 m the gunman is nearer than the player at 25 m, so the next selection moves over to
    // him.
    BotBody& gunman = Body("Gunman", {0.f, 0.f, 6.f});
    // The gunman needs a brain of his own, because the gun is held by the brain's weapon
    // controller and not by the body.
    auto& gunmanBrain = Take(gunman, MakeBrain<BotHumanoidController>("GunmanBrain"));
    Hold<Game::Weapons::RangedWeapon>(*gunmanBrain.WeaponController);
    Select();
    ASSERT_EQ(bot.EnemyTarget(), gunman.StatusNpc.Get());
    // The bot is Agressive and unhurt, so the gun against its blade is the only reason left to
    // flee.
    EXPECT_EQ(bot.CurrentActionState(), ActionState::RunOut);
}

TEST_F(BotBrainTest, NeverSearchesNorTurnsQuiet) {
    match->HitEntities.clear();
    BotBody& self = Body("Self", {0.f, 0.f, 0.f});
    BotHumanoidController& bot = Bot(self);
    // This call is what lets the plain combat brain turn quiet after a while; here it must have no
    // effect.
    bot.InitBackToDummyLogic();
    EXPECT_FALSE(bot.ChangeOnDummy());
    player->Dead = true;  // nobody left to fight
    // 600 steps are 12 s, longer than the 8 s after which an alarmed combat brain asks for its
    // quiet one.
    world->Step(600);
    EXPECT_EQ(bot.EnemyTarget(), nullptr);
    EXPECT_EQ(self.askedFor, NPCControllerType::None);
    EXPECT_TRUE(bot.IsInited);
}

}  // namespace
