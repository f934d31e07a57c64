#pragma once
// A building wall of the "Game" scene's city for the hero to climb or fly along: the nearest
// shown building to the spawn point and the face of it that looks toward the spawn.
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace content_test {

struct BuildingWall {
    const engine::GameObject* building = nullptr;
    /// Out of the face, horizontal.
    engine::Vector3 normal{0.f};
    /// The middle of the face at street level.
    engine::Vector3 foot{0.f};
    /// Height of the roof.
    float top = 0.f;
    /// Half the face's width along the street.
    float halfWidth = 0.f;

    /// A point `out` metres in front of the face at `height`, `along` metres along it.
    engine::Vector3 At(float out, float height, float along = 0.f) const {
        const engine::Vector3 side{-normal.z, 0.f, normal.x};
        return foot + normal * out + side * along + engine::Vector3(0.f, height, 0.f);
    }
    /// Along the face, horizontal.
    engine::Vector3 Side() const { return {-normal.z, 0.f, normal.x}; }
};

/// The shown building nearest to the spawn point (the origin) with a face toward -z, so that
/// the hero faces it along +z, the way the game camera looks at the start.
inline BuildingWall NearestBuildingWall(const engine::World& world) {
    BuildingWall best;
    float nearest = std::numeric_limits<float>::max();
    const engine::GameObject* city = world.Find("City");
    if (!city) return best;
    city->VisitSubtree(false, [&](const engine::GameObject& go) {
        if (go.name().rfind("Building_", 0) != 0) return true;
        const engine::Vector3 c = go.transform().position();
        const engine::Vector3 half = go.transform().localScale() / 2.f;
        const float face = c.z - half.z;
        if (face <= 0.f) return true;
        const float distance = std::hypot(c.x, face);
        if (distance >= nearest) return true;
        nearest = distance;
        best.building = &go;
        best.normal = {0.f, 0.f, -1.f};
        best.foot = {c.x, c.y - half.y, face};
        best.top = c.y + half.y;
        best.halfWidth = half.x;
        return true;
    });
    return best;
}

}  // namespace content_test
