#pragma once
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/scene/Component.h"

namespace engine {

/// Bakes the world's nav mesh from the static colliders of the loaded scene before the first
/// frame's steps, when every object of the scene has been built and enabled.
class NavMeshSurface : public Component {
  public:
    /// What the bake uses.
    NavMeshBuildSettings settings;

    void OnStart() override;
};

}  // namespace engine
