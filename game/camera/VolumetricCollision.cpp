/*
 * Probes the space behind the aim point with a small bundle of rays, pools their hits and lets
 * FreeDistance reduce them to one distance. The buffers are members reused by each call, so the
 * results of one call last only until the next.
 */
#include "camera/VolumetricCollision.h"

#include "camera/config/Config.h"
#include "engine/physics/Physics.h"

namespace Game::Character {

const std::array<engine::Vector3, VolumetricCollision::maxRays> VolumetricCollision::skews = {
    engine::Vec3::Left, engine::Vec3::Forward, engine::Vec3::Right, engine::Vec3::Back};

VolumetricCollision::VolumetricCollision(engine::Ref<Config::Config> config) : ViewCollision(config) {
    hits.reserve(16);
    for (engine::Ray& r : rays) r = engine::Ray{engine::Vector3(0.f), engine::Vector3(0.f)};
}

float VolumetricCollision::Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir,
                                   float distance) {
    const Config::Config& table = Table();
    const float tolerance = table.GetFloat("RaycastTolerance");
    const float minDistance = table.GetFloat("MinDistance");

    hits.clear();
    // The skew has a fixed size, so the bundle widens as the camera comes closer: a sideways skew
    // tilts its ray by about 14 degrees at distance 4 and by 45 degrees at distance 1.
    for (int i = 0; i < maxRays; ++i) {
        engine::Ray& r = rays[std::size_t(i)];
        r.origin = cameraTarget;
        // A skew that cancels the view line leaves no direction: that ray hits nothing.
        const engine::Vector3 aim = -cameraDir * distance + skews[std::size_t(i)];
        const float length = glm::length(aim);
        r.direction = length > 0.f ? aim / length : engine::Vector3(0.f);
        int count =
            engine::Physics::RaycastNonAlloc(r.origin, r.direction, currentHits, tolerance + distance);
        // Appended before the next ray overwrites currentHits; only the first count entries belong
        // to this ray.
        hits.insert(hits.end(), currentHits.begin(), currentHits.begin() + count);
    }
    // offset is negative, so subtracting it enlarges the gap: with a tolerance of 0.5 the gap is
    // 1, and a hit at 4 leaves 3.
    return FreeDistance(hits, rayHitComparer, tolerance - offset, minDistance, distance);
}

}  // namespace Game::Character
