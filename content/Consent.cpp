#include "content/Consent.h"

#include "engine/scene/World.h"

namespace content {
namespace {

/// Stands in for the consent gate until the consent screens exist: goes straight on to the menu.
class ConsentGatePass : public engine::Component {
  public:
    void OnStart() override { world().LoadScene("Menu"); }
};

}  // namespace

void BuildConsentGate(engine::World& world) {
    world.CreateObject("PrivacyPolicyManager").AddComponent<ConsentGatePass>();
}

}  // namespace content
