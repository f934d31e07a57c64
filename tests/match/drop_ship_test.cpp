// The air drop on a small fixture: the aircraft flies its chord with the player hidden in the
// hold, lets him out at the drop point with the parachute, and he lands; the propellers turn
// with the time scale; the two control panels.
#include <gtest/gtest.h>

#include <stdexcept>

#include "character/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "input/DropShipControlPanel.h"
#include "input/Joystick.h"
#include "input/ParachuteControlPanel.h"
#include "input/TouchPad.h"
#include "match/DropShip.h"
#include "match/PlaneBlades.h"
#include "player/Player.h"
#include "support/InputRig.h"
#include "support/TestNames.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;
using Game::GlobalComponent::DropShip;
using Driver = Game::Character::CharacterController::AnimationController;

// The members are built in the order they are declared: the world first, then each object under a
// parent that already exists. The hero hangs under the street, which gives the drop a parent to
// return him to. The hold, the drop point and the plane are children of the ship and travel with
// it, while the parachute belongs to the hero.
struct DropShipTest : ::testing::Test {
    testing_support::TestWorld world;
    engine::GameObject& street = world.CreateObject("Street");
    engine::GameObject& hero = world.CreateObject("Hero", &street.transform());
    Game::Character::Player& player = hero.AddComponent<Game::Character::Player>();
    engine::Rigidbody& heroBody = hero.AddComponent<engine::Rigidbody>();
    Driver& driver = hero.AddComponent<Driver>();
    engine::GameObject& ship = world.CreateObject("Ship");
    engine::Rigidbody& shipBody = ship.AddComponent<engine::Rigidbody>();
    engine::GameObject& plane = world.CreateObject("Plane", &ship.transform());
    engine::GameObject& hold = world.CreateObject("Hold", &ship.transform());
    engine::GameObject& dropPoint = world.CreateObject("DropPoint", &ship.transform());
    engine::GameObject& parachute = world.CreateObject("Parachute", &hero.transform());
    engine::GameObject& button = world.CreateObject("JumpButton");
    engine::GameObject& stick = world.CreateObject("MoveJoystick");
    engine::GameObject& fire = world.CreateObject("FireButton");
    DropShip& dropShip = ship.AddComponent<DropShip>();

    DropShipTest() {
        shipBody.SetUseGravity(false);
        heroBody.SetUseGravity(false);  // he hangs where he is let out: the test moves him
        // Four units below the ship: from an altitude of 120 he is let out at a height of 116.
        dropPoint.transform().SetLocalPosition({0.f, -4.f, 0.f});
        parachute.SetActive(false);
        button.SetActive(false);
        dropShip.Plane = plane;
        dropShip.CargoHold = hold;
        dropShip.DropPoint = dropPoint;
        dropShip.Parachute = parachute;
        dropShip.ParachuteButton = button;
        dropShip.MoveJoystick = stick;
        dropShip.UIElementsForDisable = {fire};
        dropShip.FlightAltitude = 120.f;
        // At 0.02 s a frame the ship covers 0.6 units each time Frame is called.
        dropShip.FlightVelocity = 30.f;
        plane.SetActive(false);
    }
    // One frame of 0.02 s, so 50 calls make a second of flight.
    void Frame() { world.Step(1, 0.02f); }
    void Fly(Vector3 from, Vector3 to) { dropShip.StartDropFlight(player, from, to); }
};

