// Townspeople far from the hero and off his screen step their brains and animators on a share of
// the frames, by the time those frames cover together: they walk as far, as fast, as the ones
// near him, and the moment one comes near, is alarmed or hit, or walks into view it steps in full.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "NpcInCity.h"
#include "engine/render/Camera.h"
#include "npc/NpcDistanceLevels.h"
#include "support/TestNames.h"

namespace content_test {
namespace {

using content::NpcKind;
using engine::Vector3;
using Game::Enemy::DistanceLevelSettings;
using Game::Enemy::HumanoidNPC;
using Game::Enemy::NpcDistanceLevels;

// Unit length, so `heading * kWalk` is exactly 12 m. Both walks lead away from the hero at z 20:
// the far one goes from 60 to 72 m, so walking alone cannot bring it near him during a test.
constexpr Vector3 kNorth{0.f, 0.f, 1.f};
constexpr Vector3 kSouth{0.f, 0.f, -1.f};
/// A walker behind the hero's back, 60 m from him: far and off screen.
constexpr Vector3 kFarStart{2.f, 0.f, -40.f};
/// A walker 15 m in front of him, on screen.
constexpr Vector3 kNearStart{2.f, 0.f, 35.f};
/// How far each walks along its street, metres.
constexpr float kWalk = 12.f;

// Near and far walkers are both citizens, so their walks can be compared directly. The helpers
// read the rate from the city's own settings, so most expectations follow that value instead of
// repeating a number.
class NpcDistanceInCity : public NpcInCity {
  protected:
    static NpcDistanceLevels& Levels() {
        NpcDistanceLevels* levels = NpcDistanceLevels::TryInstance();
        EXPECT_NE(levels, nullptr) << "the city sets how often its townspeople step";
        return *levels;
    }
    /// A citizen at `at` facing `heading`, sent `kWalk` metres along it.
    HumanoidNPC& Walker(Vector3 at, Vector3 heading) {
        HumanoidNPC& npc = Spawn(NpcKind::Citizen, at, heading);
        // Only the simple brain takes this order, so a citizen without one gets no walk.
        if (SimpleHumanoidController* brain = SimpleBrainOf(npc)) brain->MoveToPoint(at + heading * kWalk);
        return npc;
    }
    // Frames from one animator step to the next; 1 leaves no frame out.
    static int RateOf(const HumanoidNPC& npc) { return npc.NPCAnimator->stepEvery(); }
    static float Walked(const HumanoidNPC& npc, Vector3 from) { return FlatDistance(PositionOf(npc), from); }
};

// The near walker is the yardstick: same walk, opposite heading, stepped on every frame. Rates are
// checked first, since the comparison means little unless the two really differ.
TEST_F(NpcDistanceInCity, AFarWalkerOffScreenStepsAtTheLowerRateAndKeepsPaceWithANearOne) {
    StandOnTheStreet(kHeroAt);
    HumanoidNPC& near = Walker(kNearStart, kNorth);
    HumanoidNPC& far = Walker(kFarStart, kSouth);
    Run(0.5f);
    ASSERT_EQ(RateOf(near), 1) << "near the hero and on his screen it steps every frame";
    ASSERT_EQ(RateOf(far), Levels().Levels.FarStepEvery) << "far behind him it steps at the far rate";

    // The exact count holds when the rate divides 40: at a rate of 4 the brain steps 10 times
    // wherever its turn falls. A rate of 3 could give 13 or 14, so change the 40 along with such a
    // rate.
    int brainSteps = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        brainSteps += far.StepsThisFrame();
    }
    EXPECT_EQ(brainSteps, 40 / Levels().Levels.FarStepEvery) << "its brain steps on its share of the frames";
    EXPECT_FLOAT_EQ(far.NPCAnimator->lastStepSeconds(), kStep * float(Levels().Levels.FarStepEvery))
        << "each animator step covers the frames held since the last";

    Run(1.5f);
    // Two walkers that never moved would also be equally far along, so the near one must have
    // covered 2 m before the distances are compared.
    EXPECT_GT(Walked(near, kNearStart), 2.f) << "both are under way";
    EXPECT_NEAR(Walked(far, kFarStart), Walked(near, kNearStart), 0.4f) << "and as far along";

