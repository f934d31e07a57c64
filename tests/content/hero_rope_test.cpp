// The hero's rope in the "Game" city, fired through the on-screen "ShootRope" button: flying to
// a building's wall, dragging a crate, missing, and the rules of cooldown and stamina.
#include "HeroRope.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Time.h"
#include "world/PseudoDynamicObject.h"

namespace content_test {
namespace {

using engine::Vector3;

// Plays the rope from button press to outcome in the city and follows it through the driver's rope
// state, the drawn rope line, stamina and the velocities of the bodies involved. A shot at a wall
// goes from FlyStarting to Flying and ends in a wall climb; a shot at something loose goes through
// DragStarting to one pull and back to Default. The tests place the hero and aim before tapping,
// since the shot takes its target from the current aim. The line and the state are checked
// separately because a missed shot draws a rope without leaving Default.
TEST_F(HeroRope, ARopeAtAWallFliesHimToItAndHeHoldsOnHalfAMetreOff) {
    const Wall wall = WallAcrossTheStreet();
    ASSERT_NE(nullptr, wall.building);
    StandBefore(wall);
    const Vector3 hook{wall.x, 5.f, wall.face};
    AimAt(hook);
    TapRope();
    ASSERT_TRUE(driver->IsRopeFlying());
    EXPECT_EQ(RopeState::FlyStarting, driver->RopeState());
    EXPECT_TRUE(RopeLine().RopeEnabled()) << "the rope unrolls toward the wall";
    EXPECT_NEAR(4.f, driver->RopeTarget().point.y, 0.05f) << "he flies to a metre below the hook";

    ASSERT_TRUE(RunUntil([&] { return driver->RopeState() == RopeState::Flying; }, 1.f));
    EXPECT_GT(body->velocity().z, 5.f) << "launched toward the wall";
    // The flight has to end by itself within five seconds; the checks below then read the moment
    // he takes hold.
    ASSERT_TRUE(RunUntil([&] { return !driver->IsRopeFlying(); }, 5.f));

    EXPECT_EQ(AnimState::WallClimb, driver->CurAnimState());
    // Put half a metre off the wall, where the climb takes him over.
    EXPECT_NEAR(0.5f, wall.face - Position().z, 0.1f) << "half a metre off the wall";
    EXPECT_NEAR(wall.x, Position().x, 0.3f);
    EXPECT_GT(Position().y, 2.f) << "up on the wall, not on the street";
    EXPECT_NEAR(1.f, hero->transform().forward().z, 1e-3f) << "facing the wall";
    EXPECT_FALSE(RopeLine().RopeEnabled()) << "the rope is gone once he holds on";
    EXPECT_EQ(RopeState::Default, driver->RopeState());

    Run(0.5f);
    EXPECT_EQ(AnimState::WallClimb, driver->CurAnimState()) << "the climb holds him on the wall";
    // Looser than the 0.1 tolerance above: this asks only that he has not dropped off or drifted
    // away while climbing.
    EXPECT_LT(wall.face - Position().z, 1.f);
    EXPECT_GT(Position().y, 2.f);
}

TEST_F(HeroRope, ARopeAtACrateYanksItTowardHimAfterHalfASecond) {
    engine::GameObject* crate = Crate(0);
    ASSERT_NE(nullptr, crate);
    const Vector3 at = crate->transform().position();
    // The hero stands 14 m from the crate straight along z, so the pull has almost no sideways
    // part.
    Place(at - Vector3(0.f, 0.f, 14.f));
    Run(1.f);
    auto* crateBody = crate->GetComponent<engine::Rigidbody>();
    // Read after the settling second and just before the shot, so the difference below is the
    // price of the shot.
    const float stamina = Stamina();
    AimAt(at);
    TapRope();
    ASSERT_EQ(RopeState::DragStarting, driver->RopeState());
    EXPECT_NEAR(stamina - driver->StaminaCost, Stamina(), 0.5f) << "the shot's stamina is spent";
    EXPECT_LT(glm::length(crateBody->velocity()), 0.1f) << "nothing pulls before the delay";

    // The return to Default marks the pull. Stopping on that frame lets the velocity be read
    // before further steps change it.
    ASSERT_TRUE(RunUntil([&] { return driver->RopeState() == RopeState::Default; }, 1.f));
    // The pull: toward the hero by ForceScale of the distance (1.5 times, any mass) and 5 up.
    const Vector3 toCrate = driver->RopeTarget().point - body->position();
    const float pull = Driver::ForceScale(glm::length(toCrate)) * 1.5f;
    EXPECT_GT(pull, 15.f) << "a hard yank at 14 m";
    // One physics step has passed since: gravity took its 0.2 m/s off.
    const Vector3 expected = -glm::normalize(toCrate) * pull + Vector3(0.f, 5.f - 9.81f * kStep, 0.f);
    const Vector3 v = crateBody->velocity();
    // The length of the difference checks direction and strength at once.
    EXPECT_LT(glm::length(v - expected), 0.5f)
        << "crate at " << v.x << ", " << v.y << ", " << v.z << " instead of " << expected.x << ", "
        << expected.y << ", " << expected.z;
    EXPECT_FALSE(driver->IsRopeFlying());
}

TEST_F(HeroRope, ARopeAtACityPropTurnsItIntoABodyAndPullsItOnce) {
    // A shop sign hung in the park, clear of the ground: static until the rope catches it.
    const engine::Vector3 at = Crate(5)->transform().position() + Vector3(4.f, 1.f, 0.f);
    engine::GameObject& sign = rig.world.CreateObject("Sign");
    sign.SetLayer(engine::LayerMask::NameToLayer("BigDynamic"));
    sign.transform().SetPosition(at);
    sign.AddComponent<engine::BoxCollider>().SetSize({2.f, 1.f, 1.f});
    auto& prop = sign.AddComponent<PseudoDynamicObject>();
    // Set on the prop while it has no body; the body made by the rope must take this mass over,
    // which is checked after the pull.
    prop.mass = 40.f;
    Place(at - Vector3(0.f, 0.f, 14.f));
    Run(1.f);
    AimAt(at);
    TapRope();
    ASSERT_EQ(RopeState::DragStarting, driver->RopeState());
    // The shot alone leaves the sign static; the body appears only with the pull.
    EXPECT_EQ(nullptr, prop.body());
    ASSERT_TRUE(RunUntil([&] { return driver->RopeState() == RopeState::Default; }, 1.f));

    ASSERT_NE(nullptr, prop.body());
    EXPECT_FLOAT_EQ(40.f, prop.body()->mass());
    const Vector3 toProp = driver->RopeTarget().point - body->position();
    // The same sum as for the crate but without the factor of 1.5, which a prop that has just
    // become a body does not get.
    const Vector3 expected = -glm::normalize(toProp) * Driver::ForceScale(glm::length(toProp)) +
                             Vector3(0.f, 5.f - 9.81f * kStep, 0.f);
    const Vector3 v = prop.body()->velocity();
    EXPECT_LT(glm::length(v - expected), 0.5f)
        << "the full pull, not one and a half: " << v.x << ", " << v.y << ", " << v.z << " instead of "
        << expected.x << ", " << expected.y << ", " << expected.z;
}

TEST_F(HeroRope, AShotIntoTheSkyFailsWithItsAnimation) {
    // At the north edge of the city, facing out over the open ground.
    Place({0.f, 0.05f, 215.f});
    Run(1.f);
    const float stamina = Stamina();
    // The aim is set directly because open sky offers no point in the world to pass to AimAt.
    Game::GlobalComponent::TargetManager::Instance().RopeAimPosition = {640.f, 700.f, 0.f};
    TapRope();
    EXPECT_FALSE(driver->IsRopeFlying());
    EXPECT_EQ(RopeState::Default, driver->RopeState());
    EXPECT_TRUE(RopeLine().RopeEnabled()) << "thrown into the void";
    EXPECT_NEAR(stamina, Stamina(), 0.5f) << "a miss costs nothing";
    // The failure shows in two steps: first the "Fail" animation starts, then the rope line goes
    // out.
    ASSERT_TRUE(RunUntil([&] { return animator->GetCurrentAnimatorStateInfo(0).IsName("Fail"); }, 0.5f));
    ASSERT_TRUE(RunUntil([&] { return !RopeLine().RopeEnabled(); }, 1.f)) << "and falls back";
}

TEST_F(HeroRope, ASecondShotDuringTheFlightWaitsForTheCooldown) {
    const Wall wall = WallAcrossTheStreet();
    ASSERT_NE(nullptr, wall.building);
    // A longer flight is needed here than in front of the wall, as he must still be in the air
    // when the cooldown of a second has run out.
    StandDownTheStreetFrom(wall);
    AimAt({wall.x, 5.f, wall.face});
    TapRope();
    const float shotAt = engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([&] { return driver->RopeState() == RopeState::Flying; }, 1.f));
    // Kept so that the ignored shot can be shown to have left the target untouched.
    const Vector3 first = driver->RopeTarget().point;
    const Vector3 second{wall.x + 3.f, 6.f, wall.face};
    AimAt(second);
    TapRope();
    // Guards the next check: if the launch had taken over a second, the cooldown would be past and
    // the shot rightly accepted.
    ASSERT_LT(engine::Time::GameTime() - shotAt, 1.f);
    EXPECT_EQ(RopeState::Flying, driver->RopeState()) << "inside a second of the first shot: ignored";
    EXPECT_EQ(first, driver->RopeTarget().point);

