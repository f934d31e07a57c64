#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/SceneSingleton.h"
#include "core/SlowUpdateProc.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace Game::GlobalComponent {

/// The square grid of sectors centred on this object (x and z; height is ignored) that follows
/// the viewer: the 3 × 3 block around the viewer's sector is active, and while the viewer moves
/// faster than 15 units/s also the block one sector ahead. A sector's index is x + z × the line
/// count; -1 stands for no sector. Activation callbacks hear the sectors that became active
/// and inactive; the update period shortens with speed. One per scene.
class SectorManager
    : public engine::Component,
      public Game::Core::SceneSingleton<SectorManager, Game::Core::SingletonPolicy::FirstWins> {
  public:
    /// Callback given an array of sector indices.
    using SectorStatusChange = void(const std::vector<int>& sectors);

    /// Speeds below this (units/s) count as standing still.
    static constexpr float VelocityEpsilon = 0.1f;
    /// Above this speed (units/s) the block ahead is added.
    static constexpr float ExtraSectorsAtVelocity = 15.f;

    static constexpr const char* ClassName = "SectorManager";

    /// Update period at rest, seconds; default 2.
    float SectorUpdateTime = 2.f;
    /// How much speed shortens the period; default 0.2.
    float SectorUpdateTimeSpeedFactor = 0.2f;
    /// Edge length of one sector, world units; default 100.
    float SectorSize = 100.f;
    /// Sectors per row and per column; default 10.
    std::int32_t SectorLineCount = 10;
    /// Keeps the last arrays sent to the callbacks.
    bool IsDebug = false;
    /// The viewer; when none is set at creation, the object tagged "MainCamera" is taken.
    engine::Ref<engine::Transform> dynamicWorldCenter;
    /// The last arrays sent to the callbacks (with IsDebug only).
    std::vector<int> debugActiveSectors, debugDeactiveSectors;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    /// The sector holding the position; -1 outside the grid (with the error "Out of sector net"
    /// unless the position lies exactly on a far edge).
    int GetSector(const engine::Vector3& position) const;
    /// True when the position's sector is the viewer's or an active one.
    bool IsInActiveSector(const engine::Vector3& position) const;
    /// The active sectors, then the viewer's sector (which is thus listed twice).
    std::vector<int> GetAllActiveSectors() const;
    /// Appends what GetAllActiveSectors gives to the list, without clearing it.
    void GetAllActiveSectorsNonAlloc(std::vector<int>& list) const;
    /// The sector's neighbours (dx outer, dz inner, each -1..1) that lie on the grid, then the
    /// sector itself; empty for an index off the grid.
    std::vector<int> GetAroundSectors(int centerSector) const;
    /// x + z × n, or -1 when x or z lies outside 0..n − 1.
    int SectorByCoords(int x, int z) const;
    void GetSectorCoords(int sector, int& x, int& z) const;
    /// The centre of the sector at the grid's height.
    engine::Vector3 GetSectorCenter(int sector) const;
    /// Straight-line distance between the two sectors' coordinates, in sectors.
    float DistanceInSectors(int sector1, int sector2) const;
    /// The viewer's position (the grid's own when there is no viewer).
    engine::Vector3 DynamicWorldCenter() const;
    /// SectorSize, doubled while the viewer moves fast.
    float DynamicSectorSize() const { return IsExtraSectors() ? 2.f * SectorSize : SectorSize; }
    /// Whether the viewer's speed estimate exceeds 15 units/s.
    bool IsExtraSectors() const;
    /// n × n.
    float SectorCount() const { return float(SectorLineCount) * float(SectorLineCount); }
    /// The grid's corner of lowest x and z.
    engine::Vector3 StartPoint() const;
    /// The grid's corner of highest x and z.
    engine::Vector3 EndPoint() const;
    /// The sector that held the viewer at the last update.
    int ViewerSector() const { return viewerSector; }
    /// The current update period, seconds.
    float UpdatePeriod() const { return sectorUpdateProc.UpdateTime(); }

    /// Appends a callback given the sectors that became active.
    void AddOnActivateListener(std::function<SectorStatusChange> callback);
    /// Appends a callback given the sectors that became inactive.
    void AddOnDeactivateListener(std::function<SectorStatusChange> callback);

  private:
    void SectorStatusUpdate();
    float EstimateSpeed();
    std::vector<int> NewActiveSet(int sector, float speed) const;
    void ChangeActiveSectors(std::vector<int> newSet);
    /// Takes the object tagged "MainCamera" as the viewer when none is set; only at creation, so
    /// the periodic update never searches the scene.
    engine::Transform* Viewer();

    engine::Event<SectorStatusChange> activateSectors;
    engine::Event<SectorStatusChange> deactivateSectors;
    SlowUpdateProc sectorUpdateProc{[this] { SectorStatusUpdate(); }, 1.f};
    int viewerSector = -1;
    std::vector<int> activeSectors;
    engine::Vector3 dynamicCenterVelocity{0.f};
    engine::Vector3 dynamicWorldCenterOld{0.f};
    bool registered = false;
};

}  // namespace Game::GlobalComponent
