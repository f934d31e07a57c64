/*
 * Tracks which cells of a square grid are active around a moving viewer and tells listeners which
 * ones joined or left. Creation picks the viewer and computes the first set without notifying
 * anyone, so other objects must read that set from the manager. After that the physics step drives
 * a timer whose callback estimates speed, adjusts the timer's period and compares the viewer's
 * cell with the stored one. Only a change of cell rebuilds the set; a change of speed alone does
 * not.
 */
#include "core/SectorManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Game::GlobalComponent {

namespace {

bool Contains(const std::vector<int>& sectors, int sector) {
    return std::find(sectors.begin(), sectors.end(), sector) != sectors.end();
}

/// The sectors of `from` that `other` lacks.
std::vector<int> Difference(const std::vector<int>& from, const std::vector<int>& other) {
    std::vector<int> out;
    // Keeps the order of `from` and drops repeats: {1, 1, 2, 3} against {2, 4} gives {1, 3}.
    for (int sector : from)
        if (!Contains(other, sector) && !Contains(out, sector)) out.push_back(sector);
    return out;
}

}  // namespace

void SectorManager::OnCreate() {
    // A manager that loses to a live first one stays inert: its sector remains -1, its set empty,
    // and its physics step does nothing.
    if (!RegisterInstance(*this)) return;
    registered = true;
    // Must come before the position is read, because DynamicWorldCenter only looks at the stored
    // handle.
    Viewer();
    dynamicWorldCenterOld = DynamicWorldCenter();
    viewerSector = GetSector(dynamicWorldCenterOld);
    activeSectors = GetAroundSectors(viewerSector);
}

void SectorManager::OnDestroy() {
    UnregisterInstance(*this);
}

void SectorManager::OnPhysicsStep() {
    if (registered) sectorUpdateProc.ProceedOnFixedUpdate();
}

engine::Transform* SectorManager::Viewer() {
    if (!dynamicWorldCenter) {
        if (engine::GameObject* camera = world().FindWithTag("MainCamera"))
            dynamicWorldCenter = &camera->transform();
    }
    return dynamicWorldCenter.Get();
}

engine::Vector3 SectorManager::DynamicWorldCenter() const {
    const engine::Transform* viewer = dynamicWorldCenter.Get();
    return viewer ? viewer->position() : transform().position();
}

engine::Vector3 SectorManager::StartPoint() const {
    float half = float(SectorLineCount) * SectorSize / 2.f;
    engine::Vector3 p = transform().position();
    return {p.x - half, p.y, p.z - half};
}

engine::Vector3 SectorManager::EndPoint() const {
    float half = float(SectorLineCount) * SectorSize / 2.f;
    engine::Vector3 p = transform().position();
    return {p.x + half, p.y, p.z + half};
}

int SectorManager::GetSector(const engine::Vector3& position) const {
    engine::Vector3 start = StartPoint();
    engine::Vector3 end = EndPoint();
    if (position.z > end.z || position.x < start.x || position.z < start.z || position.x > end.x) {
        engine::Log::Error("Out of sector net");
        return -1;
    }
    // Truncation puts a position exactly on a far edge at index n, which is off the grid.
    int x = int((position.x - start.x) / SectorSize);
    int z = int((position.z - start.z) / SectorSize);
    // With the defaults and the grid at the origin, position (0, 0, 0) lies 500 units from the
    // start on both axes, so x = z = 5 and the index is 55.
    return SectorByCoords(x, z);
}

bool SectorManager::IsInActiveSector(const engine::Vector3& position) const {
    int sector = GetSector(position);
    // The first test matters off the grid, where both sides can be -1 although the active set
    // never holds -1.
    return sector == viewerSector || Contains(activeSectors, sector);
}

std::vector<int> SectorManager::GetAllActiveSectors() const {
    std::vector<int> sectors;
    GetAllActiveSectorsNonAlloc(sectors);
    return sectors;
}

void SectorManager::GetAllActiveSectorsNonAlloc(std::vector<int>& list) const {
    list.insert(list.end(), activeSectors.begin(), activeSectors.end());
    list.push_back(viewerSector);
}

std::vector<int> SectorManager::GetAroundSectors(int centerSector) const {
    int n = SectorLineCount;
    if (centerSector < 0 || centerSector > n * n - 1) return {};
    int x = 0, z = 0;
    GetSectorCoords(centerSector, x, z);
    std::vector<int> sectors;
    sectors.reserve(9);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            if (dx == 0 && dz == 0) continue;
            // Neighbours are checked by coordinates, not by index: x = 10, z = 0 would otherwise
            // become index 10, which is the cell (0, 1).
            int neighbour = SectorByCoords(x + dx, z + dz);
            if (neighbour >= 0) sectors.push_back(neighbour);
        }
    sectors.push_back(centerSector);
    return sectors;
}

