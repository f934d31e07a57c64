#pragma once
#include "engine/base/Color.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace Game::Character::Utils {

/// A flat elliptic ring in the xz plane for debug display.
class RingPrimitive {
  public:
    /// A new object "DebugRing" with the ring mesh (outer radii radiusA along x and radiusB along
    /// z, width thickness, segments pieces) and a new "VertexLit" material of that colour, turned
    /// 180 degrees about the world right axis.
    static engine::GameObject& Create(float radiusA, float radiusB, float thickness, int segments,
                                      const engine::Color& colour);
    /// Rebuilds the ring mesh of obj's renderer; an object without one is ignored.
    static void Generate(engine::GameObject& obj, float radiusA, float radiusB, float thickness,
                         int segments);
    /// Fills mesh with the ring: radii and thickness clamped to [0, 100], segments to [3, 100];
    /// two vertices (outer, inner) and two triangles per segment, normals up. The engine's mesh
    /// keeps no texture coordinates, so none are made.
    static void GenerateGeometry(engine::Mesh& mesh, float radiusA, float radiusB, float thickness,
                                 int segments);
};

}  // namespace Game::Character::Utils
