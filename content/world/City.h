#pragma once
#include <cstdint>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

/// The tunables of the city's layout, declared once. Lengths in metres; the city is centred on
/// the world origin, x east, z north, the street level at y 0.
struct CityLayout {
    /// Seed of the building sizes and colours; fixed, so every run has the same city whatever
    /// --seed says.
    static constexpr std::uint64_t Seed = 0x5EEDC17Eull;
    /// Block cells per row and per column.
    static constexpr int BlocksPerSide = 8;
    /// Edge of one block's sidewalk pad.
    static constexpr float BlockSize = 40.f;
    /// Width of a street between two blocks.
    static constexpr float StreetWidth = 12.f;
    /// Height of a sidewalk pad or the park's lawn above the street.
    static constexpr float PadHeight = 0.2f;
    /// Open ground around the outermost streets.
    static constexpr float Margin = 22.f;
    /// Building lots per block along each side (so 4 buildings a block).
    static constexpr int LotsPerSide = 2;
    /// Gap kept between a building and the edge of its lot, at least.
    static constexpr float LotSetback = 2.f;
    /// Lowest and highest building.
    static constexpr float MinBuildingHeight = 8.f;
    static constexpr float MaxBuildingHeight = 60.f;
    /// Smallest building footprint edge (the largest fills the lot up to the setback).
    static constexpr float MinFootprint = 12.f;
    /// The lake fills the block cells [LakeCellX, +2) x [LakeCellZ, +2) with the street between.
    static constexpr int LakeCellX = 5;
    static constexpr int LakeCellZ = 1;
    /// The park (open lawn with trees and crates) fills [ParkCellX, +2) x [ParkCellZ, +2).
    static constexpr int ParkCellX = 1;
    static constexpr int ParkCellZ = 5;
    /// Height of the lake's water surface (the water volume's origin) and of its bed.
    static constexpr float WaterSurfaceHeight = -0.6f;
    static constexpr float LakeBedHeight = -4.f;
    /// Thickness of the ground under the streets (deeper than the lake, so the lake has walls).
    static constexpr float GroundThickness = 6.f;
    /// Trees of the park per row and per column; crates in the park.
    static constexpr int ParkTreesPerSide = 3;
    static constexpr int ParkCrates = 6;
    /// The sector grid over the city: SectorLineCount × SectorLineCount sectors of SectorSize.
    static constexpr float SectorSize = 100.f;
    static constexpr int SectorLineCount = 5;
    /// Linear fog of the city's look.
    static constexpr float FogStart = 120.f;
    static constexpr float FogEnd = 450.f;

    /// Distance from one block cell's edge to the next.
    static constexpr float CellPitch = BlockSize + StreetWidth;
    /// Half the width of the street grid (outer street centre lines).
    static constexpr float HalfExtent = CellPitch * BlocksPerSide / 2.f;
    /// Half the width of the ground.
    static constexpr float GroundHalfExtent = HalfExtent + Margin;
    /// The parapet along the ground's edge, which keeps walkers from stepping off the world:
    /// height above the ground and thickness, metres.
    static constexpr float EdgeWallHeight = 3.f;
    static constexpr float EdgeWallThickness = 1.f;
};

/// Builds the city of the "Game" scene under a root object "City": the ground (layer "Terrain")
/// with a lake (a trigger volume on the layer "Water" whose object sits at the water surface,
/// and a flat water mesh), the street grid of blocks whose buildings (layer
/// "ComplexStaticObject") have heights from the fixed seed, a park with trees (layer
/// "SimpleStaticObject") and crates (layer "SmallDynamic"); beside it a directional light, the
/// city's fog and sky, the object "SectorManager" with the sector grid over the city and the
/// stash that shows and hides the buildings and trees by sector, and, when no object is tagged
/// "Player" yet, the hero (BuildHero) at the spawn point in the city's centre.
/// Returns the root "City".
engine::GameObject& BuildCity(engine::World& world);

}  // namespace content
