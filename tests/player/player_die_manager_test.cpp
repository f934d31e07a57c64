#include <gtest/gtest.h>

#include "character/FactionsManager.h"
#include "core/PoolManager.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "player/PlayerDieManager.h"
#include "support/TestWorld.h"

using namespace Game::Character;
using engine::GameObject;
using Game::GlobalComponent::PlayerDieManager;
using testing_support::TestWorld;

namespace {

struct PlayerDieManagerTest : ::testing::Test {
    engine::MemoryPreferenceStore store;
    TestWorld world;
    PoolManager& pool = world.CreateObject("Pool").AddComponent<PoolManager>();
    PlayerDieManager& manager = world.CreateObject("Death").AddComponent<PlayerDieManager>();

    PlayerDieManagerTest() { engine::PlayerPrefs::SetStore(&store); }
    ~PlayerDieManagerTest() override { engine::PlayerPrefs::SetStore(nullptr); }
};

TEST_F(PlayerDieManagerTest, TheFirstRagdollListedForTheDamageTypeIsChosen) {
    GameObject& burnt = world.CreateTemplate("Burnt", [](GameObject&) {});
    GameObject& torn = world.CreateTemplate("Torn", [](GameObject&) {});
    GameObject& wet = world.CreateTemplate("Wet", [](GameObject&) {});
    manager.RagdolChangers = {
        {DamageType::Explosion, burnt}, {DamageType::Explosion, torn}, {DamageType::Water, wet}};
    EXPECT_EQ(manager.GetSpecificRagdoll(DamageType::Explosion), &burnt);
    EXPECT_EQ(manager.GetSpecificRagdoll(DamageType::Water), &wet);
    EXPECT_EQ(manager.GetSpecificRagdoll(DamageType::Bullet), nullptr);
    EXPECT_EQ(&PlayerDieManager::Instance(), &manager);
}

TEST_F(PlayerDieManagerTest, ThePlayersDeathMakesThePoliceAndTheirFriendsNeutral) {
    GameObject& prefab = world.CreateTemplate("Factions", [](GameObject& root) {
        auto& factions = root.AddComponent<FactionsManager>();
        factions.PlayerDefaultRelations = {
            {Faction::Police, -20.f}, {Faction::Military, -20.f}, {Faction::Gang, -20.f}};
        factions.NpcRelationsList = {{Faction::Police, Faction::Military, Relations::Friendly}};
    });
    FactionsManager& factions = *world.Instantiate(prefab).GetComponent<FactionsManager>();
    ASSERT_EQ(factions.GetPlayerRelations(Faction::Police), Relations::Hostile);

    manager.OnPlayerDie();

    EXPECT_EQ(factions.GetPlayerRelations(Faction::Police), Relations::Neutral);
    EXPECT_EQ(factions.GetPlayerRelations(Faction::Military), Relations::Neutral);
    EXPECT_EQ(factions.GetPlayerRelations(Faction::Gang), Relations::Hostile);
}

}  // namespace
