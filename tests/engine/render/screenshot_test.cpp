/*
 * Pictures are rendered without a window and their pixels compared with colours worked out by
 * hand. The fixture installs a 64 x 48 null back end and white ambient light, so a test can read a
 * surface's own colour unless it changes the lighting. One path goes through Screenshot() to a PNG
 * that is decoded again; the others call Capture() on a newly built frame and read the image
 * directly. Fog settings, world-bound settings and quality levels are also tested as plain values,
 * without a picture.
 */
#include <stb_image.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "RenderScene.h"
#include "engine/render/Light.h"
#include "engine/render/SoftwareRasterizer.h"
#include "support/TempDir.h"

namespace render_test {
namespace {

struct Decoded {
    int width = 0, height = 0;
    // stb allocates the pixels, so they have to be released with its own function rather than
    // delete.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    Color At(int x, int y) const {
        // Rows run from the top, four bytes a pixel. The position must lie inside the picture, and
        // loading must have succeeded.
        const unsigned char* p = pixels.get() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4u;
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
};

Decoded Load(const std::string& path) {
    Decoded d;
    int channels = 0;
    // The final 4 forces RGBA whatever the file holds, which At() relies on; the file's own
    // channel count is not used. A failed load leaves pixels null, so callers assert on that
    // before reading.
    d.pixels.reset(stbi_load(path.c_str(), &d.width, &d.height, &channels, 4));
    return d;
}

void ExpectColor(const Color& expected, const Color& actual, const std::string& what) {
    // 0.02 is about five steps of 255, enough for rounding in the blending. Alpha is not compared.
    EXPECT_NEAR(expected.r, actual.r, 0.02f) << what;
    EXPECT_NEAR(expected.g, actual.g, 0.02f) << what;
    EXPECT_NEAR(expected.b, actual.b, 0.02f) << what;
}

class Screenshots : public RenderScene {
  protected:
    void SetUp() override {
        system().SetBackend(std::make_unique<NullBackend>(Vector2(64.f, 48.f)));
        Camera& cam = MakeCamera();
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = kClear;
        RenderSettings& s = system().settings();
        s.ambientLight = {1.f, 1.f, 1.f, 1.f};  // unlit look: a surface shows its own colour
    }
    static constexpr Color kClear{0.1f, 0.2f, 0.3f, 1.f};
    testing_support::TempDir dir;
};

TEST_F(Screenshots, NullBackEndWritesAPngOfTheScreenTimesTheFactor) {
    Box({0.f, 0.f, 5.f}).material().color = {1.f, 0.f, 0.f, 1.f};
    struct Case {
        int factor, width, height;
    };
    // Factors below 1 count as 1, so 0 and -2 still give 64 x 48.
    for (Case c : {Case{1, 64, 48}, Case{2, 128, 96}, Case{0, 64, 48}, Case{-2, 64, 48}}) {
        const std::string path = dir.File("shot" + std::to_string(c.factor) + ".png");
        ASSERT_TRUE(system().Screenshot(path, c.factor));
        std::ifstream in(path, std::ios::binary);
        char signature[8] = {};
        in.read(signature, 8);
        EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), std::string(signature, 8));
        Decoded d = Load(path);
        ASSERT_NE(nullptr, d.pixels) << stbi_failure_reason();
        EXPECT_EQ(c.width, d.width) << "factor " << c.factor;
        EXPECT_EQ(c.height, d.height) << "factor " << c.factor;
        ExpectColor(kClear, d.At(0, 0), "corner shows the clear colour");
        ExpectColor({1.f, 0.f, 0.f, 1.f}, d.At(d.width / 2, d.height / 2), "the box in the middle");
    }
}

TEST_F(Screenshots, AnUnwritablePathFails) {
    // The folder does not exist and is not created; failure comes back as false.
    EXPECT_FALSE(system().Screenshot(dir.File("missing/folder/shot.png")));
}

TEST_F(Screenshots, FogHidesWhatLiesBeyondItsEnd) {
    RenderSettings& s = system().settings();
    s.fog = true;
    s.fogColor = {0.f, 1.f, 0.f, 1.f};
    s.fogStartDistance = 10.f;
    s.fogEndDistance = 20.f;
    // The front face is at 26, past the fog's end at 20, so nothing of the red may remain.
    MeshRenderer& box = Box({0.f, 0.f, 30.f}, Vector3(8.f));
    box.material().color = {1.f, 0.f, 0.f, 1.f};
    // Pixel (32, 24) is the middle of the picture, where the box lies.
    Image far = system().backend().Capture(system().BuildFrame());
    ExpectColor(s.fogColor, far.At(32, 24), "fully fogged");
    box.transform().SetPosition({0.f, 0.f, 19.f});  // front face at 15: half way
    Image mid = system().backend().Capture(system().BuildFrame());
    ExpectColor({0.5f, 0.5f, 0.f, 1.f}, mid.At(32, 24), "half fogged");
    s.fog = false;
    Image clear = system().backend().Capture(system().BuildFrame());
    ExpectColor({1.f, 0.f, 0.f, 1.f}, clear.At(32, 24), "fog off");
}