    SimpleHumanoidController& nearBrain = *SimpleBrainOf(near);
    SimpleHumanoidController& farBrain = *SimpleBrainOf(far);
    // The time limit is generous: even the whole 12 m in 20 s needs only 0.6 m/s.
    ASSERT_TRUE(RunUntil([&] { return !nearBrain.IsMoving() && !farBrain.IsMoving(); }, 20.f))
        << "both arrive; the far one walked " << Walked(far, kFarStart) << " m";
    Run(1.f);
    // The first entry names the tuple type and the second takes it over, so both must hold the
    // same types in the same order.
    for (const auto& [npc, start, heading] :
         {std::tuple{&near, kNearStart, kNorth}, {&far, kFarStart, kSouth}}) {
        const Vector3 movePoint = start + heading * kWalk;
        // A brain halts within its stopping distance, not on the point itself. The near brain's
        // value serves for both.
        EXPECT_LT(FlatDistance(PositionOf(*npc), movePoint), nearBrain.StoppingDistance + 0.5f)
            << npc->gameObject().name() << " stands at its point";
        EXPECT_NEAR(PositionOf(*npc).x, start.x, 0.5f) << "along its street";
        EXPECT_NEAR(PositionOf(*npc).y, 0.f, 0.3f) << "on the ground";
    }
    EXPECT_NEAR(Walked(far, kFarStart), Walked(near, kNearStart), 0.4f) << "the same walk in the end";
}

// Eight walkers stand 2 m apart, from 60 to 74 m behind the hero, so all of them are far. Sharing
// the rate is not enough: they must also be spread over different frames.
TEST_F(NpcDistanceInCity, FarWalkersTakeTurnsSoNoFrameStepsThemAll) {
    StandOnTheStreet(kHeroAt);
    std::vector<HumanoidNPC*> far;
    for (int i = 0; i < 8; ++i)
        far.push_back(&Walker(kFarStart + Vector3{0.f, 0.f, -2.f * float(i)}, kSouth));
    Run(0.5f);
    const int every = Levels().Levels.FarStepEvery;
    // At a rate of 1 everyone steps on every frame and there are no turns to check.
    ASSERT_GT(every, 1);
    std::vector<int> stepsOf(far.size(), 0);
    // Four whole rounds give each walker exactly four turns, wherever in the round its own turn
    // falls.
    for (int frame = 0; frame < 4 * every; ++frame) {
        Frame();
        int stepping = 0;
        for (std::size_t i = 0; i < far.size(); ++i) {
            const bool steps = far[i]->StepsThisFrame();
            stepping += steps;
            stepsOf[i] += steps;
        }
        // An even share rounded up, plus one for an uneven spread. At a rate of 4 that is (8 + 3)
        // / 4 = 2, plus 1, so at most 3 of the 8 may step together.
        EXPECT_LE(stepping, (int(far.size()) + every - 1) / every + 1) << "at frame " << frame;
    }
    for (std::size_t i = 0; i < far.size(); ++i)
        EXPECT_EQ(stepsOf[i], 4) << "walker " << i << " steps its share";
}

// Declared ahead because the two types need each other: a case's function takes the fixture, and
// the fixture is parameterised by the case.
class NpcComingNear;

struct ComingNearCase {
    std::string name;
    /// What brings the far walker near or into play; the hero faces north from kHeroAt.
    std::function<void(NpcComingNear&, HumanoidNPC&)> happen;
    friend void PrintTo(const ComingNearCase& c, std::ostream* os) { *os << c.name; }
};

// The case functions are lambdas outside the class and cannot reach protected members, so the ones
// they use are made public here. A new case that needs another helper needs it listed too.
class NpcComingNear : public NpcDistanceInCity, public ::testing::WithParamInterface<ComingNearCase> {
  public:
    using NpcDistanceInCity::Frame;
    using NpcDistanceInCity::kHeroAt;
    using NpcDistanceInCity::Levels;
    using NpcDistanceInCity::Place;
    using NpcDistanceInCity::player;
    using NpcDistanceInCity::PositionOf;
    using NpcDistanceInCity::RateOf;
    using NpcDistanceInCity::StatusOf;
};

// The far rate is asserted before the event, so a rate of 1 afterwards is the event's doing.
TEST_P(NpcComingNear, AFarWalkerStepsInFullFromTheNextFrame) {
    StandOnTheStreet(kHeroAt);
    HumanoidNPC& far = Walker(kFarStart, kSouth);
    Run(0.5f);
    ASSERT_EQ(RateOf(far), Levels().Levels.FarStepEvery);

    GetParam().happen(*this, far);
    Frame();
    EXPECT_EQ(RateOf(far), 1) << "its animator steps every frame";
    // One full step could be the walker's ordinary turn, so eight frames in a row are checked; at
    // a rate of 2 it would miss four of them.
    for (int frame = 0; frame < 8; ++frame) {
        EXPECT_TRUE(far.StepsThisFrame()) << "its brain acts at frame " << frame;
        Frame();
    }
    EXPECT_FLOAT_EQ(far.NPCAnimator->lastStepSeconds(), kStep) << "one frame's time a step";
}

INSTANTIATE_TEST_SUITE_P(
    City, NpcComingNear,
    ::testing::Values(
        ComingNearCase{"TheHeroComesWithinReach",
                       [](NpcComingNear& self, HumanoidNPC& npc) {
                           // The hero lands about 10.2 m from the walker, still facing north with
                           // the walker behind him, so closeness is what counts here and not his
                           // view.
                           self.Place(NpcComingNear::PositionOf(npc) + Vector3{-2.f, 0.f, 10.f}, kNorth);
                       }},
        ComingNearCase{"ItIsAlarmed",
                       [](NpcComingNear& self, HumanoidNPC& npc) { npc.OnAlarm(self.player); }},
        ComingNearCase{"ItIsHit", [](NpcComingNear&,
                                     HumanoidNPC& npc) { NpcComingNear::StatusOf(npc).OnHitEvent(nullptr); }},
        ComingNearCase{
            "ItComesIntoViewBeyondTheNearReach",
            [](NpcComingNear& self, HumanoidNPC& npc) {
                // Beyond the near reach in front of the hero, short of the view's far end.
                const engine::Camera* view = engine::Camera::main();
                // A failed ASSERT leaves only this lambda; the test body carries on after it.
                ASSERT_NE(view, nullptr);
                const float reach = NpcComingNear::Levels().Levels.NearDistance;
                // Past the near reach, so distance cannot explain the full rate. With a reach of
                // 40 m the walker stands 45 m ahead and the view must reach beyond 49 m.
                const float distance = reach + 5.f;
                // The camera stands a few metres behind him.
                ASSERT_GT(view->farClipPlane, distance + 4.f) << "the view reaches that far";
                npc.NPCRigidbody->SetPosition(NpcComingNear::kHeroAt + Vector3{2.f, 0.f, distance});
                self.Frame();
                // Viewport x and y run from 0 to 1 across the screen, and z is positive in front
                // of the camera. The point is 1 m above the walker's position, on the body and not
                // at its feet.
                const Vector3 seen = engine::Camera::main()->WorldToViewportPoint(
                    NpcComingNear::PositionOf(npc) + Vector3{0.f, 1.f, 0.f});
                EXPECT_GT(seen.z, 0.f) << "in front of the camera";
                EXPECT_GT(seen.x, 0.f);
                EXPECT_LT(seen.x, 1.f);
                EXPECT_GT(seen.y, 0.f);
                EXPECT_LT(seen.y, 1.f);
            }}),
    testing_support::ByName());

struct RateCase {
    std::string name;
    DistanceLevelSettings levels;
    int rate;  ///< of the walker 60 m behind the hero
    friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }
};

