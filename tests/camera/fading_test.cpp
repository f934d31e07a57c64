/*
 * Checks how a see-through object between the camera and its aim point fades and gets its alpha
 * back. `Pane` puts a box behind the aim point and `Query` runs the collision query in the physics
 * steps, which reports the box to the manager; the manager then changes the material's alpha over
 * the following frames. Switching the query off ends the reports and so begins the way back, while
 * tests that need a single report call `UpdateObject` directly. A test keeps its own handle to the
 * material and reads from it the color the manager writes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "camera/TransparencyManager.h"
#include "camera/TransparentCollision.h"
#include "camera/ViewRig.h"

namespace view_test {
namespace {

using Game::Character::TransparencyManager;
using Game::Character::TransparentCollision;

/// Runs the collision query in every physics step while `on`, as a following mode does.
class QueryEveryStep : public Component {
  public:
    bool on = true;
    void OnPhysicsStep() override {
        if (!on) return;
        // Both outputs are needed for the call and then dropped; what counts here is the report
        // the query makes on its way.
        float target = 0.f, free = 0.f;
        CameraCollision::TryInstance()->ProcessCollision({0.f, 0.f, 0.f}, {0.f, -1.f, 0.f}, {0.f, 0.f, 1.f},
                                                         10.f, target, free);
    }
};

class Fading : public PhysicsSettings {
  protected:
    // Declared before `fading`, because members are built in this order and the manager is
    // expected to hang under this rig's root.
    CollisionRoot rig;
    TransparencyManager& fading = TransparencyManager::Instance();

    /// A see-through pane `behind` units behind the aim point, drawn with `material` (none: no
    /// renderer).
    GameObject& Pane(const std::string& name, float behind, std::shared_ptr<Material> material) {
        // Wide across the view line but 0.1 thin along it, so panes at 2 and 3 units stand apart
        // as two occluders.
        GameObject& go = rig.Box(name, {0.f, 0.f, -behind}, {4.f, 4.f, 0.1f}).gameObject();
        go.AddComponent<TransparentCollision>();
        if (material) CameraRoot::Draw(go, std::move(material));
        return go;
    }
    QueryEveryStep& Query() { return rig.world.CreateObject("Mode").AddComponent<QueryEveryStep>(); }
    /// Frames of 0.02 s until `done` or `limit` frames; the number of frames run.
    int StepUntil(const std::function<bool()>& done, int limit = 500) {
        // `done` is asked before each step, so a condition that already holds gives 0. A result
        // below `limit` proves that the condition came true, which is why callers compare with
        // 500.
        int frames = 0;
        while (!done() && frames < limit) {
            rig.world.Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(Fading, AReportedOccluderFadesToHalfAndComesBackOnceTheReportsStop) {
    auto glass = Material::Create("Glass", {0.2f, 0.4f, 0.6f, 0.9f});
    GameObject& pane = Pane("Pane", 2.f, glass);
    QueryEveryStep& query = Query();
    rig.world.Step(50);
    EXPECT_NEAR(glass->color.a, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(fading.Find(pane)->originalAlpha, 0.9f);

    query.on = false;
    rig.world.Step(4);  // under 0.1 s without a report: still held near half
    EXPECT_NEAR(glass->color.a, 0.5f, 0.01f);
    // `fadeIn` stays set while the object is held near half, so it stands for the way to half
    // alpha and not for the way back.
    EXPECT_TRUE(fading.Find(pane)->fadeIn);

    EXPECT_LT(StepUntil([&] { return !fading.IsTracked(pane); }), 500);
    EXPECT_FLOAT_EQ(glass->color.a, 0.9f);
    // The fade may touch alpha alone; the other channels must keep their exact values.
    EXPECT_EQ(glass->color.r, 0.2f);
    EXPECT_EQ(glass->color.b, 0.6f);
}

TEST_F(Fading, AReportDuringTheFadeBackTurnsItAroundAndKeepsTheRememberedAlpha) {
    auto glass = Material::Create("Glass", {1.f, 1.f, 1.f, 1.f});
    GameObject& pane = Pane("Pane", 2.f, glass);
    QueryEveryStep& query = Query();
    rig.world.Step(30);
    query.on = false;
    // Halfway between 0.5 and 1, so the object is still tracked and has room to move in either
    // direction.
    StepUntil([&] { return glass->color.a > 0.75f; });
    ASSERT_TRUE(fading.IsTracked(pane));
    const float turned = glass->color.a;

    // The query is still off, so this is one lone report. It turns the fade around, and as no
    // other follows, the object comes back by itself in the last loop.
    fading.UpdateObject(pane);
    rig.world.Step(3);
    EXPECT_LT(glass->color.a, turned);
    // Had the report read the alpha again in mid-fade, about 0.75 would be remembered and the pane
    // would never return to 1.
    EXPECT_FLOAT_EQ(fading.Find(pane)->originalAlpha, 1.f);
    StepUntil([&] { return !fading.IsTracked(pane); });
    EXPECT_FLOAT_EQ(glass->color.a, 1.f);
}

TEST_F(Fading, AnObjectWithoutARendererIsTrackedAtAlphaOne) {
    GameObject& pane = Pane("Bare", 2.f, nullptr);
    fading.UpdateObject(pane);
    ASSERT_TRUE(fading.IsTracked(pane));
    EXPECT_FLOAT_EQ(fading.Find(pane)->originalAlpha, 1.f);
    EXPECT_FLOAT_EQ(TransparencyManager::GetAlpha(pane), 1.f);
    TransparencyManager::SetAlpha(pane, 0.3f);  // nothing to change
    EXPECT_FLOAT_EQ(TransparencyManager::GetAlpha(pane), 1.f);
    EXPECT_LT(StepUntil([&] { return !fading.IsTracked(pane); }), 500);
}

TEST_F(Fading, TwoObjectsOfOneMaterialRestoreTheAlphaTheyRemembered) {
    auto glass = Material::Create("Shared", {1.f, 1.f, 1.f, 0.8f});
    GameObject& first = Pane("First", 2.f, glass);
    GameObject& second = Pane("Second", 3.f, glass);
    QueryEveryStep& query = Query();
    rig.world.Step(30);
    EXPECT_NEAR(glass->color.a, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(fading.Find(first)->originalAlpha, 0.8f);
    // Both records hold 0.8 although the color is shared, so neither was taken after the other's
    // fade had begun; a late one would restore a half-faded value.
    EXPECT_FLOAT_EQ(fading.Find(second)->originalAlpha, 0.8f);

    query.on = false;
    StepUntil([&] { return !fading.IsTracked(first) && !fading.IsTracked(second); });
    EXPECT_FALSE(fading.IsTracked(first));
    EXPECT_FALSE(fading.IsTracked(second));
    EXPECT_FLOAT_EQ(glass->color.a, 0.8f);
}

TEST_F(Fading, OnlyOneObjectIsForgottenPerFrame) {
    // Without renderers both are back at their alpha in the first frame of the fade back.
    GameObject& first = Pane("First", 2.f, nullptr);
    GameObject& second = Pane("Second", 3.f, nullptr);
    fading.UpdateObject(first);
    fading.UpdateObject(second);
    // Stops in the frame in which the first object leaves, so the checks below see exactly that
    // frame and the one after it.
    StepUntil([&] { return !fading.IsTracked(first); });
    EXPECT_TRUE(fading.IsTracked(second));
    rig.world.Step();
    EXPECT_FALSE(fading.IsTracked(second));
}

TEST_F(Fading, QuittingGivesEveryTrackedObjectItsAlphaBack) {
    auto glass = Material::Create("Glass", {1.f, 1.f, 1.f, 0.95f});
    Pane("Pane", 2.f, glass);
    Query();
    rig.world.Step(20);
    // Makes sure the pane is well faded, or the alpha found after quitting would prove nothing.
    // The query is still on, so no fade back can have restored it.
    ASSERT_LT(glass->color.a, 0.6f);
    rig.world.ApplicationQuit();
    EXPECT_FLOAT_EQ(glass->color.a, 0.95f);
}

TEST_F(Fading, TheManagerLivesUnderTheCameraRootAndADestroyedObjectIsDropped) {
    EXPECT_EQ(fading.gameObject().name(), "TransparencyManager");
    EXPECT_EQ(fading.transform().parent(), &rig.root.transform());
    EXPECT_EQ(&TransparencyManager::Instance(), &fading);

    GameObject& pane = Pane("Pane", 2.f, Material::Create("Glass"));
    fading.UpdateObject(pane);
    ASSERT_EQ(fading.Count(), 1u);
    rig.world.Destroy(pane);
    rig.world.Step(2);
    EXPECT_EQ(fading.Count(), 0u);
}

}  // namespace
}  // namespace view_test
