#include "engine/render/GeometryUtility.h"

#include "engine/render/Camera.h"

namespace engine {

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const glm::mat4& m) {
    // A point is inside when -w <= x, y, z <= w in clip space; each inequality is a plane made
    // of the matrix's last row plus or minus another row.
    glm::mat4 t = glm::transpose(m);
    const Vector4 rows[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    FrustumPlanes planes;
    for (int i = 0; i < 6; ++i) {
        Vector3 n(rows[i]);
        float len = glm::length(n);
        planes[std::size_t(i)] = {n / len, rows[i].w / len};
    }
    return planes;
}

bool GeometryUtility::TestPlanesAABB(const FrustumPlanes& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // The distance of the box's corner farthest along the normal.
        float reach = glm::dot(glm::abs(p.normal), b.extents);
        if (p.GetDistanceToPoint(b.center) + reach < 0.f) return false;
    }
    return true;
}

}  // namespace engine
