#pragma once
// The hero in the "Game" city with his rope: the on-screen "ShootRope" button, the rope
// crosshair put on a point of the world, and the places the tests shoot at (a building's wall
// across the street, the park's crates).
#include <string>

#include "HeroInCity.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "player/Rope.h"
#include "player/TargetManager.h"

namespace content_test {

class HeroRope : public HeroInCity {
  protected:
    using RopeState = Driver::RopeShootState;
    using AnimState = Game::Character::CharacterController::AnimState;
    static constexpr Button kShootRope{6, {920.f, 400.f}};

    /// Puts the rope crosshair on a world point, as seen by the game camera now.
    /// The crosshair's rest point moves there too, so the crosshair's glide keeps the rope on it.
    void AimAt(engine::Vector3 point) {
        engine::Vector3 screen = camera->ViewCamera->WorldToScreenPoint(point);
        auto& aiming = Game::GlobalComponent::TargetManager::Instance();
        const engine::Vector3 at{screen.x, screen.y, 0.f};
        if (engine::Transform* rest = aiming.CrosshairStart.Get()) rest->SetPosition(at);
        aiming.crosshairImagePosition = at;
        aiming.RopeAimPosition = at;
    }
    /// One tap of the rope button.
    void TapRope() {
        Press(kShootRope);
        Release(kShootRope);
    }
    /// Runs single frames until `done` or `seconds` have passed; true when it came.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (float t = 0.f; t < seconds; t += kStep) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    /// A building's south wall: the hero stands in the street 12 m from it, facing it.
    struct Wall {
        engine::GameObject* building = nullptr;
        /// The wall's plane is z = face; its normal points south (-z).
        float face = 0.f;
        float x = 0.f;
        float height = 0.f;
    };
    Wall WallAcrossTheStreet() {
        Wall wall;
        wall.building = rig.world.Find("City/Blocks/Block_3_3/Building_0");
        if (!wall.building) return wall;
        const engine::Transform& t = wall.building->transform();
        wall.face = t.position().z - t.localScale().z / 2.f;
        wall.x = t.position().x;
        wall.height = t.position().y + t.localScale().y / 2.f;
        return wall;
    }
    void StandBefore(const Wall& wall, float distance = 12.f) {
        Place({wall.x, 0.05f, wall.face - distance}, {0.f, 0.f, 1.f});
        Run(1.f);
    }

    /// In the street 8 m south of the wall and 25 m west along it, facing north: a long flight
    /// slantwise to the wall.
    void StandDownTheStreetFrom(const Wall& wall) {
        Place({wall.x - 25.f, 0.05f, wall.face - 8.f});
        Run(1.f);
    }

    engine::GameObject* Crate(int index) {
        return rig.world.Find("City/ParkProps/Crate_" + std::to_string(index));
    }

    Game::Character::Rope& RopeLine() { return *driver->rope.Get(); }
    engine::GameObject& OnFootRopeButton() {
        return rig.world.Find("UI/Canvas/Game/Controls/Character")
            ->transform()
            .Find("OnFoot/ShootRopeButton")
            ->gameObject();
    }
};

}  // namespace content_test
