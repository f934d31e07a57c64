#pragma once

namespace engine {
class SceneRegistry;
}

namespace content {

/// The consent gate's scene, the first the application opens.
inline constexpr const char* kPrivacyPolicyScene = "PrivacyPolicy";

/// Adds every scene recipe of the game to the registry.
void RegisterScenes(engine::SceneRegistry& registry);

}  // namespace content
