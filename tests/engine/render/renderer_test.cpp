/*
 * Small scenes of boxes, particles, lines and text are set up here, and the tests read back what
 * the render system would draw. Most tests place a camera, change some objects, then call
 * BuildFrame() and look at the opaque, transparent, overlay or text list of its first pass. The
 * particle tests need no camera: they move time on with world.Step() or Simulate() and count what
 * is alive. The last two tests install a back end and let world.Step() run the drawing, to see
 * when frames are built without being asked for.
 */
#include <cmath>

#include "RenderScene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace render_test {
namespace {

using Renderers = RenderScene;

// Reading material() is what makes the copy, so code that only wants to look at a shared material
// has to go through sharedMaterial(). Both boxes start on the same material, which lets the
// untouched one act as the control.
TEST_F(Renderers, OwnMaterialLeavesTheSharedOneAlone) {
    MakeCamera();
    auto shared = Material::Create("Wall", {0.2f, 0.4f, 0.6f, 1.f});
    MeshRenderer& a = Box({0.f, 0.f, 10.f});
    MeshRenderer& b = Box({1.f, 0.f, 10.f});
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    // Held by reference across the later calls: the address comparisons below work because a
    // second material() returns the same object.
    Material& own = a.material();
    own.color.a = 0.25f;
    own.color.r = 1.f;
    EXPECT_EQ(&own, &a.material()) << "the copy is made once";
    EXPECT_EQ(&own, a.sharedMaterial().get()) << "the copy is now what the renderer draws with";
    EXPECT_EQ("Wall (Instance)", own.name);
    EXPECT_EQ((Color{0.2f, 0.4f, 0.6f, 1.f}), shared->color);
    EXPECT_EQ(shared, b.sharedMaterial());

    // A change of the shared material still reaches the renderer without a copy only.
    shared->color.g = 0.9f;
    // The alpha of 0.25 moves the first box to the transparent list, while the second stays opaque
    // with the shared alpha of 1. That is why each list holds one entry and index 0 identifies the
    // box.
    const CameraPass pass = system().BuildFrame().passes.at(0);
    ASSERT_EQ(1u, pass.opaque.size());
    ASSERT_EQ(1u, pass.transparent.size());
    EXPECT_FLOAT_EQ(0.9f, pass.opaque[0].color.g);
    EXPECT_EQ(own.color, pass.transparent[0].color);

    // Setting a shared material again drops the copy; the next material() copies anew.
    a.SetSharedMaterial(shared);
    // The shared pointer is still held here, so the new copy cannot sit at its address.
    EXPECT_NE(shared.get(), &a.material());
}

TEST_F(Renderers, SeeThroughMeshesAreDrawnBackToFront) {
    MakeCamera();
    // The depths are given out of order (5, 20, 10), so neither creation order nor its reverse
    // would pass. Alpha 0.5 puts the boxes in the sorted list, where the farthest comes first: 20,
    // 10, 5. Blending needs this order, because each surface mixes with what is already behind it.
    for (float z : {5.f, 20.f, 10.f}) Box({0.f, 0.f, z}).material().color.a = 0.5f;
    const CameraPass pass = system().BuildFrame().passes.at(0);
    ASSERT_EQ(3u, pass.transparent.size());
    EXPECT_FLOAT_EQ(20.f, pass.transparent[0].distance);
    EXPECT_FLOAT_EQ(5.f, pass.transparent[2].distance);
}

TEST_F(Renderers, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    MakeCamera();
    MeshRenderer& a = Box({0.f, 0.f, 10.f});
    MeshRenderer& b = Box({0.f, 0.f, 12.f});
    a.SetEnabled(false);
    // The two ways of hiding are tested together: one box has its component switched off, the
    // other its whole object.
    b.gameObject().SetActive(false);
    EXPECT_TRUE(system().BuildFrame().passes.at(0).opaque.empty());
    a.SetEnabled(true);
    EXPECT_EQ(1u, system().BuildFrame().passes.at(0).opaque.size());
    world.Destroy(a.gameObject());
    // Destruction is followed by a step before the list is read. The list must then be empty
    // although the second box still exists: an inactive object's renderer is not listed.
    world.Step();
    EXPECT_TRUE(system().renderers().empty());
}

TEST_F(Renderers, BoundsAreInWorldSpace) {
    // The second argument is the full size, while extents are half of it: 2 x 4 x 6 gives 1, 2, 3.
    MeshRenderer& box = Box({1.f, 2.f, 3.f}, {2.f, 4.f, 6.f});
    EXPECT_EQ(Vector3(1.f, 2.f, 3.f), box.bounds().center);
    EXPECT_EQ(Vector3(1.f, 2.f, 3.f), box.bounds().extents);
    box.transform().SetRotation(AngleAxis(90.f, Vec3::Up));  // x and z swap
    ExpectNear({3.f, 2.f, 1.f}, box.bounds().extents, 1e-5f, "turned");
    GameObject& parent = world.CreateObject("Parent");
    parent.transform().SetLocalScale(Vector3(2.f));
    // With false the local values are kept, so the local position (1, 2, 3) is now read inside a
    // parent of scale 2 and lands at (2, 4, 6).
    box.transform().SetParent(&parent.transform(), false);
    // The turn is undone first; with it the extents would come out as (6, 4, 2).
    box.transform().SetLocalRotation(Identity());
    ExpectNear({2.f, 4.f, 6.f}, box.bounds().center, 1e-5f, "scaled parent moves the centre");
    ExpectNear({2.f, 4.f, 6.f}, box.bounds().extents, 1e-5f, "and grows the box");
    box.SetPrimitive(PrimitiveType::Sphere);
    ExpectNear({2.f, 4.f, 6.f}, box.bounds().extents, 1e-5f, "a sphere of diameter 1 is as wide as the cube");
}

TEST_F(Renderers, PrimitivesAreClosedAndFaceOutwards) {
    // The plane is left out: its faces have no inside, and a face through the origin would give a
    // product of 0.
    for (PrimitiveType type :
         {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        const Mesh& mesh = *Mesh::Primitive(type);
        ASSERT_FALSE(mesh.triangles.empty());
        // Indices come in threes, one triangle each. A triangle without area has a zero cross
        // product and fails the strict comparison too, so this also catches collapsed faces at the
        // poles of the round shapes.
        for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            const Vector3 &a = mesh.vertices[mesh.triangles[i]], &b = mesh.vertices[mesh.triangles[i + 1]],
                          &c = mesh.vertices[mesh.triangles[i + 2]];
            // Every front face points away from the centre of these convex shapes.
            ASSERT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.f), 0.f)
                << int(type) << " face " << i / 3;
        }
    }
    // The capsule is 2 high and 1 wide; the plane is a flat 10 x 10.
    EXPECT_EQ(Vector3(0.5f, 1.f, 0.5f), Mesh::Primitive(PrimitiveType::Capsule)->bounds().extents);
    EXPECT_EQ(Vector3(5.f, 0.f, 5.f), Mesh::Primitive(PrimitiveType::Plane)->bounds().extents);
}

