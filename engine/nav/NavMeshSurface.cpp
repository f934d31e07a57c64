/*
 * Starts a bake of the world's nav mesh with this component's settings.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/nav/NavMesh.h"

namespace engine {

void NavMeshSurface::OnStart() {
    NavMesh::Of(world()).Bake(settings);
}

}  // namespace engine
