/*
 * Checks the global state that Game::Register() fills in: which participants a soft or hard
 * profile reset reaches, in what order, and how layer numbers and names map to each other. Every
 * test calls Register() first, and participants are held statically, so they carry over between
 * tests in one process. The reset test therefore adds its own participants under names beginning
 * with Probe, which GameParticipants leaves out of the list comparisons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRegistration.h"
#include "core/ProfileResets.h"
#include "engine/physics/Layers.h"
#include "support/Profile.h"

namespace {

using Game::Core::ProfileReset;
using Game::Core::ProfileResets;
using Game::Core::ResetStage;
using Names = std::vector<std::string>;

// Compared as a vector, so order counts as much as content.
const Names kSoftReset = {"WeaponNameList", "QwestProfileList", "PlayerRelations",
                          "BoughtItems",    "Loadout",          "CompletedTrainings"};
// Holds the six soft names in the same relative order, with two names before them and three after,
// eleven in all.
const Names kHardReset = {"SkipTraining",    "StatsList",   "WeaponNameList", "QwestProfileList",
                          "PlayerRelations", "BoughtItems", "Loadout",        "CompletedTrainings",
                          "PlayerInfo",      "Collections", "HardReset"};

/// The participants of a reset other than the ones tests add.
Names GameParticipants(ProfileReset reset) {
    Names names;
    // Searching backwards from position 0 can match only at the start, so a name with Probe
    // further in is kept.
    for (const std::string& name : ProfileResets::Participants(reset))
        if (name.rfind("Probe", 0) != 0) names.push_back(name);
    return names;
}

TEST(Registration, EachResetReachesEveryParticipantInTheDeclaredOrder) {
    Game::Register();
    EXPECT_EQ(GameParticipants(ProfileReset::Soft), kSoftReset);
    EXPECT_EQ(GameParticipants(ProfileReset::Hard), kHardReset);
}

TEST(Registration, RegisteringAgainChangesNothing) {
    Game::Register();
    // If this call appended instead of replacing, the names below would show up twice.
    Game::Register();
    EXPECT_EQ(GameParticipants(ProfileReset::Soft), kSoftReset);
    EXPECT_EQ(GameParticipants(ProfileReset::Hard), kHardReset);
}

TEST(Registration, ASoftResetRunsTheSoftParticipantsOnlyAndEachOnce) {
    Game::Register();
    testing_support::Profile profile;
    int soft = 0, hard = 0;
    ProfileResets::Add("ProbeSoft", ResetStage::DependentProfiles, {ProfileReset::Soft}, [&] { ++soft; });
    ProfileResets::Add("ProbeHard", ResetStage::DependentProfiles, {ProfileReset::Hard}, [&] { ++hard; });
    ProfileResets::Add("ProbeSoft", ResetStage::DependentProfiles, {ProfileReset::Soft}, [&] { ++soft; });
    ProfileResets::Run(ProfileReset::Soft);
    // EXPECT lets a wrong count still reach the clean-up below; an ASSERT would return early and
    // leave the probes holding references to dead locals.
    EXPECT_EQ(soft, 1) << "a participant added twice under one name runs once";
    EXPECT_EQ(hard, 0);
    // The probes must not outlive the counters they write.
    ProfileResets::Add("ProbeSoft", ResetStage::DependentProfiles, {}, nullptr);
    ProfileResets::Add("ProbeHard", ResetStage::DependentProfiles, {}, nullptr);
}

struct LayerCase {
    int layer;
    const char* name;
};

class LayerNames : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerNames, TheEnginesAndTheGamesLayersHaveTheirNames) {
    Game::Register();
    EXPECT_EQ(engine::Layers::Name(GetParam().layer), GetParam().name);
    EXPECT_EQ(engine::LayerMask::NameToLayer(GetParam().name), GetParam().layer);
}

// Indices 3, 6 and 7 have no case here.
INSTANTIATE_TEST_SUITE_P(Layers, LayerNames,
                         ::testing::Values(LayerCase{0, "Default"}, LayerCase{1, "TransparentFX"},
                                           LayerCase{2, "Ignore Raycast"}, LayerCase{4, "Water"},
                                           LayerCase{5, "UI"}, LayerCase{8, "Character"},
                                           LayerCase{9, "SmallDynamic"}, LayerCase{10, "BigDynamic"},
                                           LayerCase{11, "SimpleStaticObject"},
                                           LayerCase{12, "ComplexStaticObject"}, LayerCase{13, "Terrain"},
                                           LayerCase{14, "TrafficPseudoObstacles"},
                                           LayerCase{15, "CollisionSensor"}, LayerCase{16, "MiniMap"},
                                           LayerCase{17, "AmbiantSound"}),
                         [](const ::testing::TestParamInfo<LayerCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows no spaces in test names, so "Ignore Raycast"
                             // becomes IgnoreRaycast.
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