    ASSERT_TRUE(RunUntil([&] { return engine::Time::GameTime() - shotAt > 1.05f; }, 1.f));
    ASSERT_EQ(RopeState::Flying, driver->RopeState()) << "still on his way";
    // He has flown on since the last AimAt, so the same point has to be aimed at afresh.
    AimAt(second);
    TapRope();
    EXPECT_NEAR(second.x, driver->RopeTarget().point.x, 0.3f) << "after a second: shot again";
    // The hook is at height 6, so the flight's target is a metre below it, at 5.
    EXPECT_NEAR(second.y - 1.f, driver->RopeTarget().point.y, 0.3f);
    EXPECT_TRUE(driver->IsRopeFlying());
    ASSERT_TRUE(RunUntil([&] { return !driver->IsRopeFlying(); }, 5.f));
    EXPECT_EQ(AnimState::WallClimb, driver->CurAnimState());
    EXPECT_NEAR(0.5f, wall.face - Position().z, 0.1f);
}

// The animation data may call for a new shot in the middle of a flight.
TEST_F(HeroRope, TheAnimationCanReshootTheFlightByName) {
    const Wall wall = WallAcrossTheStreet();
    ASSERT_NE(nullptr, wall.building);
    StandDownTheStreetFrom(wall);
    AimAt({wall.x, 5.f, wall.face});
    TapRope();
    const float shotAt = engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([&] { return engine::Time::GameTime() - shotAt > 1.05f; }, 1.2f));
    ASSERT_EQ(RopeState::Flying, driver->RopeState());
    const Vector3 second{wall.x + 3.f, 6.f, wall.face};
    AimAt(second);
    // No button is involved: the method is called by its name, as animation data would do it, and
    // the state falls back from Flying to FlyStarting.
    EXPECT_TRUE(driver->CallByName("RopeFlyReshoot"));
    EXPECT_EQ(RopeState::FlyStarting, driver->RopeState());
    EXPECT_NEAR(second.x, driver->RopeTarget().point.x, 0.3f);
}

