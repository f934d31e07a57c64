/*
 * Builds a flat ring mesh and the object that shows it. Create adds a renderer with its material
 * and then calls Generate, which returns without effect unless the renderer is already there.
 * Generate has GenerateGeometry fill a new mesh and hands that to the renderer.
 */
#include "camera/utils/RingPrimitive.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Game::Character::Utils {

engine::GameObject& RingPrimitive::Create(float radiusA, float radiusB, float thickness, int segments,
                                          const engine::Color& colour) {
    engine::GameObject& obj = engine::World::Current().CreateObject("DebugRing");
    auto& renderer = obj.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(engine::Material::Create("VertexLit", colour));
    Generate(obj, radiusA, radiusB, thickness, segments);
    // The half turn about x maps up to down, so the mesh's up normals point down in the world.
    obj.transform().SetRotation(engine::AngleAxis(180.f, engine::Vec3::Right));
    return obj;
}

void RingPrimitive::Generate(engine::GameObject& obj, float radiusA, float radiusB, float thickness,
                             int segments) {
    auto* renderer = obj.GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    auto mesh = std::make_shared<engine::Mesh>();
    GenerateGeometry(*mesh, radiusA, radiusB, thickness, segments);
    renderer->SetMesh(std::move(mesh));
}

void RingPrimitive::GenerateGeometry(engine::Mesh& mesh, float radiusA, float radiusB, float thickness,
                                     int segments) {
    radiusA = std::clamp(radiusA, 0.f, 100.f);
    radiusB = std::clamp(radiusB, 0.f, 100.f);
    thickness = std::clamp(thickness, 0.f, 100.f);
    // Three is the fewest pieces that enclose an area, and the limit also keeps the division by
    // segments off zero.
    segments = std::clamp(segments, 3, 100);
    mesh.vertices.clear(), mesh.normals.clear(), mesh.triangles.clear();
    for (int i = 0; i < segments; ++i) {
        float angle = 2.f * 3.14159265358979f * float(i) / float(segments);
        float s = std::sin(angle), c = std::cos(angle);
        // The angle runs from +z toward +x: with 4 segments the outer points lie at +z, +x, -z and
        // -x.
        mesh.vertices.emplace_back(radiusA * s, 0.f, radiusB * c);
        mesh.vertices.emplace_back((radiusA - thickness) * s, 0.f, (radiusB - thickness) * c);
        mesh.normals.insert(mesh.normals.end(), 2, engine::Vec3::Up);
    }
    const auto count = std::uint32_t(segments);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Outer vertices have even indices and inner ones odd. The modulo closes the ring: with 3
        // segments, i = 2 gives o = 4, n = 5, o2 = 0, n2 = 1.
        std::uint32_t o = 2 * i, n = o + 1, o2 = 2 * ((i + 1) % count), n2 = o2 + 1;
        mesh.triangles.insert(mesh.triangles.end(), {o, n, n2, o2, o, n2});
    }
    mesh.RecalculateBounds();
}

}  // namespace Game::Character::Utils