TEST_F(DropShipTest, TheFlightCarriesTheHiddenPlayerAtAltitudeWithTheHudReduced) {
    // Both ends are given at height 0; the flight keeps their x and z and takes its height from
    // FlightAltitude.
    Fly({-100.f, 0.f, 0.f}, {100.f, 0.f, 0.f});
    EXPECT_TRUE(plane.activeSelf());
    EXPECT_FALSE(hero.activeSelf());
    EXPECT_EQ(hero.transform().parent(), &hold.transform());
    EXPECT_TRUE(button.activeSelf());
    EXPECT_FALSE(stick.activeSelf());
    EXPECT_FALSE(fire.activeSelf());
    for (int i = 0; i < 50; ++i) Frame();
    // The tolerance of 0.5 is less than the 0.6 units of one frame, so a flight that is a whole
    // step ahead or behind fails.
    EXPECT_NEAR(ship.transform().position().x, -100.f + 30.f, 0.5f) << "30 m in a second";
    EXPECT_FLOAT_EQ(ship.transform().position().y, 120.f);
    EXPECT_FALSE(dropShip.Landed());
}

TEST_F(DropShipTest, TheDropLetsHimOutUnderTheParachuteAndTheLandingGivesTheControlsBack) {
    driver.AnimOnGround = true;  // he stood on the street when he boarded
    Fly({-100.f, 0.f, 0.f}, {100.f, 0.f, 0.f});
    Frame();
    dropShip.Drop();
    EXPECT_TRUE(hero.activeSelf());
    EXPECT_EQ(hero.transform().parent(), &street.transform()) << "back under his own parent";
    EXPECT_NEAR(glm::distance(hero.transform().position(), dropPoint.transform().position()), 0.f, 1e-3f);
    EXPECT_TRUE(parachute.activeSelf());
    // The drag comes and goes with the parachute: 1 while he hangs under it, 0 again once he has
    // landed.
    EXPECT_FLOAT_EQ(heroBody.drag(), 1.f);
    EXPECT_FALSE(button.activeSelf());
    EXPECT_TRUE(stick.activeSelf());
    Frame();
    EXPECT_FALSE(dropShip.Landed()) << "a ground contact from before the flight does not end the fall";
    EXPECT_TRUE(parachute.activeSelf());
    // With gravity off nothing brings him to the ground, so the test raises the contact itself,
    // this time after the drop.
    driver.AnimOnGround = true;
    Frame();
    EXPECT_TRUE(dropShip.Landed());
    EXPECT_FLOAT_EQ(heroBody.drag(), 0.f);
    EXPECT_FALSE(parachute.activeSelf());
    // The joystick is back as soon as he is let out, while the elements in UIElementsForDisable
    // are looked for after the landing.
    EXPECT_TRUE(fire.activeSelf());
}

TEST_F(DropShipTest, LandingInWaterCountsAsLanding) {
    Fly({-100.f, 0.f, 0.f}, {100.f, 0.f, 0.f});
    dropShip.Drop();
    player.SetEnabled(false);  // his own water sensor stays out of it: the test says he swims
    // The driver's ground contact is left alone here, so the water is what ends the fall.
    player.IsInWater = true;
    Frame();
    EXPECT_TRUE(dropShip.Landed());
}

TEST_F(DropShipTest, AChordEndCloserThanOneUnitDropsAtTheFirstStep) {
    // The chord is 0.5 long, inside the one-unit drop distance from the start. A full step of 0.6
    // would already carry the ship past its end.
    Fly({10.f, 0.f, 10.f}, {10.5f, 0.f, 10.f});
    Frame();
    EXPECT_TRUE(hero.activeSelf());
    EXPECT_TRUE(parachute.activeSelf());
}

TEST_F(DropShipTest, AChordOfNoLengthDropsAtOnceWithoutNaN) {
    // With start and end equal there is no direction to fly in. Normalising a vector of length
    // zero divides by zero, and the NaN would spread through the ship to the hero's position.
    Fly({10.f, 0.f, 10.f}, {10.f, 0.f, 10.f});
    Frame();
    EXPECT_TRUE(hero.activeSelf());
    const Vector3 at = hero.transform().position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
}