TEST_F(HeroRope, AShotWhileHeHaulsIsRefusedAndEndsTheRope) {
    engine::GameObject* crate = Crate(1);
    const Vector3 at = crate->transform().position();
    Place(at - Vector3(0.f, 0.f, 14.f));
    Run(1.f);
    driver->cooldownTime = 0.1f;  // so that only the haul can refuse the second shot
    AimAt(at);
    TapRope();
    // Default comes back as soon as the pull is done while the "RopeDrag" animation still plays,
    // so the state alone does not tell that he is hauling.
    ASSERT_TRUE(RunUntil([&] { return driver->RopeState() == RopeState::Default; }, 1.f));
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("RopeDrag"));
    const float stamina = Stamina();
    // A different crate, still in its place, gives the second shot a proper target, so a refusal
    // cannot be put down to a miss.
    AimAt(Crate(2)->transform().position());
    // Pressed without letting go, so the button stays down during the checks and has to be
    // released at the end.
    Press(kShootRope);
    EXPECT_FALSE(driver->IsRopeFlying());
    EXPECT_EQ(RopeState::Default, driver->RopeState());
    EXPECT_NEAR(stamina, Stamina(), 0.5f) << "no new shot";
    Release(kShootRope);
}

TEST_F(HeroRope, ACrateThatGoesAwayBeforeThePullIsLetGo) {
    engine::GameObject* crate = Crate(3);
    const Vector3 at = crate->transform().position();
    Place(at - Vector3(0.f, 0.f, 14.f));
    Run(1.f);
    AimAt(at);
    TapRope();
    ASSERT_EQ(RopeState::DragStarting, driver->RopeState());
    // The crate goes in the delay between shot and pull. The second that follows outlasts that
    // delay, so the pull comes due with its target gone.
    engine::Destroy(*crate);
    Run(1.f);
    EXPECT_EQ(RopeState::Default, driver->RopeState());
    EXPECT_FALSE(driver->IsRopeFlying());
}

TEST_F(HeroRope, ShortOfStaminaTheRopeButtonsHideAndComeBackLater) {
    engine::GameObject& button = OnFootRopeButton();
    ASSERT_TRUE(button.activeSelf());
    // One point below the price of a shot, the nearest whole step at which the rope cannot be paid
    // for.
    player->stats.stamina.Current = driver->StaminaCost - 1.f;
    Frame();
    EXPECT_FALSE(button.activeSelf()) << "hidden at once";
    TapRope();
    EXPECT_FALSE(driver->IsRopeFlying()) << "a hidden button shoots nothing";

    // Stamina is full again, yet the button must stay hidden after 0.1 s and return within the
    // next 1.5 s.
    player->stats.stamina.Current = 100.f;
    Run(0.1f);
    EXPECT_FALSE(button.activeSelf()) << "not back at once";
    ASSERT_TRUE(RunUntil([&] { return button.activeSelf(); }, 1.5f)) << "back after its delay";
}

}  // namespace
}  // namespace content_test
