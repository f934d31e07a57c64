#include "content/Scenes.h"

#include "engine/scene/World.h"

namespace content {
namespace {

/// Stands in for the consent gate until the consent screens exist: goes straight on to the menu.
class ConsentGatePass : public engine::Component {
public:
    void OnStart() override { world().LoadScene("Menu"); }
};

void PrivacyPolicy(engine::World& world, engine::Scene&) {
    world.CreateObject("PrivacyPolicyManager").AddComponent<ConsentGatePass>();
}

void Empty(engine::World&, engine::Scene&) {}

}  // namespace

void RegisterScenes(engine::SceneRegistry& registry) {
    registry.Add(kPrivacyPolicyScene, PrivacyPolicy);
    for (const char* name : {"Menu", "Game", "PerformanceDetecting", "ShopRoom"}) registry.Add(name, Empty);
}

}  // namespace content