TEST_F(DropShipTest, TheFlightEndDropsHimOnceAndTheAircraftVanishesTenSecondsLater) {
    Fly({-30.f, 0.f, 0.f}, {30.f, 0.f, 0.f});
    // The chord is 60 units at 0.6 a frame, about 100 frames. The limit of 110 leaves a small
    // margin, and the loop stops on the frame that lets him out, so the ten seconds can be counted
    // from there.
    for (int i = 0; i < 110 && !hero.activeSelf(); ++i) Frame();
    ASSERT_TRUE(hero.activeSelf()) << "dropped at the chord's end";
    dropShip.Drop();  // a second drop changes nothing
    EXPECT_EQ(hero.transform().parent(), &street.transform());
    // 490 frames are 9.8 s after the drop and the next 20 make it 10.2 s, so the two checks
    // enclose the ten-second mark without depending on the exact frame.
    for (int i = 0; i < 490; ++i) Frame();
    EXPECT_TRUE(plane.activeSelf());
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(plane.activeSelf());
}

TEST_F(DropShipTest, ASecondStartWhileAboardKeepsHisOwnParentForTheDrop) {
    Fly({-100.f, 0.f, 0.f}, {100.f, 0.f, 0.f});
    // At this moment his parent is the hold. If the second start remembered that as his own
    // parent, the drop would put him back inside the aircraft instead of on the street.
    Fly({-100.f, 0.f, 50.f}, {100.f, 0.f, 50.f});
    dropShip.Drop();
    EXPECT_EQ(hero.transform().parent(), &street.transform());
}

/// An aircraft covering more than the drop distance in a step never lands on the end point's
/// one-unit ring: it must drop him once it reaches or passes the end.
struct FastFlight {
    const char* name;
    float velocity;  ///< m/s; a step of 0.02 s covers velocity / 50 m
    // The heights of both ends are 0 in the rows; the test puts the flight altitude in when it
    // compares.
    Vector3 from, to;
};

class DropShipFastTest : public DropShipTest, public ::testing::WithParamInterface<FastFlight> {};

TEST_P(DropShipFastTest, TheDropComesAtTheEndOfTheChordHoweverFarAStepGoes) {
    const FastFlight& f = GetParam();
    // The speed is set before the flight starts, so every step of it has the row's length.
    dropShip.FlightVelocity = f.velocity;
    Fly(f.from, f.to);
    const float stepLength = f.velocity * 0.02f;
    // The whole steps that fit in the chord, one more to pass the end and one to spare. For 200
    // units at 3 a step that is 66 + 2 = 68, and the 67th step reaches 201.
    const int steps = int(glm::distance(f.from, f.to) / stepLength) + 2;
    for (int i = 0; i < steps && !hero.activeSelf(); ++i) Frame();
    ASSERT_TRUE(hero.activeSelf()) << "let out at the chord's end";
    EXPECT_TRUE(parachute.activeSelf());
    const Vector3 end{f.to.x, 120.f, f.to.z};
    // Adding the drop point's offset of 4 back gives the place of the aircraft itself, which can
    // be compared with the chord's end at flight altitude.
    const Vector3 letOutUnder = hero.transform().position() + Vector3(0.f, 4.f, 0.f);
    // He may leave up to one unit before the end or up to a step beyond it. At 3 units a step the
    // bound is 4.
    EXPECT_LE(glm::distance(letOutUnder, end), stepLength + 1.f)
        << "let out no later than a step after the end";
}

// The last row moves 40 units a step along a chord of 25, so its first step ends 15 past the end.
// Its bound is 41 and it is given two frames.
INSTANTIATE_TEST_SUITE_P(
    Speeds, DropShipFastTest,
    ::testing::Values(FastFlight{"ThreeMetresAStep", 150.f, {-100.f, 0.f, 0.f}, {100.f, 0.f, 0.f}},
                      FastFlight{
                          "TwoAndAHalfMetresAStepOnADiagonal", 125.f, {30.f, 0.f, -40.f}, {-70.f, 0.f, 50.f}},
                      FastFlight{"AStepLongerThanTheChord", 2000.f, {0.f, 0.f, 0.f}, {0.f, 0.f, 25.f}}),
    testing_support::ByName{});

