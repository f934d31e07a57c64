#pragma once

namespace engine {
class World;
}

namespace content {

/// The consent gate's screen: the policy text with its three buttons (read the policy, accept and
/// go on to the menu, close the application), passed at once once accepted.
void BuildConsentGate(engine::World& world);

}  // namespace content
