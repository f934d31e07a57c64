/*
 * Tests the debug drawing helpers: the ring mesh with its clamped input, the ring object made from
 * it, and the sphere pool behind DebugDraw. The pool is followed through filling, expiry, reuse
 * and overflow, so the steps of that test depend on each other's order.
 */
#include <gtest/gtest.h>

#include "camera/utils/DebugDraw.h"
#include "camera/utils/RingPrimitive.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;
using Game::Character::Utils::DebugDraw;
using Game::Character::Utils::RingPrimitive;

TEST(RingPrimitiveTest, GeometryIsClampedAndClosesTheRing) {
    engine::Mesh mesh;
    RingPrimitive::GenerateGeometry(mesh, 2.f, 1.f, 0.5f, 1);  // segments raised to 3
    ASSERT_EQ(mesh.vertices.size(), 6u);
    ASSERT_EQ(mesh.normals.size(), 6u);
    EXPECT_EQ(mesh.vertices[0], Vector3(0.f, 0.f, 1.f));  // outer vertex at angle 0: (a sin, 0, b cos)
    EXPECT_EQ(mesh.vertices[1], Vector3(0.f, 0.f, 0.5f));
    EXPECT_EQ(mesh.normals[3], engine::Vec3::Up);
    // The last segment joins the first: (o, n, n'), (o', o, n').
    const std::vector<std::uint32_t> last{4, 5, 1, 0, 4, 1};
    // Even indices are outer vertices and odd ones inner. With three segments the last pair is 4
    // and 5, and its triangles must lead back to 0 and 1 or the ring stays open.
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.triangles.end() - 6, mesh.triangles.end()), last);
    // Three segments of two triangles with three indices each.
    EXPECT_EQ(mesh.triangles.size(), 18u);

    RingPrimitive::GenerateGeometry(mesh, 500.f, -3.f, 1.f, 1000);  // regenerating clears first
    // 1000 segments are lowered to 100, at two vertices each. Without clearing, the six old
    // vertices would be counted too.
    EXPECT_EQ(mesh.vertices.size(), 200u);
    // Vertex 50 is the outer one of segment 25 out of 100, where the sine is 1 and x equals the
    // radius.
    EXPECT_FLOAT_EQ(mesh.vertices[50].x, 100.f);  // radiusA clamped to 100, a quarter turn in
    EXPECT_FLOAT_EQ(mesh.vertices[0].z, 0.f);     // radiusB clamped to 0
}

TEST(RingPrimitiveTest, CreatedRingIsTurnedOverWithItsOwnMaterial) {
    testing_support::TestWorld world;
    engine::GameObject& ring = RingPrimitive::Create(1.f, 1.f, 0.1f, 12, engine::Color{1, 0, 0, 1});
    EXPECT_EQ(ring.name(), "DebugRing");
    auto* renderer = ring.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh()->vertices.size(), 24u);
    EXPECT_EQ(renderer->sharedMaterial()->name, "VertexLit");
    EXPECT_EQ(renderer->sharedMaterial()->color, (engine::Color{1, 0, 0, 1}));
    // The ring's local up points down in the world, so its face is seen from the other side.
    EXPECT_NEAR((ring.transform().rotation() * engine::Vec3::Up).y, -1.f, 1e-5f);
    // Regenerates the geometry of the existing object; the renderer found earlier now shows 4 * 2
    // = 8 vertices.
    RingPrimitive::Generate(ring, 1.f, 1.f, 0.1f, 4);
    EXPECT_EQ(renderer->mesh()->vertices.size(), 8u);
}

TEST(DebugDrawTest, SpheresLiveForTheirFramesAndThePoolReusesThem) {
    testing_support::TestWorld world;
    DebugDraw& draw = DebugDraw::Instance();
    EXPECT_EQ(&DebugDraw::Instance(), &draw);
    EXPECT_EQ(draw.gameObject().name(), "DebugDraw");

    draw.Sphere(Vector3(1.f, 2.f, 3.f), 0.5f, engine::Color{0, 1, 0, 1}, 2);
    engine::GameObject* first = draw.Objects()[19].obj.Get();  // the last empty slot is taken
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().position(), Vector3(1.f, 2.f, 3.f));
    EXPECT_EQ(first->transform().localScale(), Vector3(0.5f));
    world.Step(3);  // 2, 1, 0, then below 0
    EXPECT_FALSE(first->activeSelf());

    draw.Sphere(Vector3(0.f), 1.f, engine::Color{}, 5);  // the hidden sphere is reused
    EXPECT_TRUE(first->activeSelf());
    // Nineteen more spheres fill the remaining slots of the twenty. Their lives run from 10 to 28
    // frames, so the first sphere, with 5, has the fewest left and is the one to be moved.
    for (int i = 0; i < 19; ++i) draw.Sphere(Vector3(float(i)), 1.f, engine::Color{}, 10 + i);
    // Every slot busy: the sphere with the fewest frames left moves.
    draw.Sphere(Vector3(9.f), 1.f, engine::Color{}, 50);
    EXPECT_EQ(first->transform().position(), Vector3(9.f));

    DebugDraw::Enabled = false;
    world.Step();
    EXPECT_FALSE(draw.DebugRoot()->activeSelf());
    // Enabled is static and would stay off for later tests if it were not set back.
    DebugDraw::Enabled = true;
    world.Step();
    EXPECT_TRUE(draw.DebugRoot()->activeSelf());
}

}  // namespace