int SectorManager::SectorByCoords(int x, int z) const {
    int n = SectorLineCount;
    if (x < 0 || x > n - 1 || z < 0 || z > n - 1) return -1;
    return x + z * n;
}

void SectorManager::GetSectorCoords(int sector, int& x, int& z) const {
    // Inverse of SectorByCoords without a range check: 37 gives (7, 3) on a 10-wide grid, but -1
    // gives (-1, 0), so callers must rule out negative indices first.
    x = sector % SectorLineCount;
    z = sector / SectorLineCount;
}

engine::Vector3 SectorManager::GetSectorCenter(int sector) const {
    int x = 0, z = 0;
    GetSectorCoords(sector, x, z);
    return StartPoint() +
           engine::Vector3((float(x) + 0.5f) * SectorSize, 0.f, (float(z) + 0.5f) * SectorSize);
}

float SectorManager::DistanceInSectors(int sector1, int sector2) const {
    int x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    GetSectorCoords(sector1, x1, z1);
    GetSectorCoords(sector2, x2, z2);
    return std::hypot(float(x1 - x2), float(z1 - z2));
}

bool SectorManager::IsExtraSectors() const {
    return glm::length(dynamicCenterVelocity) > ExtraSectorsAtVelocity;
}

void SectorManager::AddOnActivateListener(std::function<SectorStatusChange> callback) {
    activateSectors.Add(std::move(callback));
}

void SectorManager::AddOnDeactivateListener(std::function<SectorStatusChange> callback) {
    deactivateSectors.Add(std::move(callback));
}

float SectorManager::EstimateSpeed() {
    engine::Vector3 current = DynamicWorldCenter();
    engine::Vector3 displacement = dynamicWorldCenterOld - current;
    displacement.y = 0.f;
    // Read before SectorStatusUpdate sets a new period, since DeltaTime is derived from the period
    // that has just run.
    float dt = sectorUpdateProc.DeltaTime();
    float speed = dt > 0.f ? glm::length(displacement) / dt : 0.f;
    if (speed < VelocityEpsilon) {
        dynamicCenterVelocity = engine::Vector3(0.f);
        return 0.f;
    }
    dynamicCenterVelocity = displacement / dt;
    return speed;
}

void SectorManager::SectorStatusUpdate() {
    float speed = EstimateSpeed();
    // With the defaults this gives 2 s at rest and 2 / (20 * 0.2 + 1) = 0.4 s at 20 units/s.
    sectorUpdateProc.SetUpdateTime(SectorUpdateTime / (speed * SectorUpdateTimeSpeedFactor + 1.f));
    engine::Vector3 current = DynamicWorldCenter();
    int sector = GetSector(current);
    if (sector != viewerSector) {
        ChangeActiveSectors(NewActiveSet(sector, speed));
        viewerSector = sector;
    }
    dynamicWorldCenterOld = current;
}

std::vector<int> SectorManager::NewActiveSet(int sector, float speed) const {
    std::vector<int> sectors = GetAroundSectors(sector);
    if (sector < 0 || speed <= ExtraSectorsAtVelocity) return sectors;
    int x = 0, z = 0;
    GetSectorCoords(sector, x, z);
    // The velocity is kept as previous minus current position; motion runs the other way.
    engine::Vector3 direction = -glm::normalize(dynamicCenterVelocity);
    // The direction is a unit vector in the ground plane, so at least one axis passes 0.3, and a
    // diagonal shifts both. From sector 55 heading along +x, the block around 56 adds 47, 57 and
    // 67.
    if (std::fabs(direction.x) > 0.3f) x += direction.x > 0.f ? 1 : -1;
    if (std::fabs(direction.z) > 0.3f) z += direction.z > 0.f ? 1 : -1;
    // Beyond the grid's edge the index is -1 and the list is empty, so nothing is added.
    for (int ahead : GetAroundSectors(SectorByCoords(x, z)))
        if (!Contains(sectors, ahead)) sectors.push_back(ahead);
    return sectors;
}

void SectorManager::ChangeActiveSectors(std::vector<int> newSet) {
    std::vector<int> toActivate = Difference(newSet, activeSectors);
    std::vector<int> toDeactivate = Difference(activeSectors, newSet);
    if (IsDebug) {
        debugActiveSectors = toActivate;
        debugDeactiveSectors = toDeactivate;
    }
    // The stored set changes only after both calls, so a listener that queries the manager still
    // gets the previous one. Either list may be empty.
    activateSectors.Invoke(toActivate);
    deactivateSectors.Invoke(toDeactivate);
    activeSectors = std::move(newSet);
}

}  // namespace Game::GlobalComponent
