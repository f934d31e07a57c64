#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The world position of `t` worked out from the local poses alone, without any cache.
Vector3 ByHand(const Transform& t, Vector3 local = Vector3(0.f)) {
    for (const Transform* at = &t; at; at = at->parent())
        local = at->localRotation() * (at->localScale() * local) + at->localPosition();
    return local;
}

// Counts the calls it hears.
struct Counter : TransformWatcher {
    void OnTransformMoved(Transform& t) override { heard.push_back(&t); }
    std::vector<Transform*> heard;
};

class TransformTest : public ::testing::Test {
  protected:
    /// A chain of `depth` transforms under a root, each turned and offset a little.
    std::vector<Transform*> Chain(int depth) {
        std::vector<Transform*> chain{&world.CreateObject("Root").transform()};
        for (int i = 0; i < depth; ++i) {
            Transform& t = world.CreateObject("Bone" + std::to_string(i), chain.back()).transform();
            t.SetLocalPosition(Vector3(0.f, 0.5f, 0.1f * float(i)));
            t.SetLocalEulerAngles(Vector3(10.f, 20.f * float(i), 5.f));
            chain.push_back(&t);
        }
        return chain;
    }
    TestWorld world;
};

// Every way of changing an ancestor after the leaf's pose was read, so a stale cache would show.
struct AncestorChange {
    const char* name;
    void (*apply)(Transform& ancestor);
};

const AncestorChange kAncestorChanges[] = {
    {"LocalPosition", [](Transform& t) { t.SetLocalPosition(t.localPosition() + Vector3(1.f, 2.f, 3.f)); }},
    {"LocalRotation", [](Transform& t) { t.SetLocalRotation(Euler(30.f, 40.f, 50.f)); }},
    {"LocalEulerAngles", [](Transform& t) { t.SetLocalEulerAngles(Vector3(0.f, 90.f, 0.f)); }},
    {"LocalScale", [](Transform& t) { t.SetLocalScale(Vector3(2.f, 0.5f, 3.f)); }},
    {"Rotate", [](Transform& t) { t.Rotate(Vector3(0.f, 45.f, 0.f)); }},
    {"Translate", [](Transform& t) { t.Translate(Vector3(0.f, 0.f, 4.f)); }},
    {"WorldPosition", [](Transform& t) { t.SetPosition(Vector3(7.f, 8.f, 9.f)); }},
    {"WorldRotation", [](Transform& t) { t.SetRotation(Euler(0.f, 0.f, 90.f)); }},
    {"LookAt", [](Transform& t) { t.LookAt(Vector3(100.f, 0.f, 0.f)); }},
};

class AncestorChangeTest : public TransformTest, public ::testing::WithParamInterface<AncestorChange> {};

TEST_P(AncestorChangeTest, ALeafReadBeforeTheChangeFollowsIt) {
    std::vector<Transform*> chain = Chain(6);
    Transform& leaf = *chain.back();
    for (Transform* ancestor : {chain[0], chain[3], chain[6]}) {
        (void)leaf.position();
        (void)leaf.rotation();
        GetParam().apply(*ancestor);
        ExpectNear(leaf.position(), ByHand(leaf), ancestor->gameObject().name());
        ExpectNear(leaf.TransformPoint(Vector3(1.f, 0.f, 0.f)), ByHand(leaf, Vector3(1.f, 0.f, 0.f)),
                   ancestor->gameObject().name());
        Vector3 dir = leaf.rotation() * Vec3::Forward;
        Vector3 dirByHand = ByHand(leaf, Vec3::Forward) - ByHand(leaf);
        if (glm::length(leaf.lossyScale() - Vector3(1.f)) < 1e-6f)
            ExpectNear(dir, dirByHand, "forward below " + ancestor->gameObject().name());
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, AncestorChangeTest, ::testing::ValuesIn(kAncestorChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, MatricesMapPointsBothWaysThroughScaledTurnedParents) {
    std::vector<Transform*> chain = Chain(4);
    chain[1]->SetLocalScale(Vector3(2.f, 1.f, 0.5f));
    chain[3]->SetLocalScale(Vector3(1.5f));
    Transform& leaf = *chain.back();
    Vector3 local(0.3f, -1.f, 2.f);
    Vector3 world = Vector3(leaf.localToWorldMatrix() * glm::vec4(local, 1.f));
    ExpectNear(world, ByHand(leaf, local), "local to world");
    ExpectNear(Vector3(leaf.worldToLocalMatrix() * glm::vec4(world, 1.f)), local, "world to local");
    ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint(local)), local, "round trip");

    chain[2]->SetLocalPosition(Vector3(5.f, 0.f, 0.f));
    world = Vector3(leaf.localToWorldMatrix() * glm::vec4(local, 1.f));
    ExpectNear(world, ByHand(leaf, local), "local to world after a move");
    ExpectNear(Vector3(leaf.worldToLocalMatrix() * glm::vec4(world, 1.f)), local,
               "world to local after a move");
}

TEST_F(TransformTest, AZeroScaleAxisMapsToZeroInsteadOfInfinity) {
    Transform& flat = world.CreateObject("Flat").transform();
    flat.SetLocalScale(Vector3(1.f, 0.f, 1.f));
    Vector3 back = flat.InverseTransformPoint(Vector3(1.f, 5.f, 2.f));
    ExpectNear(back, Vector3(1.f, 0.f, 2.f), "inverse of a flattened transform");
}

TEST_F(TransformTest, ReparentingMovesTheSubtreeWithTheNewParent) {
    std::vector<Transform*> a = Chain(3);
    Transform& b = world.CreateObject("Other").transform();
    b.SetPosition(Vector3(10.f, 0.f, 0.f));
    Transform& leaf = *a.back();
    (void)leaf.position();
    a[1]->SetParent(&b, false);
    ExpectNear(leaf.position(), ByHand(leaf), "under the new parent, local pose kept");
    b.SetPosition(Vector3(-3.f, 1.f, 0.f));
    ExpectNear(leaf.position(), ByHand(leaf), "after the new parent moved");
    a[1]->SetParent(nullptr);
    ExpectNear(leaf.position(), ByHand(leaf), "back at the root, world pose kept");
}

TEST_F(TransformTest, AWatcherHearsOwnAndAncestorMovesOncePerReadAndNotAfterRemoval) {
    std::vector<Transform*> chain = Chain(3);
    Transform& watched = *chain[2];
    Counter counter;
    watched.AddWatcher(counter);

    chain[0]->SetLocalPosition(Vector3(1.f, 0.f, 0.f));
    chain[1]->SetLocalPosition(Vector3(2.f, 0.f, 0.f));
    EXPECT_EQ(counter.heard.size(), 1u) << "a stale pose is not reported again before a read";
    (void)watched.position();
    watched.SetLocalRotation(Euler(0.f, 10.f, 0.f));
    EXPECT_EQ(counter.heard.size(), 2u) << "after a read the next change is reported";
    (void)watched.position();
    chain[3]->SetLocalPosition(Vector3(0.f, 3.f, 0.f));
    EXPECT_EQ(counter.heard.size(), 2u) << "a child's move is not the parent's";
    Transform& other = world.CreateObject("Other").transform();
    watched.SetParent(&other);
    EXPECT_EQ(counter.heard.size(), 3u) << "a new parent is a move";
    for (Transform* t : counter.heard) EXPECT_EQ(t, &watched);

    (void)watched.position();
    watched.RemoveWatcher(counter);
    other.SetLocalPosition(Vector3(0.f, 0.f, 9.f));
    EXPECT_EQ(counter.heard.size(), 3u);
}

}  // namespace