TEST_F(Renderers, ParticlesEmitLiveAndStop) {
    GameObject& go = world.CreateObject("Sparks");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.rateOverTime = 50.f;
    ps.startLifetime = 0.5f;
    EXPECT_FALSE(ps.isPlaying());
    // No particle has reached its lifetime of 0.5 s yet, so the count equals the number emitted.
    world.Step(10);  // 0.2 s: 10 particles
    EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
    EXPECT_EQ(10, ps.particleCount());
    ps.Stop();
    EXPECT_TRUE(ps.isPlaying()) << "until the live particles run out";
    // 0.6 s, longer than the 0.5 s that the youngest particle can still live.
    world.Step(30);
    EXPECT_EQ(0, ps.particleCount());
    EXPECT_FALSE(ps.isPlaying());
    ps.maxParticles = 3;
    // Emit() works on a stopped system, and maxParticles cuts the burst of 5 down to 3.
    ps.Emit(5);
    EXPECT_EQ(3, ps.particleCount());
    // With true the live particles are removed at once, so playing ends without another step.
    ps.Stop(true);
    EXPECT_EQ(0, ps.particleCount());
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(Renderers, ParticlesFollowSpeedAndGravity) {
    GameObject& go = world.CreateObject("Fountain");
    // Particles leave along the object's forward axis, here turned to point up. The up hint must
    // not be parallel to that direction, hence Back.
    go.transform().SetRotation(LookRotation(Vec3::Up, Vec3::Back));
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    // Without a spread the single particle flies straight up and its height can be computed
    // exactly.
    ps.coneAngle = 0.f;
    ps.startSpeed = 10.f;
    ps.gravityModifier = 1.f;
    ps.Emit(1);
    ps.Simulate(0.5f);
    ASSERT_EQ(1, ps.particleCount());
    // Semi-implicit steps: one step of 0.5 s gives 10 - 4.905 up, then moves by it.
    EXPECT_NEAR(0.5f * (10.f - 9.81f * 0.5f), ps.particles()[0].position.y, 1e-4f);
}

TEST_F(Renderers, LinesAndTextReachThePass) {
    MakeCamera();
    GameObject& go = world.CreateObject("Line");
    auto& line = go.AddComponent<LineRenderer>();
    line.SetPositions({{-1.f, 0.f, 10.f}, {1.f, 0.f, 10.f}, {1.f, 1.f, 10.f}});
    line.SetColor({1.f, 0.f, 0.f, 1.f});
    GameObject& label = world.CreateObject("Label");
    label.transform().SetPosition({0.f, 0.f, 10.f});
    auto& text = label.AddComponent<TextMesh>();
    text.text = "街道";
    const CameraPass pass = system().BuildFrame().passes.at(0);
    EXPECT_EQ(12u, pass.overlay.size()) << "two segments, two triangles each";
    ASSERT_EQ(1u, pass.texts.size());
    EXPECT_EQ("街道", pass.texts[0].text);
    // The label lies on the camera's axis, so it projects to the middle of a 1280 x 720 screen.
    ExpectNear({640.f, 360.f, 0.f}, Vector3(pass.texts[0].screen, 0.f), 1e-3f, "text at the screen centre");
}

// "_Progress" on the line's material shows the line from its first point only: a rope that
// unrolls. Three segments of 2, 1 and 1 (4 in all).
TEST_F(Renderers, ProgressRevealsTheLineFromItsStart) {
    MakeCamera();
    GameObject& go = world.CreateObject("Line");
    auto& line = go.AddComponent<LineRenderer>();
    line.SetPositions({{-1.f, 0.f, 10.f}, {1.f, 0.f, 10.f}, {1.f, 1.f, 10.f}, {1.f, 2.f, 10.f}});
    auto material = Material::Create("Rope");
    line.SetSharedMaterial(material);
    struct Case {
        float progress;
        std::size_t vertices;
        Vector3 end;
    };
    // Progress is a share of the length, not of the points: 0.25 of 4 is 1, half way along the
    // first segment from x = -1 to 0. 0.625 is 2.5, which uses up the first segment and ends half
    // way up the second. At 0 nothing is shown, so the end point of that case is not compared.
    for (const Case& c : {Case{1.f, 18u, {1.f, 2.f, 10.f}}, Case{0.25f, 6u, {0.f, 0.f, 10.f}},
                          Case{0.625f, 12u, {1.f, 0.5f, 10.f}}, Case{0.f, 0u, {}}}) {
        SCOPED_TRACE(c.progress);
        material->SetFloat(LineRenderer::kProgressName, c.progress);
        const CameraPass pass = system().BuildFrame().passes.at(0);
        ASSERT_EQ(c.vertices, pass.overlay.size()) << "six vertices a segment shown";
        const std::vector<Vector3> shown = LineRenderer::Revealed(line.positions, c.progress);
        if (!shown.empty()) ExpectNear(c.end, shown.back(), 1e-5f, "where the shown line ends");
    }
    EXPECT_EQ(4u, LineRenderer::Revealed(line.positions, 2.f).size()) << "more than all shows all";
    // NaN fails every ordered comparison, so a plain range check would not catch it.
    EXPECT_TRUE(LineRenderer::Revealed(line.positions, std::nanf("")).size() == 4u)
        << "a broken value shows all";
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

/// A back end that shows its frames: keeps the last one drawn.
class ShowingBackend : public NullBackend {
  public:
    bool showsFrames() const override { return true; }
    void Draw(const RenderFrame& frame) override {
        NullBackend::Draw(frame);
        // Stored by value, so the tests can read the frame after the step that drew it has ended.
        last = frame;
    }
    RenderFrame last;
};

using RenderPhase = Renderers;

TEST_F(RenderPhase, NoFrameIsBuiltForTheNullBackEndYetAScreenshotSeesTheScene) {
    MakeCamera();
    Box({0.f, 0.f, 5.f});
    auto owned = std::make_unique<NullBackend>();
    // The system takes ownership below; the reference stays usable for as long as this back end is
    // installed.
    NullBackend& null = *owned;
    system().SetBackend(std::move(owned));
    world.Step(3);
    // The steps skip building for a back end that does not show frames, but a direct BuildFrame()
    // still has to find the box.
    EXPECT_EQ(null.framesDrawn(), 0);
    RenderFrame frame = system().BuildFrame();
    ASSERT_EQ(frame.passes.size(), 1u);
    EXPECT_EQ(frame.passes[0].opaque.size(), 1u);
}

TEST_F(RenderPhase, AShownFrameFollowsTheRenderersFromFrameToFrameForEveryCamera) {
    MakeCamera({0.f, 0.f, 0.f});
    Camera& far = MakeCamera({0.f, 0.f, -5.f}, Vec3::Forward, "Untagged");
    // The passes follow depth, so this camera's pass is the second one.
    far.depth = 1.f;
    MeshRenderer& box = Box({0.f, 0.f, 5.f});
    auto owned = std::make_unique<ShowingBackend>();
    ShowingBackend& backend = *owned;
    system().SetBackend(std::move(owned));
    world.Step(1);
    box.transform().SetPosition({1.f, 2.f, 6.f});
    box.transform().SetLocalScale({2.f, 2.f, 2.f});
    world.Step(1);
    // One draw a step, however many cameras there are; both cameras share the frame as separate
    // passes.
    ASSERT_EQ(backend.framesDrawn(), 2);
    ASSERT_EQ(backend.last.passes.size(), 2u);
    for (const CameraPass& pass : backend.last.passes) {
        ASSERT_EQ(pass.opaque.size(), 1u);
        // glm matrices are stored by column, so model[3] is the translation, and model[0][0] is
        // the x scale while the box is not turned.
        ExpectNear({1.f, 2.f, 6.f}, Vector3(pass.opaque[0].model[3]), 1e-5f, "the box's place this frame");
        EXPECT_NEAR(pass.opaque[0].model[0][0], 2.f, 1e-5f);
    }
    // Distance is measured from each camera: from z = -5 the box at z = 6 is 11 away in depth,
    // about 11.22 in all.
    EXPECT_NEAR(backend.last.passes[1].opaque[0].distance, glm::length(Vector3(1.f, 2.f, 11.f)), 1e-4f);
}

}  // namespace
}  // namespace render_test
