/*
 * Checks the step that fits the interface and the camera to a player model. SetUpUI takes the
 * model, the default model and an optional UI root; it shows or hides controls by the model's
 * abilities and passes the default driver's buttons on to the new driver. SetUpManagers points the
 * camera at the model's player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerSetuper.h"
#include "support/HeroRig.h"

namespace {

using Game::GlobalComponent::PlayerSetuper;
using Game::UI::ControlsType;
using testing_support::HeroRig;

struct ButtonsCase {
    const char* name;
    // Control panels the model can transform into; an empty list means it does not transform.
    std::vector<ControlsType> transformationPanels;
    bool transformShown;
    bool getInShown;
};

class TransformButtons : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(TransformButtons, AModelThatTransformsShowsTransformInPlaceOfGetIn) {
    const ButtonsCase& c = GetParam();
    HeroRig rig;
    engine::GameObject& ui = rig.world.CreateObject("UI");
    // The test passes SetUpUI just the root, so the two buttons have to be found through this
    // chain of child names. Renaming a link here breaks the lookup.
    engine::GameObject& onGround = ui.CreateChild("Canvas")
                                       .CreateChild("Game")
                                       .CreateChild("Controls")
                                       .CreateChild("Character")
                                       .CreateChild("OnGroundControls");
    engine::GameObject& transform = onGround.CreateChild("Transformation");
    engine::GameObject& getIn = onGround.CreateChild("GetInButton");
    rig.descriptor->TransformationControlsPanels = c.transformationPanels;

    // The hero serves as both the model and the default, so nothing but his panel list differs
    // between the cases.
    PlayerSetuper::SetUpUI(*rig.descriptor, *rig.descriptor, &ui);
    EXPECT_EQ(transform.activeSelf(), c.transformShown);
    EXPECT_EQ(getIn.activeSelf(), c.getInShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformButtons,
                         ::testing::Values(ButtonsCase{"Walker", {}, false, true},
                                           ButtonsCase{"Transformer", {ControlsType::Car}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerSetuper, ANewModelsDriverTakesTheDefaultButtonsAndShowsOnlyItsAbilities) {
    HeroRig rig;
    engine::GameObject& sprint = rig.world.CreateObject("Sprint");
    engine::GameObject& rope = rig.world.CreateObject("ShootRope");
    engine::GameObject& fly = rig.world.CreateObject("Fly");
    // The rope button starts hidden and the fly button shown, the opposite of what the model's
    // flags ask for. Both must therefore be changed for the test to pass.
    rope.SetActive(false);
    rig.driver->SprintButton = &sprint;
    rig.driver->ShootRopeButtons = {&rope};
    rig.driver->FlyInputs = {&fly};

    engine::GameObject& other = rig.world.CreateObject("OtherModel");
    auto& driver = other.AddComponent<Game::Character::CharacterController::AnimationController>();
    auto& model = other.AddComponent<Game::GlobalComponent::PlayerSetuperHelper>();
    model.Rope = true;
    model.SuperFly = false;
    // Called after the driver has been added to the object, so that it is there to be found.
    model.FindParts();

    // There is no UI root here; handing over the buttons and switching them by ability must work
    // without one.
    PlayerSetuper::SetUpUI(model, *rig.descriptor, nullptr);
    EXPECT_EQ(driver.SprintButton.Get(), &sprint);
    ASSERT_EQ(driver.ShootRopeButtons.size(), 1u);
    EXPECT_EQ(driver.ShootRopeButtons[0].Get(), &rope);
    EXPECT_TRUE(rope.activeSelf());
    EXPECT_FALSE(fly.activeSelf());
}

TEST(PlayerSetuper, TheCameraFollowsTheModelsPlayer) {
    HeroRig rig;
    // Cleared first, so the check cannot pass on a target the rig had already set.
    rig.camera->SetCameraTarget(nullptr);
    PlayerSetuper::SetUpManagers(*rig.descriptor);
    EXPECT_EQ(rig.camera->CameraTarget.Get(), &rig.hero->transform());
}

}  // namespace
