/*
 * Checks that transforms report the right world pose whatever the order of writes, reads and
 * reparenting. The reference is ByHand, which combines the local poses up the parent links on each
 * call, so a stale cached value shows as a difference. Two parameterised suites run tables of
 * small functions against it: one changes an ancestor after a leaf was read, the other plays whole
 * frames of mixed writes and reads on a skeleton. The watcher tests cover notification: a watcher
 * hears one move and then nothing more until the watched pose is read. Reads whose result is cast
 * to void are therefore part of the scenario and must stay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The tolerance is absolute, 1e-4 per component, which leaves room for float rounding through
// several levels of rotation. `what` is printed on failure to tell cases and bones apart.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The world position of `t` worked out from the local poses alone, without any cache.
Vector3 ByHand(const Transform& t, Vector3 local = Vector3(0.f)) {
    // Each pass applies scale, then rotation, then translation, which takes the point from the
    // space of `at` into that of its parent; the pass for the root yields world space. With the
    // default `local` of zero the result is the position of `t` itself.
    for (const Transform* at = &t; at; at = at->parent())
        local = at->localRotation() * (at->localScale() * local) + at->localPosition();
    return local;
}

// Counts the calls it hears.
struct Counter : TransformWatcher {
    // Keeps the transform of each call, so that a test can check both how many calls came and
    // which transform they were for.
    void OnTransformMoved(Transform& t) override { heard.push_back(&t); }
    std::vector<Transform*> heard;
};

class TransformTest : public ::testing::Test {
  protected:
    /// A chain of `depth` transforms under a root, each turned and offset a little.
    std::vector<Transform*> Chain(int depth) {
        // The result has depth + 1 entries: index 0 is the root and index i + 1 is bone i, so the
        // last entry of Chain(6) is chain[6], named Bone5.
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
    // A plain function pointer, so the lambdas in the table must not capture anything.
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
    // The root, a middle bone and the leaf itself are changed in turn on one chain, so the changes
    // add up. The two reads before each change fill the cache of the leaf; without them a stale
    // value could not show.
    for (Transform* ancestor : {chain[0], chain[3], chain[6]}) {
        (void)leaf.position();
        (void)leaf.rotation();
        GetParam().apply(*ancestor);
        ExpectNear(leaf.position(), ByHand(leaf), ancestor->gameObject().name());
        ExpectNear(leaf.TransformPoint(Vector3(1.f, 0.f, 0.f)), ByHand(leaf, Vector3(1.f, 0.f, 0.f)),
                   ancestor->gameObject().name());
        Vector3 dir = leaf.rotation() * Vec3::Forward;
        // Subtracting the mapped origin removes the translation and leaves just the direction.
        Vector3 dirByHand = ByHand(leaf, Vec3::Forward) - ByHand(leaf);
        // A non-uniform scale above the leaf can stretch or shear the direction worked out by
        // hand, while the leaf's rotation stays a pure turn. The two are comparable only while the
        // overall scale is one.
        if (glm::length(leaf.lossyScale() - Vector3(1.f)) < 1e-6f)
            ExpectNear(dir, dirByHand, "forward below " + ancestor->gameObject().name());
    }
}

// The entry's name becomes the suffix of the test name, so GoogleTest needs it to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Changes, AncestorChangeTest, ::testing::ValuesIn(kAncestorChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, MatricesMapPointsBothWaysThroughScaledTurnedParents) {
    std::vector<Transform*> chain = Chain(4);
    // An uneven scale above turned children puts shear into the world matrix, which a plain
    // position, rotation and scale cannot express. The inverse has to undo that as well.
    chain[1]->SetLocalScale(Vector3(2.f, 1.f, 0.5f));
    chain[3]->SetLocalScale(Vector3(1.5f));
    Transform& leaf = *chain.back();
    Vector3 local(0.3f, -1.f, 2.f);
    Vector3 world = Vector3(leaf.localToWorldMatrix() * glm::vec4(local, 1.f));
    ExpectNear(world, ByHand(leaf, local), "local to world");
    ExpectNear(Vector3(leaf.worldToLocalMatrix() * glm::vec4(world, 1.f)), local, "world to local");
    ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint(local)), local, "round trip");

    // The move comes after both matrices were read, so the inverse has to be worked out anew just
    // like the forward one.
    chain[2]->SetLocalPosition(Vector3(5.f, 0.f, 0.f));
    world = Vector3(leaf.localToWorldMatrix() * glm::vec4(local, 1.f));
    ExpectNear(world, ByHand(leaf, local), "local to world after a move");
    ExpectNear(Vector3(leaf.worldToLocalMatrix() * glm::vec4(world, 1.f)), local,
               "world to local after a move");
}

TEST_F(TransformTest, AZeroScaleAxisMapsToZeroInsteadOfInfinity) {
    Transform& flat = world.CreateObject("Flat").transform();
    flat.SetLocalScale(Vector3(1.f, 0.f, 1.f));
    // The y axis is flattened and cannot be recovered: 5 divided by a scale of 0 would be
    // infinite, so it comes back as 0, while x and z pass through unchanged.
    Vector3 back = flat.InverseTransformPoint(Vector3(1.f, 5.f, 2.f));
    ExpectNear(back, Vector3(1.f, 0.f, 2.f), "inverse of a flattened transform");
}

TEST_F(TransformTest, ReparentingMovesTheSubtreeWithTheNewParent) {
    std::vector<Transform*> a = Chain(3);
    Transform& b = world.CreateObject("Other").transform();
    b.SetPosition(Vector3(10.f, 0.f, 0.f));
    Transform& leaf = *a.back();
    (void)leaf.position();
    // Passing false keeps the local pose, so the subtree jumps to its place under b. The call with
    // nullptr further down keeps the world pose and changes the local one instead. ByHand starts
    // from the local poses in force after the call, so it serves both.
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

    // The first move makes the watched pose stale and is reported; the second finds it stale
    // already and stays silent, so two moves give one call.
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
    // The read just before means the watcher would hear the next move. The silence that follows
    // thus comes from the removal and not from a pose that was still stale.
    watched.RemoveWatcher(counter);
    other.SetLocalPosition(Vector3(0.f, 0.f, 9.f));
    EXPECT_EQ(counter.heard.size(), 3u);
}

// A root with two branches of three bones each, every bone offset and turned a little.
struct Skeleton {
    explicit Skeleton(TestWorld& world) {
        root = &world.CreateObject("Body").transform();
        for (int branch = 0; branch < 2; ++branch) {
            Transform* parent = root;
            for (int i = 0; i < 3; ++i) {
                Transform& bone =
                    world.CreateObject("Bone" + std::to_string(branch) + std::to_string(i), parent)
                        .transform();
                bone.SetLocalPosition(Vector3(0.2f * float(branch), 0.4f, 0.1f * float(i)));
                // Branch 0 turns by 30 degrees and branch 1 by -30, so a pose taken from the wrong
                // branch gives a different result.
                bone.SetLocalEulerAngles(Vector3(5.f * float(i), branch ? -30.f : 30.f, 0.f));
                bones.push_back(&bone);
                parent = &bone;
            }
        }
    }
    // The bones of branch 0 come first, then those of branch 1, each from the top down, so Bone(1,
    // 2) is entry 3 * 1 + 2 = 5. The root is not in the list, and the indices are not checked.
    Transform& Bone(int branch, int i) const { return *bones[std::size_t(3 * branch + i)]; }
    Transform* root;
    std::vector<Transform*> bones;
};

// Writes every bone's local pose in one pass, as the animator does.
void Pose(Skeleton& s, float degrees) {
    // Parents come before their children in `bones`. Each call also raises every bone by 0.01, so
    // a second pass with the same angle still changes the poses.
    for (Transform* bone : s.bones) {
        bone->SetLocalRotation(Euler(degrees, 0.5f * degrees, 0.f));
        bone->SetLocalPosition(bone->localPosition() + Vector3(0.f, 0.01f, 0.f));
    }
}

// Orders of writes and reads within one frame, each read checked against the local poses.
struct FrameOrder {
    const char* name;
    // Runs the frame; `read` checks a bone's world pose at that moment.
    void (*run)(Skeleton& s, TestWorld& world, void (*read)(Transform&));
};

void ReadAll(Skeleton& s, void (*read)(Transform&)) {
    for (Transform* bone : s.bones) read(*bone);
}

const FrameOrder kFrameOrders[] = {
    {"ParentMovedThenPoseWritten",
     [](Skeleton& s, TestWorld&, void (*read)(Transform&)) {
         // The root's move has already made the bones stale when Pose writes them, and those later
         // writes must still count.
         s.root->SetPosition(Vector3(3.f, 0.f, 1.f));
         Pose(s, 20.f);
         ReadAll(s, read);
     }},
    {"PoseWrittenThenParentMoved",
     [](Skeleton& s, TestWorld&, void (*read)(Transform&)) {
         // The other way round: the bones carry unread local writes when the root moves, and the
         // first read has to combine both.
         Pose(s, 20.f);
         s.root->SetPositionAndRotation(Vector3(-2.f, 1.f, 0.f), Euler(0.f, 90.f, 0.f));
         ReadAll(s, read);
     }},
    {"ChildSetAfterParentSetWithoutARead",
     [](Skeleton& s, TestWorld&, void (*read)(Transform&)) {
         s.Bone(0, 0).SetLocalRotation(Euler(0.f, 45.f, 0.f));
         s.Bone(0, 1).SetLocalPosition(Vector3(0.f, 1.f, 0.f));
         // SetRotation takes a world rotation, so it has to be converted against the parents
         // changed in the two lines above, although nothing has read them since.
         s.Bone(0, 2).SetRotation(Euler(90.f, 0.f, 0.f));
         read(s.Bone(0, 2));
         ReadAll(s, read);
     }},
    {"ParentSetAgainAfterAChildWasRead",
     [](Skeleton& s, TestWorld&, void (*read)(Transform&)) {
         Pose(s, 10.f);
         read(s.Bone(0, 2));  // confirms one branch only
         s.root->SetRotation(Euler(0.f, 30.f, 0.f));
         read(s.Bone(1, 2));
         // By now Bone(0, 2) was last read before the root's turn and Bone(1, 2) after it, so the
         // branches hold cached poses of different age when this scale is written.
         s.Bone(0, 0).SetLocalScale(Vector3(2.f));
         ReadAll(s, read);
         s.root->SetPosition(Vector3(0.f, 5.f, 0.f));
         ReadAll(s, read);
     }},
    {"WorldSetsDownTheChainAfterReads",
     [](Skeleton& s, TestWorld&, void (*read)(Transform&)) {
         // Look-at and limb solving: read a bone, set its world rotation, go on to its child.
         for (int i = 0; i < 3; ++i) {
             Transform& bone = s.Bone(1, i);
             read(bone);
             // The right-hand side reads the pose that `read` has just confirmed. Setting the
             // rotation makes the next bone down stale, so the following pass must not work from
             // an older value. For i = 0 the factor is the identity, and the bone gets back the
             // rotation it had.
             bone.SetRotation(Euler(0.f, 15.f * float(i), 0.f) * bone.rotation());
         }
         ReadAll(s, read);
     }},
    {"BranchMovedToAnotherHierarchy",
     [](Skeleton& s, TestWorld& world, void (*read)(Transform&)) {
         // The case runs twice on one skeleton. In the second frame another Other is made and
         // Bone(1, 0) starts without a parent, as the first frame left it.
         Transform& other = world.CreateObject("Other").transform();
         other.SetPosition(Vector3(10.f, 0.f, 0.f));
         ReadAll(s, read);
         s.Bone(1, 0).SetParent(&other, false);
         ReadAll(s, read);
         s.root->SetPosition(Vector3(-4.f, 0.f, 0.f));  // the moved branch no longer follows
         ReadAll(s, read);
         other.SetRotation(Euler(0.f, 0.f, 30.f));  // and now follows its new root
         ReadAll(s, read);
         // The branch becomes a root with its world pose kept, so the move of `other` on the next
         // line must no longer reach it.
         s.Bone(1, 0).SetParent(nullptr);
         other.SetPosition(Vector3(0.f, 0.f, 0.f));
         ReadAll(s, read);
     }},
    {"PoseWrittenOneCallPerBoneThenOneBoneWrittenAgain",
     [](Skeleton& s, TestWorld&, void (*read)(Transform&)) {
         for (Transform* bone : s.bones)
             bone->SetLocalPositionAndRotation(bone->localPosition() + Vector3(0.f, 0.02f, 0.f),
                                               Euler(15.f, 5.f, 0.f));
         read(s.Bone(1, 2));  // the other branch read between two writes of one bone
         // Rotation and position are written by separate calls with no read between them, so the
         // second must not lose the first. The position replaces the one set in the loop.
         s.Bone(0, 0).SetLocalRotation(Euler(0.f, 70.f, 0.f));
         s.Bone(0, 0).SetLocalPosition(Vector3(0.f, 0.3f, 0.f));
         ReadAll(s, read);
     }},
    {"DeactivatedSubtreeFollowsItsParent",
     [](Skeleton& s, TestWorld&, void (*read)(Transform&)) {
         ReadAll(s, read);
         // The branch is inactive while the root moves and new poses are written. The read inside
         // that stretch and the reads after reactivation must both see all of it.
         s.Bone(0, 0).gameObject().SetActive(false);
         s.root->SetPosition(Vector3(1.f, 2.f, 3.f));
         Pose(s, 35.f);
         read(s.Bone(0, 2));
         s.Bone(0, 0).gameObject().SetActive(true);
         s.root->SetRotation(Euler(0.f, -60.f, 0.f));
         ReadAll(s, read);
     }},
};

class FrameOrderTest : public TransformTest, public ::testing::WithParamInterface<FrameOrder> {};

TEST_P(FrameOrderTest, EveryBoneReadsItsPoseFromTheLocalPosesAtThatMoment) {
    Skeleton skeleton(world);
    ReadAll(skeleton, [](Transform&) {});
    // The second frame starts from the poses and caches the first one left behind, with the
    // world's own frame run in between.
    for (int frame = 0; frame < 2; ++frame) {
        // This check captures nothing because `read` is a plain function pointer; all it needs
        // comes from the bone.
        GetParam().run(skeleton, world, [](Transform& bone) {
            ExpectNear(bone.position(), ByHand(bone), bone.gameObject().name() + " position");
            // The direction worked out by hand is normalised because a uniform scale, such as the
            // 2 set on Bone(0, 0) in one case, lengthens it without turning it.
            ExpectNear(bone.rotation() * Vec3::Forward,
                       glm::normalize(ByHand(bone, Vec3::Forward) - ByHand(bone)),
                       bone.gameObject().name() + " forward");  // the scales in these cases are uniform
            // The point goes to world space by hand and comes back through the transform's
            // inverse, so an outdated inverse would miss (1, 2, 3).
            ExpectNear(bone.InverseTransformPoint(ByHand(bone, Vector3(1.f, 2.f, 3.f))),
                       Vector3(1.f, 2.f, 3.f), bone.gameObject().name() + " inverse");
        });
        world.Frame(0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, FrameOrderTest, ::testing::ValuesIn(kFrameOrders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, AWatcherDeepInASubtreeHearsMovesOfItsHierarchyOnly) {
    Skeleton s(world);
    Transform& other = world.CreateObject("Other").transform();
    Counter deep, shallow;
    // The watchers sit at different depths in different branches. Whether each one is due to hear
    // again depends on reads of its own bone, so the counts go separate ways below.
    s.Bone(0, 2).AddWatcher(deep);
    s.Bone(1, 0).AddWatcher(shallow);

    s.root->SetPosition(Vector3(1.f, 0.f, 0.f));
    s.Bone(1, 1).SetLocalPosition(Vector3(0.f, 1.f, 0.f));  // below `shallow`: not its move
    EXPECT_EQ(deep.heard.size(), 1u);
    EXPECT_EQ(shallow.heard.size(), 1u);
    s.root->SetPosition(Vector3(2.f, 0.f, 0.f));
    EXPECT_EQ(deep.heard.size(), 1u) << "no read in between";
    (void)s.Bone(0, 2).position();
    s.root->SetPosition(Vector3(3.f, 0.f, 0.f));
    EXPECT_EQ(deep.heard.size(), 2u) << "read, then moved through its root";
    EXPECT_EQ(shallow.heard.size(), 1u) << "not read since it heard";

    s.Bone(0, 0).SetParent(&other);
    EXPECT_EQ(deep.heard.size(), 2u) << "still not read since it heard";
    (void)s.Bone(0, 2).position();
    (void)s.Bone(1, 0).position();
    // Both watched bones have just been read, so each is ready to report. The root's move reaches
    // `shallow` alone, which leaves `deep` ready for the move of `other`.
    s.root->SetPosition(Vector3(4.f, 0.f, 0.f));
    EXPECT_EQ(deep.heard.size(), 2u) << "moved out of the old hierarchy";
    EXPECT_EQ(shallow.heard.size(), 2u);
    other.SetPosition(Vector3(0.f, 1.f, 0.f));
    EXPECT_EQ(deep.heard.size(), 3u) << "moved into the new one";

    // The counters are locals and die before the fixture's world, so they are taken off their
    // transforms first.
    s.Bone(0, 2).RemoveWatcher(deep);
    s.Bone(1, 0).RemoveWatcher(shallow);
}

TEST_F(TransformTest, AWatcherReadAgainHearsTheNextMoveAboveItWhateverElseBelowHasHeard) {
    // g holds a watched child a and an unwatched q; s, with a watched w below, joins under q.
    Transform& g = world.CreateObject("G").transform();
    Transform& a = world.CreateObject("A", &g).transform();
    Transform& q = world.CreateObject("Q", &g).transform();
    Transform& s = world.CreateObject("S").transform();
    Transform& w = world.CreateObject("W", &s).transform();
    Counter heardA, heardW;
    a.AddWatcher(heardA);
    w.AddWatcher(heardW);

    g.SetPosition(Vector3(1.f, 0.f, 0.f));
    s.SetPosition(Vector3(0.f, 1.f, 0.f));
    ASSERT_EQ(heardA.heard.size(), 1u);
    ASSERT_EQ(heardW.heard.size(), 1u);
    s.SetParent(&q, false);  // w has not been read: no new call
    EXPECT_EQ(heardW.heard.size(), 1u);
    (void)w.position();
    // w was read after it joined and a was not. The move has to travel down to w even though
    // another branch below g has nothing to report.
    g.SetPosition(Vector3(2.f, 0.f, 0.f));
    EXPECT_EQ(heardW.heard.size(), 2u) << "read after joining, then moved through g";
    EXPECT_EQ(heardA.heard.size(), 1u) << "a was not read";
    (void)w.position();
    // q lies between g and w, so its turn is what w hears; the move of g right after finds w stale
    // and adds no call.
    q.SetLocalRotation(Euler(0.f, 90.f, 0.f));
    g.SetPosition(Vector3(3.f, 0.f, 0.f));
    EXPECT_EQ(heardW.heard.size(), 3u) << "once for both moves";
    (void)a.position();
    (void)w.position();
    g.SetPosition(Vector3(4.f, 0.f, 0.f));
    EXPECT_EQ(heardA.heard.size(), 2u);
    EXPECT_EQ(heardW.heard.size(), 4u);
    ExpectNear(w.position(), ByHand(w), "w under g");

    a.RemoveWatcher(heardA);
    w.RemoveWatcher(heardW);
}

}  // namespace
