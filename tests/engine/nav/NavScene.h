#pragma once
// Small scenes for the navigation tests: a floor of boxes with walls and buildings on it, baked
// into a nav mesh by the test.
#include <gtest/gtest.h>

#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"

namespace nav_test {

using namespace engine;

class NavScene : public ::testing::Test {
  protected:
    /// A static box of `size` whose bottom face sits at `foot`.
    BoxCollider& Box(const std::string& name, const Vector3& foot, const Vector3& size) {
        GameObject& go = world.CreateObject(name);
        go.transform().SetPosition(foot + Vector3(0.f, size.y / 2.f, 0.f));
        BoxCollider& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    /// A floor 40 x 40 whose top is at y = 0, centred on the origin.
    void Floor() { Box("Floor", {0.f, -1.f, 0.f}, {40.f, 1.f, 40.f}); }
    /// A wall 3 high and 1 thick across x = 0, from z = `fromZ` to `toZ`.
    void WallAcrossX(float fromZ, float toZ) {
        Box("Wall", {0.f, 0.f, (fromZ + toZ) / 2.f}, {1.f, 3.f, toZ - fromZ});
    }
    bool Bake() { return NavMesh::Of(world).Bake(); }
    NavMesh& nav() { return NavMesh::Of(world); }

    GameObject& AgentAt(const Vector3& at) {
        GameObject& go = world.CreateObject("Walker");
        go.transform().SetPosition(at);
        go.AddComponent<NavMeshAgent>();
        return go;
    }

    testing_support::TestWorld world;
};

}  // namespace nav_test
