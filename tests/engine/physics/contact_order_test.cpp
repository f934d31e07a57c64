// Contacts of one step reach their colliders in an order that depends only on the world: a game
// plays the same after whatever was made and deleted earlier in the process.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "support/TestWorld.h"

namespace physics_test {
namespace {

using namespace engine;

/// Writes "self<-other" for every trigger enter into a log shared by the scene.
class EnterLog : public Component {
  public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name() + "<-" + other.gameObject().name());
    }
};

/// Objects made and deleted before the world, leaving the handle table's free slots so that the
/// next objects take them either oldest first or newest first.
void LeaveFreeSlots(bool newestFirst) {
    std::vector<std::unique_ptr<Object>> made;
    for (int i = 0; i < 4000; ++i) made.push_back(std::make_unique<Object>());
    if (newestFirst) {
        for (auto& object : made) object.reset();
    } else {
        for (auto it = made.rbegin(); it != made.rend(); ++it) it->reset();
    }
}

/// Three balls resting in a trigger box: the enters of the first step, in delivery order.
std::vector<std::string> EntersOfTheFirstStep() {
    std::vector<std::string> log;
    testing_support::TestWorld world;
    auto place = [&](const std::string& name, const Vector3& at) -> GameObject& {
        GameObject& object = world.CreateObject(name);
        object.transform().SetPosition(at);
        object.AddComponent<EnterLog>().log = &log;
        return object;
    };
    BoxCollider& zone = place("Zone", Vector3(0.f)).AddComponent<BoxCollider>();
    zone.SetTrigger(true);
    zone.SetSize(Vector3(10.f));
    float x = -3.f;
    for (const char* name : {"A", "B", "C"}) {
        GameObject& ball = place(name, Vector3(x += 2.f, 0.f, 0.f));
        ball.AddComponent<SphereCollider>().SetRadius(0.5f);
        ball.AddComponent<Rigidbody>().SetKinematic(true);
    }
    world.Step();
    return log;
}

TEST(ContactOrder, TheSameSceneHearsItsContactsInTheSameOrderWhateverWasDeletedBefore) {
    Layers::ResetCollisionMatrix();
    LeaveFreeSlots(false);
    const std::vector<std::string> oldestFirst = EntersOfTheFirstStep();
    LeaveFreeSlots(true);
    const std::vector<std::string> newestFirst = EntersOfTheFirstStep();
    ASSERT_EQ(oldestFirst.size(), 6u) << "each ball and the zone hear of each other";
    EXPECT_EQ(oldestFirst, newestFirst);
}

}  // namespace
}  // namespace physics_test
