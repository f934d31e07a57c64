#pragma once
// The real "Game" scene, loaded once per test, played through the inputs a player touches: the
// on-screen move stick and the Sprint, Jump and Reset buttons of the hero's panel, pressed with
// scripted fingers, and stepped with fixed frame times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "camera/CameraManager.h"
#include "character/AnimationController.h"
#include "content/Scenes.h"
#include "content/world/City.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "hud/UniversalYesNoPanel.h"
#include "player/Player.h"
#include "support/CityScene.h"
#include "support/GameScene.h"
#include "support/Taps.h"

namespace content_test {

class HeroInCity : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;
    using Driver = Game::Character::CharacterController::AnimationController;

    HeroInCity() {
        content::RegisterScenes(rig.world.sceneRegistry());
        testing_support::LoadCityWithoutMatch(rig.world);
        hero = rig.world.FindWithTag("Player");
        player = hero->GetComponent<Game::Character::Player>();
        driver = hero->GetComponent<Driver>();
        body = hero->GetComponent<engine::Rigidbody>();
        animator = rig.world.Find("Player/Model")->GetComponent<engine::Animator>();
        camera = &Game::Character::CameraManager::Instance();
        Run(1.f);  // the camera settles behind him and he stands on the street
    }

    /// Runs frames of one fixed step each for `seconds`.
    void Run(float seconds) { rig.world.RunFor(seconds, kStep); }
    void Frame() { rig.world.Step(1, kStep); }

    // ---- The move stick ----
    /// Holds the stick pushed toward `stick` (x right, y up, each -1..1, full deflection at 1):
    /// the finger goes down on the stick's zone and drags its thumb there over a few frames.
    void HoldStick(engine::Vector2 stick) {
        if (!stickDown) {
            rig.script.PressFinger(kStickFinger, kStickAt);
            Frame();
            stickDown = true;
        }
        for (int i = 1; i <= 4; ++i) {
            rig.script.MoveFinger(kStickFinger, kStickAt + stick * (kStickRange * float(i) / 4.f));
            Frame();
        }
    }
    /// Holds the stick so that the hero is asked to go along the world direction `toward`
    /// (its height is ignored), read against the camera as the player reads it.
    void HoldStickToward(engine::Vector3 toward) { HoldStick(StickToward(toward)); }
    /// With the stick held, moves the finger for the next frame so that it keeps asking for
    /// `toward` while the camera swings: a player steering.
    void SteerToward(engine::Vector3 toward) {
        rig.script.MoveFinger(kStickFinger, kStickAt + StickToward(toward) * kStickRange);
    }
    void ReleaseStick() {
        if (!stickDown) return;
        rig.script.ReleaseFinger(kStickFinger);
        Frame();
        stickDown = false;
    }

    // ---- The panel's buttons ----
    /// Finger ids and centres (pixels, origin lower-left) of the on-foot panel's buttons on the
    /// 1280 × 720 screen: they are laid out from the right-hand corners.
    struct Button {
        int finger;
        engine::Vector2 at;
    };
    static constexpr Button kJump{2, {880.f, 80.f}};
    static constexpr Button kSprint{3, {880.f, 220.f}};
    static constexpr Button kReset{4, {284.f, 606.f}};
    void Press(const Button& button) {
        rig.script.PressFinger(button.finger, button.at);
        Frame();
    }
    void Release(const Button& button) {
        rig.script.ReleaseFinger(button.finger);
        Frame();
    }

    /// The stick's deflection that asks for the world direction `toward` from the camera's view,
    /// saturating the larger axis.
    engine::Vector2 StickToward(engine::Vector3 toward) const {
        engine::Transform& view = camera->ViewCamera->transform();
        engine::Vector3 forward = Flat(view.forward()), right = Flat(view.right());
        engine::Vector3 want = Flat(toward);
        engine::Vector2 stick{glm::dot(want, right), glm::dot(want, forward)};
        return stick / std::max(std::abs(stick.x), std::abs(stick.y));
    }

    // ---- What the test reads ----
    engine::Vector3 Position() const { return hero->transform().position(); }
    float Stamina() const { return player->stats.stamina.Current; }
    /// Out of breath he is offered a second wind over a paused game: the player taps No.
    void DeclineHelpOffer() {
        auto* panel = Game::UI::UniversalYesNoPanel::TryInstance();
        ASSERT_TRUE(panel && panel->IsShown()) << "no offer on screen";
        ASSERT_TRUE(testing_support::TapPath(rig.world, rig.script,
                                             "UI/Canvas/UniversalYesNoPanel/Content/Box/NoButton"));
        ASSERT_FALSE(panel->IsShown());
    }
    float Health() const { return player->Health.Current; }
    static engine::Vector3 Flat(engine::Vector3 v) {
        v.y = 0.f;
        float length = glm::length(v);
        return length > 0.f ? v / length : v;
    }
    static float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
        return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
    }
    /// Puts the hero at `position`, at rest and facing `heading` (world direction), and lets
    /// the camera swing behind him.
    void Place(engine::Vector3 position, engine::Vector3 heading = {0.f, 0.f, 1.f}) {
        body->SetPosition(position);
        body->SetRotation(engine::LookRotation(Flat(heading)));
        body->SetVelocity(engine::Vector3(0.f));
    }

    testing_support::GameScene rig;
    engine::EventSystem events{rig.world, rig.input};
    engine::GameObject* hero = nullptr;
    Game::Character::Player* player = nullptr;
    Driver* driver = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Animator* animator = nullptr;
    Game::Character::CameraManager* camera = nullptr;

  private:
    static constexpr int kStickFinger = 1;
    static constexpr engine::Vector2 kStickAt{210.f, 210.f};
    /// The stick's movement range in pixels: a drag this far saturates an axis.
    static constexpr float kStickRange = 100.f;
    bool stickDown = false;
};

}  // namespace content_test