struct BladesTest : ::testing::Test {
    testing_support::TestWorld world;
    engine::GameObject& plane = world.CreateObject("Plane");
    engine::GameObject& blade = world.CreateObject("Blade", &plane.transform());
    Game::GlobalComponent::PlaneBlades& blades = plane.AddComponent<Game::GlobalComponent::PlaneBlades>();

    BladesTest() {
        blades.Blades = {blade};
        // Degrees for each fixed step at normal time scale, as the first measurement below
        // confirms.
        blades.BladesRotateSpeed = 10.f;
    }
    // The time scale is global and outlives the fixture; left at 0.5 it would slow the tests that
    // run after this one.
    ~BladesTest() override { engine::Time::SetTimeScale(1.f); }
    /// Degrees about x after one physics step at the time scale.
    float OneStepAt(float scale) {
        engine::Time::SetTimeScale(scale);
        // Back to no rotation, so each call measures one step alone and not the sum with the call
        // before.
        blade.transform().SetLocalRotation(engine::Quaternion(1.f, 0.f, 0.f, 0.f));
        // At a scale of 0.5 this is 0.04 s of real time, which gives 0.02 s of game time.
        // Undivided, it would be half a fixed step.
        world.Step(1, 0.02f / scale);  // exactly one fixed step of game time
        return blade.transform().localEulerAngles().x;
    }
};

TEST_F(BladesTest, AtHalfTimeScaleTheBladesTurnHalfAsFarPerStep) {
    EXPECT_NEAR(OneStepAt(1.f), 10.f, 1e-3f);
    EXPECT_NEAR(OneStepAt(0.5f), 5.f, 1e-3f);
}

TEST(ControlPanels, WithoutAPanelTheAccessorsThrowTheirTexts) {
    try {
        Game::UI::DropShipControlPanel::Instance();
        // Reached if nothing was thrown; without it an accessor that returned quietly would pass.
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "DropShip Panel is not initialized");
    }
    try {
        Game::UI::ParachuteControlPanel::Instance();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Parachute Panel is not initialized");
    }
}

TEST(ControlPanels, OpeningAndClosingSwitchTheirControls) {
    testing_support::InputRig rig;
    testing_support::TestWorld& world = rig.world;
    auto& pad = world.CreateObject("Pad").AddComponent<Game::UI::TouchPad>();
    auto& getOut = world.CreateObject("GetOut");
    auto& ship = world.CreateObject("ShipPanel").AddComponent<Game::UI::DropShipControlPanel>();
    ship.RotatePad = pad;
    ship.GetOutButton = getOut;
    // The panel can be found through Instance as soon as the component is added, before any frame
    // has run.
    EXPECT_EQ(&Game::UI::DropShipControlPanel::Instance(), &ship);
    // Closing comes first so that both checks after it see a change. The pad is switched as a
    // component, the button as a whole object.
    ship.OnClose();
    EXPECT_FALSE(pad.enabled());
    EXPECT_FALSE(getOut.activeSelf());
    ship.OnOpen();
    EXPECT_TRUE(pad.enabled());
    EXPECT_TRUE(getOut.activeSelf());

    auto& stick = world.CreateObject("Stick").AddComponent<Game::UI::Joystick>();
    auto& chute = world.CreateObject("ChutePanel").AddComponent<Game::UI::ParachuteControlPanel>();
    // The second panel shares the pad with the first, which left it enabled, so closing this one
    // has to switch it off again.
    chute.RotatePad = pad;
    chute.MoveJoystick = stick;
    chute.OnClose();
    EXPECT_FALSE(pad.enabled());
    EXPECT_FALSE(stick.enabled());
    chute.OnOpen();
    EXPECT_TRUE(pad.enabled() && stick.enabled());
}

}  // namespace
