// The stamina offer drawn in a real window: the dimmed city, the dark box in the middle and its
// green Yes and red No. Set STREETFALL_PICTURES_DIR to keep "help-offer.png" there.
#include <string>

#include "HeroInCity.h"
#include "PictureWindow.h"
#include "engine/render/PixelImage.h"
#include "hud/UniversalYesNoPanel.h"
#include "support/Taps.h"

namespace content_test {
namespace {

class HelpOfferPicture : public InAWindow<HeroInCity> {
  protected:
    /// The screen centre (pixels, origin lower-left) of the panel's part at `path`.
    engine::Vector2 Centre(const char* path) {
        engine::GameObject* holder = rig.world.Find("UI/Canvas/UniversalYesNoPanel");
        engine::Transform* part = holder ? holder->transform().Find(path) : nullptr;
        return part ? testing_support::ScreenCentre(part->gameObject()) : engine::Vector2(0.f);
    }
    static engine::Color At(const engine::PixelImage& image, engine::Vector2 at) {
        return image.At(int(at.x), image.height - 1 - int(at.y));
    }
};

TEST_F(HelpOfferPicture, TheStaminaOfferStandsOverTheDimmedCity) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    auto& stamina = player->stats.stamina;
    stamina.RegenPerSecond = 0.f;
    stamina.Set(6.f);
    Press(kJump);
    Release(kJump);
    Run(0.1f);
    ASSERT_TRUE(Game::UI::UniversalYesNoPanel::TryInstance()->IsShown());
    auto image = Picture("help-offer.png");
    ASSERT_TRUE(image);
    const engine::Vector2 yesAt = Centre("Content/Box/YesButton"), noAt = Centre("Content/Box/NoButton");
    const engine::Color between = At(*image, (yesAt + noAt) * 0.5f);
    EXPECT_LT(between.r + between.g + between.b, 0.6f) << "the dark box between the answers";
    // The captions' centres are drawn in white: the buttons' faces are read beside them.
    const engine::Vector2 aside{80.f, 0.f};
    const engine::Color yes = At(*image, yesAt - aside);
    EXPECT_GT(yes.g, 1.5f * yes.r) << "a green Yes";
    const engine::Color no = At(*image, noAt + aside);
    EXPECT_GT(no.r, 1.5f * no.g) << "a red No";
}

}  // namespace
}  // namespace content_test
