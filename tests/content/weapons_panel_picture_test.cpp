// The weapons panel drawn in a real window: each slot button names the weapon it holds in
// readable letters on a dark plate, not a blank white square. Set STREETFALL_PICTURES_DIR to keep
// the PNG there.
#include <optional>
#include <set>
#include <string>

#include "CombatInCity.h"
#include "PictureWindow.h"
#include "engine/ui/Text.h"
#include "weapons/UIWeaponHelper.h"

namespace content_test {
namespace {

using engine::Color;
using engine::PixelImage;

bool IsLetter(const Color& c) {
    return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
}

/// What one slot button shows, read from the picture inside its rectangle.
struct SlotLook {
    int letters = 0;   ///< near-white pixels
    int area = 0;      ///< pixels in the rectangle
    std::string rows;  ///< which rows hold letters, a rough print of the name's shape
};

SlotLook Read(const PixelImage& picture, const engine::Rect& rect) {
    SlotLook look;
    for (int y = int(rect.min.y); y < int(rect.max().y); ++y) {
        int inRow = 0;
        for (int x = int(rect.min.x); x < int(rect.max().x); ++x) {
            const int top = picture.height - 1 - y;
            if (x < 0 || top < 0 || x >= picture.width || top >= picture.height) continue;
            ++look.area;
            if (IsLetter(picture.At(x, top))) ++inRow;
        }
        look.letters += inRow;
        look.rows += std::to_string(inRow) + ",";
    }
    return look;
}

class WeaponsPanelPicture : public InAWindow<CombatInCity> {};

TEST_F(WeaponsPanelPicture, EachSlotNamesItsWeaponReadably) {
    if (!OpenWindow()) GTEST_SKIP() << "no display";
    StandOnTheStreet();
    Click("WeaponsButton");
    Run(0.1f);
    const auto picture = Picture("weapons-panel.png");
    ASSERT_TRUE(picture);

    std::set<std::string> shapes;
    for (int slot = 0; slot < 6; ++slot) {
        SCOPED_TRACE(slot);
        engine::GameObject* button =
            rig.world.Find("UI/Canvas/Game/WeaponChoicePanel/WeaponSlot" + std::to_string(slot));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << "the panel is open";
        const SlotLook look =
            Read(*picture, static_cast<engine::RectTransform&>(button->transform()).screenRect());
        ASSERT_GT(look.area, 0);
        EXPECT_GT(look.letters, 40) << "no letters in the slot";
        EXPECT_LT(look.letters, look.area / 5) << "a white square, not a name";
        shapes.insert(look.rows);
        const engine::Text* name = button->GetComponent<Game::Weapons::UIWeaponHelper>()->WeaponName.Get();
        EXPECT_TRUE(name && !name->text.empty()) << "the hero's loadout fills every slot";
    }
    EXPECT_EQ(shapes.size(), 6u) << "every slot reads differently";
}

}  // namespace
}  // namespace content_test