class NpcRatesFromTheScene : public NpcDistanceInCity, public ::testing::WithParamInterface<RateCase> {};

TEST_P(NpcRatesFromTheScene, TheFarWalkerStepsAtTheRateTheSceneSets) {
    StandOnTheStreet(kHeroAt);
    // Set before the walker is spawned, so it never runs under the scene's former rate.
    Levels().Levels = GetParam().levels;
    HumanoidNPC& far = Walker(kFarStart, kSouth);
    Run(0.5f);
    EXPECT_EQ(RateOf(far), GetParam().rate);
}

// Builds settings for the table below. Inside the fixtures the member `Levels()` hides this
// function.
DistanceLevelSettings Levels(float nearDistance, int farStepEvery) {
    DistanceLevelSettings levels;
    levels.NearDistance = nearDistance;
    levels.FarStepEvery = farStepEvery;
    return levels;
}

// The walker is at least 60 m away: a 40 m reach leaves it far, an 80 m reach takes it in and
// overrides the rate of 4. Rates of 1 and 0 both come out as every frame.
INSTANTIATE_TEST_SUITE_P(City, NpcRatesFromTheScene,
                         ::testing::Values(RateCase{"EveryOtherFrame", Levels(40.f, 2), 2},
                                           RateCase{"EveryEighthFrame", Levels(40.f, 8), 8},
                                           RateCase{"WithinAWiderReach", Levels(80.f, 4), 1},
                                           RateCase{"EveryFrameAtRateOne", Levels(40.f, 1), 1},
                                           RateCase{"EveryFrameBelowRateOne", Levels(40.f, 0), 1}),
                         testing_support::ByName());

}  // namespace
}  // namespace content_test