TEST_F(Screenshots, FogFactorIsLinearBetweenStartAndEnd) {
    RenderSettings s;
    // The factor is the share of the surface's own colour that is left: 1 means no fog, 0 means
    // fog colour alone.
    EXPECT_FLOAT_EQ(1.f, s.FogFactor(1e6f)) << "off by default";
    s.fog = true;
    s.fogStartDistance = 62.f;
    s.fogEndDistance = 250.f;
    struct Case {
        float distance, factor;
    };
    // Half way: (250 - 156) / (250 - 62) = 94 / 188 = 0.5. Outside the range the value is clamped.
    for (Case c : {Case{0.f, 1.f}, Case{62.f, 1.f}, Case{156.f, 0.5f}, Case{250.f, 0.f}, Case{900.f, 0.f}})
        EXPECT_NEAR(c.factor, s.FogFactor(c.distance), 1e-5f) << c.distance;
    // A range of no width would divide by zero in the linear formula; the fog becomes a hard edge
    // at 50 instead.
    s.fogStartDistance = s.fogEndDistance = 50.f;
    EXPECT_FLOAT_EQ(0.f, s.FogFactor(60.f));
    EXPECT_FLOAT_EQ(1.f, s.FogFactor(40.f));
}

TEST_F(Screenshots, SeeThroughBoxBlendsWithWhatIsBehind) {
    // The wall is wide enough to fill the corners too, so the pixel at (2, 2) shows plain blue and
    // not the clear colour.
    Box({0.f, 0.f, 10.f}, Vector3(20.f, 20.f, 1.f)).material().color = {0.f, 0.f, 1.f, 1.f};
    Box({0.f, 0.f, 5.f}).material().color = {1.f, 0.f, 0.f, 0.5f};
    Image image = system().backend().Capture(system().BuildFrame());
    ExpectColor({0.5f, 0.f, 0.5f, 1.f}, image.At(32, 24), "half red over blue");
    ExpectColor({0.f, 0.f, 1.f, 1.f}, image.At(2, 2), "blue wall around");
}

TEST_F(Screenshots, DirectionalLightShadesFacesByAngle) {
    // With no ambient light the light's share is all that is seen. It meets the front face head
    // on, so the cosine is 1 and the result is the intensity, 0.5.
    system().settings().ambientLight = {0.f, 0.f, 0.f, 1.f};
    GameObject& sun = world.CreateObject("Sun");
    sun.transform().SetRotation(LookRotation(Vec3::Forward));  // shines along +z, onto the box's front
    sun.AddComponent<Light>().intensity = 0.5f;
    Box({0.f, 0.f, 5.f});
    Image image = system().backend().Capture(system().BuildFrame());
    ExpectColor({0.5f, 0.5f, 0.5f, 1.f}, image.At(32, 24), "front face lit at half intensity");
}

TEST_F(Screenshots, SettingsBelongToTheirWorld) {
    system().settings().fogEndDistance = 77.f;
    EXPECT_FLOAT_EQ(77.f, RenderSettings::Current().fogEndDistance);
    {
        // While the inner world lives, Current() refers to its settings; leaving the block
        // destroys it and the outer world's value of 77 must be back.
        testing_support::TestWorld other;
        EXPECT_FLOAT_EQ(300.f, RenderSettings::Current().fogEndDistance) << "a new world starts afresh";
    }
    EXPECT_FLOAT_EQ(77.f, RenderSettings::Current().fogEndDistance);
}

TEST(QualityPresets, LevelsByIndex) {
    QualitySettings q;
    ASSERT_EQ(10, q.count());
    EXPECT_EQ("Level 6", q.names()[6]);
    // With false the change is made without the expensive part, so the counter stays at 0; the
    // call without that argument raises it.
    q.SetQualityLevel(8, false);
    EXPECT_EQ(8, q.GetQualityLevel());
    EXPECT_EQ(0, q.expensiveChanges());
    q.SetQualityLevel(9);
    EXPECT_EQ(1, q.expensiveChanges());
    // An index outside 0 to 9 is ignored rather than clamped: -1 leaves level 9 in place.
    for (int bad : {-1, 10}) {
        q.SetQualityLevel(bad);
        EXPECT_EQ(9, q.GetQualityLevel()) << bad;
    }
    // A shorter list does clamp the current level, from 9 to 1. An empty list is refused, as it
    // would leave no valid level.
    q.SetPresets({{"Low", 0}, {"High", 1}});
    EXPECT_EQ(1, q.GetQualityLevel()) << "clamped into the shorter list";
    EXPECT_EQ("High", q.current().name);
    EXPECT_THROW(q.SetPresets({}), std::invalid_argument);
}

}  // namespace
}  // namespace render_test
