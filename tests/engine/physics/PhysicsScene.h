#pragma once
// Small scenes for the physics tests: a TestWorld with helpers that place colliders and bodies,
// and a clean layer matrix and trigger default around each test.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"

namespace physics_test {

using namespace engine;

class PhysicsScene : public ::testing::Test {
  protected:
    void SetUp() override {
        Layers::ResetCollisionMatrix();
        Physics::SetQueriesHitTriggers(true);
    }
    void TearDown() override {
        Layers::ResetCollisionMatrix();
        Physics::SetQueriesHitTriggers(true);
    }

    GameObject& Object(const std::string& name, const Vector3& at, int layer = 0) {
        GameObject& go = world.CreateObject(name);
        go.SetLayer(layer);
        go.transform().SetPosition(at);
        return go;
    }
    /// A static box of `size` at `at`.
    BoxCollider& StaticBox(const std::string& name, const Vector3& at, const Vector3& size = Vector3(1.f),
                           int layer = 0) {
        BoxCollider& box = Object(name, at, layer).AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    /// A static trigger box.
    BoxCollider& TriggerBox(const std::string& name, const Vector3& at, const Vector3& size, int layer = 0) {
        BoxCollider& box = Object(name, at, layer).AddComponent<BoxCollider>();
        box.SetTrigger(true);
        box.SetSize(size);
        return box;
    }
    /// A dynamic sphere body.
    Rigidbody& Ball(const std::string& name, const Vector3& at, float radius = 0.5f, float mass = 1.f) {
        GameObject& go = Object(name, at);
        go.AddComponent<SphereCollider>().SetRadius(radius);
        Rigidbody& rb = go.AddComponent<Rigidbody>();
        rb.SetMass(mass);
        return rb;
    }
    /// A wide static floor whose top is at y = 0.
    BoxCollider& Floor() { return StaticBox("Floor", Vector3(0.f, -0.5f, 0.f), Vector3(40.f, 1.f, 40.f)); }

    testing_support::TestWorld world;
};

}  // namespace physics_test
