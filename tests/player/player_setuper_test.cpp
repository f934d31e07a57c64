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
    std::vector<ControlsType> transformationPanels;
    bool transformShown;
    bool getInShown;
};

class TransformButtons : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(TransformButtons, AModelThatTransformsShowsTransformInPlaceOfGetIn) {
    const ButtonsCase& c = GetParam();
    HeroRig rig;
    engine::GameObject& ui = rig.world.CreateObject("UI");
    engine::GameObject& onGround = ui.CreateChild("Canvas")
                                       .CreateChild("Game")
                                       .CreateChild("Controls")
                                       .CreateChild("Character")
                                       .CreateChild("OnGroundControls");
    engine::GameObject& transform = onGround.CreateChild("Transformation");
    engine::GameObject& getIn = onGround.CreateChild("GetInButton");
    rig.descriptor->TransformationControlsPanels = c.transformationPanels;

    PlayerSetuper::SetUpUI(*rig.descriptor, *rig.descriptor, &ui);
    EXPECT_EQ(transform.activeSelf(), c.transformShown);
    EXPECT_EQ(getIn.activeSelf(), c.getInShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformButtons,
                         ::testing::Values(ButtonsCase{"Walker", {}, false, true},
                                           ButtonsCase{"Transformer", {ControlsType::Car}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerSetuper, TheCameraFollowsTheModelsPlayer) {
    HeroRig rig;
    rig.camera->SetCameraTarget(nullptr);
    PlayerSetuper::SetUpManagers(*rig.descriptor);
    EXPECT_EQ(rig.camera->CameraTarget.Get(), &rig.hero->transform());
}

}  // namespace
