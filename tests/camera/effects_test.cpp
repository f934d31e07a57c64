/*
 * Plays the camera effects in a small world and measures how far they move or turn the camera.
 * ModeStandIn takes the place of a camera mode: in each late frame it resets the camera position,
 * lets the EffectManager apply its effects and records the resulting pose. The fixture compares
 * these records with a fixed base pose. Parameterized tests cover what the effects share, namely
 * shaking while they play and ending on time, and the rest look at the fade envelope, registration
 * with the manager and single effects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "camera/ViewRig.h"
#include "camera/effects/Earthquake.h"
#include "camera/effects/EffectManager.h"
#include "camera/effects/ExplosionCFX.h"
#include "camera/effects/Fall.h"
#include "camera/effects/FireKick.h"
#include "camera/effects/No.h"
#include "camera/effects/SmoothRandom.h"
#include "camera/effects/SprintShake.h"
#include "camera/effects/Stomp.h"
#include "camera/effects/Yes.h"
#include "camera/utils/Math.h"
#include "support/TestNames.h"

namespace view_test {
namespace {

using Game::Character::CameraEffect;
using Game::Character::EffectManager;
using Game::Character::SmoothRandom;
namespace Fx = Game::Character;
namespace Types = Game::Character::CameraEffects;
using FadeState = CameraEffect::FadeState;

/// Stands in for a camera mode: puts the camera back at its base position after all per-frame
/// updates, runs the effects as the camera manager does, and records the pose they leave.
class ModeStandIn : public Component {
  public:
    Transform* camera = nullptr;
    Vector3 base{0.f};
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    void OnLateFrame() override {
        // Without this reset the position offsets would add up from frame to frame. The rotation
        // is not reset, so a turn that an effect leaves behind stays visible.
        camera->SetPosition(base);
        // The result is used without a null check, so the manager must live as long as this
        // component does.
        EffectManager::TryInstance()->PostUpdate();
        positions.push_back(camera->position());
        rotations.push_back(camera->rotation());
    }
};

/// The angle between two rotations, degrees.
float DegreesBetween(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // push the dot product just above 1, where acos would give NaN, hence the limit.
    const float d = std::min(1.f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.f * std::acos(d));
}

// Members are built in the order they are declared: rig must come first, because the manager and
// the mode are created in its world.
class Effects : public ::testing::Test {
  protected:
    CameraRoot rig;
    EffectManager& manager = rig.world.CreateObject("Effects").AddComponent<EffectManager>();
    ModeStandIn& mode = rig.world.CreateObject("Mode").AddComponent<ModeStandIn>();
    const Vector3 basePosition{0.f, 2.f, -6.f};
    const Quaternion baseRotation = Euler(10.f, 30.f, 0.f);

    Effects() {
        rig.camera.transform().SetPositionAndRotation(basePosition, baseRotation);
        mode.camera = &rig.camera.transform();
        mode.base = basePosition;
    }
    /// The largest position and rotation change from the base over the recorded frames.
    float MaxShift() const {
        float most = 0.f;
        for (const Vector3& p : mode.positions) most = std::max(most, glm::length(p - basePosition));
        return most;
    }
    float MaxTurn() const {
        float most = 0.f;
        for (const Quaternion& q : mode.rotations) most = std::max(most, DegreesBetween(q, baseRotation));
        return most;
    }
    // Signed difference from the base pitch of 10 degrees: a pitch of 6 gives -4, which is a kick
    // upward.
    float PitchOffset() const {
        float pitch = rig.camera.transform().eulerAngles().x;
        return Game::Character::Utils::Math::DeltaAngle(10.f, pitch);
    }
};

// ---- Every effect shakes and ends ----

struct EffectCase {
    const char* name;
    // Creates the effect through the given manager and sets the values it needs to show a visible
    // movement; the camera position lets a case place itself relative to the camera.
    std::function<CameraEffect&(EffectManager&, const Vector3& camera)> make;
    bool moves;  // the position, else the rotation
};

class EveryEffect : public Effects, public ::testing::WithParamInterface<EffectCase> {};

// Create by type returns the base class, so the cast also checks that the type value leads to the
// expected effect class.
template <class T>
T& Tuned(CameraEffect* effect) {
    auto* typed = dynamic_cast<T*>(effect);
    EXPECT_NE(typed, nullptr);
    return *typed;
}
// Values shared by the effects that swing on a spring. Mass matters most: with none the spring
// does not move.
template <class T>
void Spring(T& e) {
    e.Mass = 1.f;
    e.Distance = 0.5f;
    e.Strength = 40.f;
    e.Damping = 1.f;
}

// The lambdas run inside a test, with that test's manager, so no effect exists while this table is
// being built.
const EffectCase kEffects[] = {
    {"Explosion",
     [](EffectManager& m, const Vector3& at) -> CameraEffect& {
         auto& e = Tuned<Fx::ExplosionCFX>(m.Create(Types::Type::Explosion));
         Spring(e);
         e.Size = 3.f;
         // Five units to the side, so the explosion has a distance and a direction from the
         // camera.
         e.position = at + Vector3(5.f, 0.f, 0.f);
         return e;
     },
     true},
    {"Stomp",
     [](EffectManager& m, const Vector3&) -> CameraEffect& {
         auto& e = Tuned<Fx::Stomp>(m.Create(Types::Type::Stomp));
         Spring(e);
         return e;
     },
     true},
    {"Earthquake",
     [](EffectManager& m, const Vector3&) -> CameraEffect& {
         auto& e = Tuned<Fx::Earthquake>(m.Create(Types::Type::Earthquake));
         e.Size = 3.f;
         return e;
     },
     false},
    {"Yes",
     [](EffectManager& m, const Vector3&) -> CameraEffect& {
         auto& e = Tuned<Fx::Yes>(m.Create(Types::Type::Yes));
         e.Angle = 5.f;
         return e;
     },
     false},
    {"No",
     [](EffectManager& m, const Vector3&) -> CameraEffect& {
         auto& e = Tuned<Fx::No>(m.Create(Types::Type::No));
         e.Angle = 5.f;
         return e;
     },
     false},
    {"FireKick",
     [](EffectManager& m, const Vector3&) -> CameraEffect& {
         auto& e = Tuned<Fx::FireKick>(m.Create(Types::Type::FireKick));
         e.KickAngle = 5.f;
         e.KickTime = 0.1f;
         return e;
     },
     false},
    {"SprintShake",
     [](EffectManager& m, const Vector3&) -> CameraEffect& {
         auto& e = Tuned<Fx::SprintShake>(m.Create(Types::Type::SprintShake));
         e.Size = 3.f;
         return e;
     },
     false},
    {"Fall",
     [](EffectManager& m, const Vector3&) -> CameraEffect& {
         auto& e = m.Create<Fx::Fall>();
         e.Mass = 1.f;
         e.Strength = 40.f;
         e.Damping = 2.f;
         e.Force = 1.f;
         e.ForceFrames = 3;
         e.ImpactVelocity = 15.f;
         return e;
     },
     true},
};

TEST_P(EveryEffect, MovesTheCameraWhilePlayingAndLeavesItAtTheEnd) {
    CameraEffect& effect = GetParam().make(manager, basePosition);
    EXPECT_FALSE(effect.Playing());
    effect.Play();
    rig.world.Step(40);  // 0.8 s of the 1 s effect
    EXPECT_TRUE(effect.Playing());
    if (GetParam().moves) {
        EXPECT_GT(MaxShift(), 0.01f);
    } else {
        EXPECT_GT(MaxTurn(), 0.05f);
    }
    // 51 frames of 0.02 s make 1.02 s, just past the length of 1 s.
    rig.world.Step(11);
    EXPECT_FALSE(effect.Playing());
    mode.positions.clear();
    mode.rotations.clear();
    rig.world.Step(5);
    EXPECT_FLOAT_EQ(MaxShift(), 0.f);
    EXPECT_LT(MaxTurn(), 0.05f);  // at most the small offset of the last, faded frame
}

INSTANTIATE_TEST_SUITE_P(Effects, EveryEffect, ::testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The envelope ----

TEST_F(Effects, HalfFadeInHalfFadeOutHasNoFullPhase) {
    auto& shake = manager.Create<Fx::SprintShake>();
    shake.Play();
    std::vector<FadeState> phases;
    // Nineteen frames of 0.05 s reach 0.95 s, so the effect is still playing at the last one.
    // Frames 5 and 15 lie halfway through the fade-in and the fade-out, and the weight is the same
    // 0.375 at both.
    for (int frame = 1; frame <= 19; ++frame) {
        rig.world.Step(1, 0.05f);
        phases.push_back(shake.fadeState);
        if (frame == 5) {  // timeout 0.25
            EXPECT_EQ(shake.fadeState, FadeState::FadeIn);
            EXPECT_NEAR(shake.EnvelopeWeight(), 0.375f, 1e-4f);
        }
        if (frame == 15) {  // timeout 0.75
            EXPECT_EQ(shake.fadeState, FadeState::FadeOut);
            EXPECT_NEAR(shake.EnvelopeWeight(), 0.375f, 1e-4f);
        }
    }
    int full = 0;
    // Adding 0.05 ten times may not give exactly 0.5, so whether a frame counts as Full depends on
    // rounding; none or one is accepted.
    for (FadeState phase : phases) full += phase == FadeState::Full;
    EXPECT_LE(full, 1);  // at most the one frame landing exactly on 0.5 s
}

TEST_F(Effects, PlayClampsTheFadesIntoTheLengthAndTheFadeOutWins) {
    auto& shake = manager.Create<Fx::Earthquake>();
    shake.Length = 1.f;
    shake.FadeIn = 2.f;
    shake.FadeOut = -1.f;
    shake.Play();
    // Play writes the clamped values back into the fields: 2 becomes the length of 1, and -1
    // becomes 0.
    EXPECT_FLOAT_EQ(shake.FadeIn, 1.f);
    EXPECT_FLOAT_EQ(shake.FadeOut, 0.f);

    shake.FadeIn = 0.8f;
    shake.FadeOut = 0.8f;
    shake.Play();
    // The fade-out starts at 1 - 0.8 = 0.2 s and the fade-in would last until 0.8 s. At 0.3 s the
    // fade-out is taken, with (0.3 - 0.2) / 0.8 = 0.125 of it done.
    rig.world.Step(15, 0.02f);  // 0.3 s: inside both fades
    EXPECT_EQ(shake.fadeState, FadeState::FadeOut);
    EXPECT_NEAR(shake.fadeOutNormalized, 0.125f, 1e-4f);
}

TEST_F(Effects, ALoopingEffectRestartsInTheFrameItPassesItsLength) {
    auto& shake = manager.Create<Fx::SprintShake>();
    shake.Loop = true;
    shake.Length = 0.1f;
    shake.Play();
    rig.world.Step(3, 0.03f);
    EXPECT_NEAR(shake.timeout, 0.09f, 1e-5f);
    // The fourth frame would reach 0.12 and passes the length of 0.1. The timeout goes back to 0
    // and does not carry over the extra 0.02.
    rig.world.Step(1, 0.03f);
    EXPECT_FLOAT_EQ(shake.timeout, 0.f);
    EXPECT_TRUE(shake.Playing());
    rig.world.Step(100, 0.03f);
    EXPECT_TRUE(shake.Playing());
}

TEST_F(Effects, AStoppedEffectIsNotUpdatedAndLeavesItsLastOffset) {
    auto& kick = manager.Create<Fx::FireKick>();
    kick.KickAngle = 6.f;
    kick.KickTime = 0.2f;
    kick.Play();
    // Ten frames of 0.02 s are the whole KickTime, so the effect is stopped while the camera is
    // clearly turned.
    rig.world.Step(10);
    const Quaternion kicked = rig.camera.transform().rotation();
    ASSERT_GT(DegreesBetween(kicked, baseRotation), 1.f);
    kick.Stop();
    const float timeout = kick.timeout;
    rig.world.Step(10);
    EXPECT_FLOAT_EQ(kick.timeout, timeout);
    EXPECT_LT(DegreesBetween(rig.camera.transform().rotation(), kicked), 1e-3f);
}

TEST_F(Effects, StopAllStopsEveryRegisteredEffect) {
    CameraEffect* quake = manager.Create(Types::Type::Earthquake);
    CameraEffect* nod = manager.Create(Types::Type::Yes);
    // A looping effect does not end by itself, so only StopAll can account for its stopping.
    quake->Loop = true;
    quake->Play();
    nod->Play();
    manager.StopAll();
    EXPECT_FALSE(quake->Playing());
    EXPECT_FALSE(nod->Playing());
}

// ---- Making effects ----

TEST_F(Effects, CreateGivesOneInstancePerClassRegisteredOnce) {
    // Creating by class and creating by type must find the same component on the manager's object,
    // and repeated calls must not register it again.
    auto& first = manager.Create<Fx::Stomp>();
    auto& again = manager.Create<Fx::Stomp>();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(manager.Create(Types::Type::Stomp), &first);
    ASSERT_EQ(manager.effects.size(), 1u);
    EXPECT_EQ(&first.gameObject(), &manager.gameObject());
    EXPECT_EQ(first.ViewCamera.Get(), &rig.camera);

    // The two noise shakes are separate classes with separate instances.
    EXPECT_NE(manager.Create(Types::Type::Earthquake), manager.Create(Types::Type::SprintShake));
    // A value outside the known types gives null and adds nothing, so the count stays at Stomp,
    // Earthquake and SprintShake.
    EXPECT_EQ(manager.Create(Types::Type(42)), nullptr);
    EXPECT_EQ(manager.effects.size(), 3u);
}

TEST_F(Effects, AnEffectPlacedOnTheManagerRegistersItselfAtStart) {
    auto& placed = manager.gameObject().AddComponent<Fx::No>();
    // Adding the component does not register it yet; that happens when it starts in the next step.
    EXPECT_TRUE(manager.effects.empty());
    rig.world.Step();
    ASSERT_EQ(manager.effects.size(), 1u);
    EXPECT_EQ(placed.ViewCamera.Get(), &rig.camera);
    // Create finds the component already placed there and adds no second one.
    EXPECT_EQ(manager.Create(Types::Type::No), &placed);
    EXPECT_EQ(manager.effects.size(), 1u);

    rig.world.Destroy(placed);
    // The destruction is carried out during the step, and the effect then leaves the manager's
    // list, which would otherwise keep a dead entry.
    rig.world.Step();
    EXPECT_TRUE(manager.effects.empty());
}

TEST_F(Effects, TheManagerIsNeverMadeOnDemand) {
    EXPECT_EQ(EffectManager::TryInstance(), &manager);
    rig.world.Destroy(manager.gameObject());
    rig.world.Destroy(mode);
    rig.world.Step();
    EXPECT_EQ(EffectManager::TryInstance(), nullptr);
}

// ---- Single effects ----

struct DipCase {
    float impactVelocity;
    // Expected both as the lowest point reached and as the DistanceMax the effect works out from
    // the impact.
    float deepest;
};

class FallDip : public Effects, public ::testing::WithParamInterface<DipCase> {};

// The limit grows with the impact and stops at 2: a velocity of 5 allows 1, while 15 and 30 both
// allow 2. A negative velocity gives no dip at all.
TEST_P(FallDip, DipsAtMostTwoUnitsScaledByTheImpact) {
    auto& fall = manager.Create<Fx::Fall>();
    fall.Mass = 1.f;
    fall.Strength = 10.f;
    fall.Force = 20.f;  // a push far beyond the limit
    fall.ForceFrames = 5;
    // Without fades the envelope does not shrink the dip, so the recorded depth is the limit
    // itself.
    fall.FadeIn = fall.FadeOut = 0.f;
    fall.ImpactVelocity = GetParam().impactVelocity;
    fall.Play();
    rig.world.Step(50);
    float deepest = 0.f;
    for (const Vector3& p : mode.positions) deepest = std::max(deepest, basePosition.y - p.y);
    EXPECT_NEAR(deepest, GetParam().deepest, 1e-4f);
    EXPECT_FLOAT_EQ(fall.DistanceMax, GetParam().deepest);
}

INSTANTIATE_TEST_SUITE_P(Landings, FallDip,
                         ::testing::Values(DipCase{15.f, 2.f}, DipCase{30.f, 2.f}, DipCase{5.f, 1.f},
                                           DipCase{-5.f, 0.f}),
                         [](const auto& info) {
                             // Test names may not hold characters such as a minus sign or a dot,
                             // so the number is turned into a valid name part.
                             return "Impact" + testing_support::NamePart(info.param.impactVelocity);
                         });

TEST_F(Effects, ASpringWithoutMassDoesNotMove) {
    auto& stomp = manager.Create<Fx::Stomp>();
    // Distance and Strength are set while Mass keeps its default, so the missing mass is what
    // holds the camera still.
    stomp.Distance = 1.f;
    stomp.Strength = 40.f;
    stomp.Play();
    rig.world.Step(20);
    EXPECT_FLOAT_EQ(MaxShift(), 0.f);
}

TEST_F(Effects, FireKickWithoutKickTimeStartsAtFullAngleAndEasesBack) {
    auto& kick = manager.Create<Fx::FireKick>();
    kick.KickAngle = 4.f;
    kick.Play();
    rig.world.Step();
    // KickTime is left alone, so there is no rise and the first frame already shows the full
    // angle.
    EXPECT_NEAR(PitchOffset(), -4.f, 0.01f);  // upward is a smaller pitch
    float previous = PitchOffset();
    for (int frame = 0; frame < 49; ++frame) {
        rig.world.Step();
        // The pitch may only come back toward the base; the small tolerance absorbs rounding in
        // the Euler angles.
        EXPECT_GE(PitchOffset(), previous - 1e-3f);
        previous = PitchOffset();
    }
    rig.world.Step(2);
    EXPECT_FALSE(kick.Playing());
    EXPECT_NEAR(PitchOffset(), 0.f, 1e-3f);
}

TEST_F(Effects, FireKickWithNoReturnPhaseLeavesThePitchInItsLastFrame) {
    auto& kick = manager.Create<Fx::FireKick>();
    kick.KickAngle = 4.f;
    // With KickTime equal to the length, no time is left for the return. Dividing by that empty
    // span would give NaN, which the last check of this test looks for in the rotation.
    kick.KickTime = 5.f;  // clamped to the length
    kick.Play();
    EXPECT_FLOAT_EQ(kick.KickTime, 1.f);
    rig.world.Step(50);
    const float held = PitchOffset();
    EXPECT_NEAR(held, -4.f, 0.01f);
    rig.world.Step(3);
    EXPECT_FALSE(kick.Playing());
    // The end of the effect does not undo the kick, so the pitch of the last playing frame stays.
    EXPECT_FLOAT_EQ(PitchOffset(), held);
    EXPECT_FALSE(std::isnan(rig.camera.transform().rotation().w));
}

TEST_F(Effects, TheNodHoldsThePositionOfItsStart) {
    auto& nod = manager.Create<Fx::Yes>();
    nod.Angle = 5.f;
    nod.Play();
    mode.base = basePosition + Vector3(0.f, 0.f, 1.f);  // the mode moves the camera on
    rig.world.Step(10);
    EXPECT_EQ(rig.camera.transform().position(), basePosition);
}

// At speed 0 the passing of time does not reach the noise, so the same vector comes back ten
// frames later, while at speed 10 it has changed.
TEST_F(Effects, SmoothNoiseStandsStillAtSpeedZero) {
    rig.world.Step();
    const Vector3 still = SmoothRandom::GetVector3(0.f);
    const Vector3 moving = SmoothRandom::GetVector3(10.f);
    rig.world.Step(10);
    EXPECT_EQ(SmoothRandom::GetVector3(0.f), still);
    EXPECT_NE(SmoothRandom::GetVector3(10.f), moving);
}

}  // namespace
}  // namespace view_test
