/*
 * Draws the current or the next zone as a closed ring of line points in world space, rebuilt every
 * frame while the zone is active and hidden otherwise.
 */
#include "match/CircleOfZone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/LineRenderer.h"
#include "match/Zone.h"

namespace Game::GlobalComponent {

namespace {
constexpr int kFewestPoints = 3;
}

void CircleOfZone::OnStart() {
    line = GetComponent<engine::LineRenderer>();
    if (!line) return;
    line->useWorldSpace = true;
    line->positions.assign(std::size_t(std::max(PointsCount, kFewestPoints)) + 1, engine::Vector3(0.f));
}

void CircleOfZone::OnFrame() {
    engine::LineRenderer* ring = line.Get();
    if (!ring) return;
    const Zone* zone = Zone::Instance();
    // A missing zone switches the ring off, which also keeps the next line from dereferencing
    // null.
    ring->SetEnabled(zone && zone->IsActive);
    if (ring->enabled()) DrawRing(*zone);
}

void CircleOfZone::DrawRing(const Zone& zone) {
    const engine::Vector3 centre = ShowNextZone ? zone.NextZoneCenter() : zone.CurrentZoneCenter;
    const float radius = ShowNextZone ? zone.NextZoneRadius : zone.CurrentZoneRadius;
    const int count = std::max(PointsCount, kFewestPoints);
    std::vector<engine::Vector3>& points = line->positions;
    // Sized again on each draw so that a changed PointsCount takes effect; fewer than 3 counts as
    // 3, a triangle.
    points.resize(std::size_t(count) + 1);
    for (int k = 0; k < count; ++k) {
        const float angle = float(k) * 2.f * std::numbers::pi_v<float> / float(count);
        points[std::size_t(k)] =
            centre + engine::Vector3(radius * std::cos(angle), 0.f, radius * std::sin(angle));
    }
    // The extra point repeats the first to close the ring: 4 points stand at 0, 90, 180 and 270
    // degrees, and a fifth returns to 0.
    points[std::size_t(count)] = points[0];
}

}  // namespace Game::GlobalComponent
