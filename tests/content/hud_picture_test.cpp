// The HUD drawn in a real window over the city's pale street, at a small, the usual and a large
// window: every on-screen control's caption stands out from its face, the groups' outlines differ,
// and the health and stamina bars show. Set STREETFALL_PICTURES_DIR to keep "hud-<size>.png".
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "HeroInCity.h"
#include "PictureWindow.h"
#include "content/core/UiKit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/RectTransform.h"

namespace content_test {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

struct WindowCase {
    const char* name;
    int width, height;
};

constexpr WindowCase kWindows[] = {
    {"Small800x600", 800, 600}, {"Usual1280x720", 1280, 720}, {"Large2560x1440", 2560, 1440}};

const char* const kOnFoot = "UI/Canvas/Game/Controls/Character/OnFoot/";
const char* const kControls[] = {"JumpButton",      "SprintButton",     "CrouchButton",    "ActionButton",
                                 "JabButton",       "CrossButton",      "ShootRopeButton", "FlyButton",
                                 "SuperKickButton", "WalkButton",       "ResetButton",     "FireButton",
                                 "ReloadButton",    "NextWeaponButton", "WeaponsButton"};
// One control of each group, with the group's outline.
const char* const kGroupSamples[] = {"JumpButton", "JabButton", "ShootRopeButton", "FireButton",
                                     "ResetButton"};
// Text over its ground is readable from this contrast ratio on.
constexpr float kReadableContrast = 4.5f;

float Channel(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Luminance(const Color& c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}
float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}
float Quantile(std::vector<float> values, float q) {
    if (values.empty()) return 0.f;
    auto at = values.begin() + std::ptrdiff_t(q * float(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

class HudPicture : public InAWindow<HeroInCity>, public ::testing::WithParamInterface<WindowCase> {
  protected:
    bool OpenSizedWindow(int width, int height) {
        if (!engine::SdlWindow::DisplayAvailable()) return false;
        engine::SdlWindow::Options options;
        options.hidden = true;
        options.vSync = 0;
        options.width = width;
        options.height = height;
        window = std::make_unique<engine::SdlWindow>(options);
        auto backend = std::make_unique<engine::GlBackend>(*window);
        backend->SetGui(std::make_unique<engine::ImGuiRenderer>(*window));
        engine::RenderSystem::Of(rig.world).SetBackend(std::move(backend));
        rig.script.Resize({float(width), float(height)});
        return true;
    }
    /// A freshly paved, pale square over the street round the hero, the ground on which a
    /// light button face with a white caption cannot be read.
    void PaleSquare() {
        engine::GameObject& square = rig.world.CreateObject("PaleSquare");
        square.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube)
            .SetSharedMaterial(engine::Material::Create("FreshConcrete", {0.86f, 0.85f, 0.8f, 1.f}));
        square.transform().SetPosition(Position() + engine::Vector3(0.f, 0.01f, 0.f));
        square.transform().SetLocalScale({60.f, 0.02f, 80.f});
    }
    Rect ScreenRect(const std::string& path) {
        engine::GameObject* go = rig.world.Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? static_cast<engine::RectTransform&>(go->transform()).screenRect() : Rect{};
    }
    /// Luminances of the picture's pixels in `r` (screen pixels, origin bottom-left).
    static std::vector<float> Lights(const engine::PixelImage& image, const Rect& r) {
        std::vector<float> out;
        const int x0 = std::max(0, int(std::ceil(r.min.x))), x1 = std::min(image.width, int(r.max().x));
        const int y0 = std::max(0, int(std::ceil(r.min.y))), y1 = std::min(image.height, int(r.max().y));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) out.push_back(Luminance(image.At(x, image.height - 1 - y)));
        return out;
    }
    static Color At(const engine::PixelImage& image, Vector2 p) {
        return image.At(int(p.x), image.height - 1 - int(p.y));
    }
};

TEST_P(HudPicture, TheControlsReadOverTheLightStreetAndTheBarsShowHealthAndStamina) {
    const WindowCase& c = GetParam();
    if (!OpenSizedWindow(c.width, c.height)) GTEST_SKIP() << "no display";
    PaleSquare();
    player->Health.Change(-0.35f * player->Health.Max);
    player->stats.stamina.SetAmount(-0.5f * player->stats.stamina.Max);
    Run(0.6f);  // the hit's blink has faded
    auto image = Picture(std::string("hud-") + c.name + ".png");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, c.width);
    const float scale = std::min(float(c.width) / content::ui::kReferenceResolution.x,
                                 float(c.height) / content::ui::kReferenceResolution.y);
    const float frame = content::ui::kOutlineWidth * scale + 2.f;

    std::vector<float> grounds;
    int checked = 0;
    for (const char* name : kControls) {
        SCOPED_TRACE(name);
        // Some show only when they apply: the super kick once it is his, reload with a gun.
        if (!rig.world.Find(std::string(kOnFoot) + name)) continue;
        ++checked;
        Rect r = ScreenRect(std::string(kOnFoot) + name);
        // The face inside the outline: its caption's brightest pixels against the face.
        Rect face{r.min + Vector2(frame), r.size - Vector2(2.f * frame)};
        std::vector<float> inside = Lights(*image, face);
        // A caption's strokes are a few per cent of the face; their cores are its brightest pixels.
        const float caption = Quantile(inside, 0.997f), backing = Quantile(inside, 0.5f);
        EXPECT_GE(Contrast(caption, backing), kReadableContrast)
            << "caption " << caption << " over its face " << backing;
        // The ground round the control, a few pixels out.
        const float out = 10.f * scale;
        grounds.push_back(
            Quantile(Lights(*image, {r.min - Vector2(out), r.size + Vector2(2.f * out)}), 0.8f));
    }
    EXPECT_GE(checked, 12);
    // The street and the houses behind the controls are pale, the case where a light face fails.
    EXPECT_GT(Quantile(grounds, 0.5f), 0.25f) << "the picture does not show the controls over a light ground";

    // The groups differ by their outlines.
    std::vector<Color> outlines;
    for (const char* name : kGroupSamples) {
        Rect r = ScreenRect(std::string(kOnFoot) + name);
        outlines.push_back(At(*image, {r.center().x, r.min.y + 1.f}));
    }
    for (std::size_t i = 0; i < outlines.size(); ++i)
        for (std::size_t j = i + 1; j < outlines.size(); ++j) {
            const Color &a = outlines[i], &b = outlines[j];
            const float apart = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            EXPECT_GT(apart, 0.2f) << kGroupSamples[i] << " and " << kGroupSamples[j]
                                   << " share their outline";
        }

    // Health: red over its left share and dark past it; stamina blue.
    const Rect health = ScreenRect("UI/Canvas/Game/HealthBar");
    const Color hurt = At(*image, {health.min.x + health.size.x * 0.3f, health.min.y + 3.f * scale + 2.f});
    EXPECT_GT(hurt.r, 0.55f);
    EXPECT_LT(hurt.g, 0.35f);
    const Color lost = At(*image, {health.min.x + health.size.x * 0.85f, health.min.y + 3.f * scale + 2.f});
    EXPECT_LT(lost.r, 0.45f) << "the health bar shows more than he has";
    const Rect stamina = ScreenRect("UI/Canvas/Game/StaminaBar");
    const Color left =
        At(*image, {stamina.min.x + stamina.size.x * 0.25f, stamina.min.y + 3.f * scale + 2.f});
    EXPECT_GT(left.b, 0.6f);
    EXPECT_LT(left.r, 0.35f);
}

INSTANTIATE_TEST_SUITE_P(Windows, HudPicture, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content_test
