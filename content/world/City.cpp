#include "content/world/City.h"

#include <array>
#include <memory>
#include <string>
#include <vector>
#include "content/player/Hero.h"

#include "content/player/Hero.h"
#include "core/SectorManager.h"
#include "core/StashManager.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Vector3;
using Game::GlobalComponent::SectorManager;
using Game::GlobalComponent::StashManager;
using MaterialRef = std::shared_ptr<Material>;
using L = CityLayout;

/// Numbers in [0, 1) from the city's own seed (splitmix64), the same on every platform and
/// standard library, and untouched by the run's random generator.
class CityRandom {
  public:
    explicit CityRandom(std::uint64_t seed) : state_(seed) {}
    float Next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return float(z >> 40) / float(1ull << 24);
    }
    float Range(float min, float max) { return min + (max - min) * Next(); }

  private:
    std::uint64_t state_;
};

/// The city's shared materials, so a screenshot tells streets, blocks, water and buildings apart.
struct Palette {
    MaterialRef asphalt = Material::Create("Asphalt", {0.24f, 0.25f, 0.27f, 1.f});
    MaterialRef sidewalk = Material::Create("Sidewalk", {0.62f, 0.6f, 0.56f, 1.f});
    MaterialRef lawn = Material::Create("Lawn", {0.3f, 0.55f, 0.25f, 1.f});
    MaterialRef lakeBed = Material::Create("LakeBed", {0.55f, 0.5f, 0.36f, 1.f});
    MaterialRef water = Material::Create("Water", {0.15f, 0.38f, 0.62f, 0.85f});
    MaterialRef trunk = Material::Create("Trunk", {0.4f, 0.27f, 0.15f, 1.f});
    MaterialRef crown = Material::Create("Crown", {0.18f, 0.42f, 0.16f, 1.f});
    MaterialRef crate = Material::Create("Crate", {0.72f, 0.52f, 0.26f, 1.f});
    std::array<MaterialRef, 6> facades{
        Material::Create("FacadeSand", {0.82f, 0.74f, 0.6f, 1.f}),
        Material::Create("FacadeBrick", {0.62f, 0.3f, 0.24f, 1.f}),
        Material::Create("FacadeConcrete", {0.7f, 0.7f, 0.72f, 1.f}),
        Material::Create("FacadeGlass", {0.35f, 0.5f, 0.62f, 1.f}),
        Material::Create("FacadeCream", {0.9f, 0.86f, 0.74f, 1.f}),
        Material::Create("FacadeSlate", {0.38f, 0.4f, 0.46f, 1.f}),
    };
};

int Layer(const char* name) {
    return engine::LayerMask::NameToLayer(name);
}

/// World x or z of the low edge, and of the centre, of block cell `cell`.
float CellEdge(int cell) {
    return -L::HalfExtent + float(cell) * L::CellPitch;
}
float CellCenter(int cell) {
    return CellEdge(cell) + L::CellPitch / 2.f;
}

/// A rectangle on the ground plane, world x and z.
struct Area {
    float minX, maxX, minZ, maxZ;
    Vector3 Center(float y) const { return {(minX + maxX) / 2.f, y, (minZ + maxZ) / 2.f}; }
    Vector3 Size(float height) const { return {maxX - minX, height, maxZ - minZ}; }
};

/// The two-by-two cells from (x, z) without their outer streets.
Area TwoByTwoCells(int x, int z) {
    float half = L::StreetWidth / 2.f;
    return {CellEdge(x) + half, CellEdge(x + 2) - half, CellEdge(z) + half, CellEdge(z + 2) - half};
}

bool InTwoByTwo(int x, int z, int fromX, int fromZ) {
    return x >= fromX && x < fromX + 2 && z >= fromZ && z < fromZ + 2;
}

GameObject& AddChild(GameObject& parent, const std::string& name, const Vector3& position, int layer) {
    GameObject& go = parent.CreateChild(name);
    go.SetLayer(layer);
    go.transform().SetPosition(position);
    return go;
}

/// The unit cube stretched to `size`, centred on `center`, drawn and solid.
GameObject& AddBox(GameObject& parent, const std::string& name, const Vector3& center, const Vector3& size,
                   const MaterialRef& material, int layer) {
    GameObject& go = AddChild(parent, name, center, layer);
    go.transform().SetLocalScale(size);
    go.AddComponent<engine::MeshRenderer>(PrimitiveType::Cube).SetSharedMaterial(material);
    go.AddComponent<engine::BoxCollider>();
    return go;
}

/// The streets' ground as four boxes around the lake's hole, and the lake's bed.
void BuildGround(GameObject& city, const Palette& palette) {
    GameObject& ground = AddChild(city, "Ground", Vector3(0.f), Layer("Terrain"));
    const Area lake = TwoByTwoCells(L::LakeCellX, L::LakeCellZ);
    const float g = L::GroundHalfExtent;
    const std::array<Area, 4> around{
        Area{-g, lake.minX, -g, g},
        Area{lake.maxX, g, -g, g},
        Area{lake.minX, lake.maxX, -g, lake.minZ},
        Area{lake.minX, lake.maxX, lake.maxZ, g},
    };
    const float thickness = L::GroundThickness;
    for (std::size_t i = 0; i < around.size(); ++i)
        AddBox(ground, "Street_" + std::to_string(i), around[i].Center(-thickness / 2.f),
               around[i].Size(thickness), palette.asphalt, Layer("Terrain"));
    const float bed = L::LakeBedHeight + thickness;  // from the ground's bottom up to the bed
    AddBox(ground, "LakeBed", lake.Center(-thickness + bed / 2.f), lake.Size(bed), palette.lakeBed,
           Layer("Terrain"));
}

/// A parapet on the ground's rim: beyond it the ground ends over nothing, and a bot fleeing that
/// way would fall without end and out of the sector grid.
void BuildEdgeWalls(GameObject& city, const Palette& palette) {
    GameObject& edge = AddChild(city, "Edge", Vector3(0.f), Layer("ComplexStaticObject"));
    const float g = L::GroundHalfExtent, t = L::EdgeWallThickness, h = L::EdgeWallHeight;
    const float rim = g - t / 2.f;
    const Vector3 alongX{2.f * g, h, t}, alongZ{t, h, 2.f * g};
    AddBox(edge, "EdgeWall_0", {0.f, h / 2.f, -rim}, alongX, palette.sidewalk, Layer("ComplexStaticObject"));
    AddBox(edge, "EdgeWall_1", {0.f, h / 2.f, rim}, alongX, palette.sidewalk, Layer("ComplexStaticObject"));
    AddBox(edge, "EdgeWall_2", {-rim, h / 2.f, 0.f}, alongZ, palette.sidewalk, Layer("ComplexStaticObject"));
    AddBox(edge, "EdgeWall_3", {rim, h / 2.f, 0.f}, alongZ, palette.sidewalk, Layer("ComplexStaticObject"));
}

/// The water volume: a trigger on the layer "Water" whose object sits at the surface, reaching
/// down to the bed, with the flat visible surface as a child.
void BuildLake(GameObject& city, const Palette& palette) {
    const Area lake = TwoByTwoCells(L::LakeCellX, L::LakeCellZ);
    const float depth = L::WaterSurfaceHeight - L::LakeBedHeight;
    GameObject& water = AddChild(city, "Lake", lake.Center(L::WaterSurfaceHeight), Layer("Water"));
    auto& volume = water.AddComponent<engine::BoxCollider>();
    volume.SetTrigger(true);
    volume.SetSize(lake.Size(depth));
    volume.SetCenter({0.f, -depth / 2.f, 0.f});
    // The plane primitive is 10 x 10.
    GameObject& surface = AddChild(water, "WaterSurface", lake.Center(L::WaterSurfaceHeight), Layer("Water"));
    surface.transform().SetLocalScale({(lake.maxX - lake.minX) / 10.f, 1.f, (lake.maxZ - lake.minZ) / 10.f});
    surface.AddComponent<engine::MeshRenderer>(PrimitiveType::Plane).SetSharedMaterial(palette.water);
}

/// One block: its sidewalk pad and a building on each lot, with size, height and colour drawn
/// from `random`. The buildings are added to `managed`.
void BuildBlock(GameObject& blocks, int x, int z, const Palette& palette, CityRandom& random,
                std::vector<engine::Ref<GameObject>>& managed) {
    const std::string id = std::to_string(x) + "_" + std::to_string(z);
    GameObject& block =
        AddChild(blocks, "Block_" + id, {CellCenter(x), 0.f, CellCenter(z)}, Layer("Terrain"));
    AddBox(block, "Sidewalk", {CellCenter(x), L::PadHeight / 2.f, CellCenter(z)},
           {L::BlockSize, L::PadHeight, L::BlockSize}, palette.sidewalk, Layer("Terrain"));
    const float lot = L::BlockSize / float(L::LotsPerSide);
    const float maxFootprint = lot - 2.f * L::LotSetback;
    for (int lx = 0; lx < L::LotsPerSide; ++lx)
        for (int lz = 0; lz < L::LotsPerSide; ++lz) {
            float width = random.Range(L::MinFootprint, maxFootprint);
            float deep = random.Range(L::MinFootprint, maxFootprint);
            float tall = random.Next();
            float height = L::MinBuildingHeight + (L::MaxBuildingHeight - L::MinBuildingHeight) * tall * tall;
            const MaterialRef& facade =
                palette.facades[std::size_t(random.Next() * float(palette.facades.size()))];
            Vector3 center{CellCenter(x) - L::BlockSize / 2.f + (float(lx) + 0.5f) * lot,
                           L::PadHeight + height / 2.f,
                           CellCenter(z) - L::BlockSize / 2.f + (float(lz) + 0.5f) * lot};
            GameObject& building =
                AddBox(block, "Building_" + std::to_string(lx * L::LotsPerSide + lz), center,
                       {width, height, deep}, facade, Layer("ComplexStaticObject"));
            managed.emplace_back(&building);
        }
}

void BuildBlocks(GameObject& city, const Palette& palette, std::vector<engine::Ref<GameObject>>& managed) {
    GameObject& blocks = AddChild(city, "Blocks", Vector3(0.f), Layer("Terrain"));
    CityRandom random(L::Seed);
    for (int x = 0; x < L::BlocksPerSide; ++x)
        for (int z = 0; z < L::BlocksPerSide; ++z) {
            if (InTwoByTwo(x, z, L::LakeCellX, L::LakeCellZ) || InTwoByTwo(x, z, L::ParkCellX, L::ParkCellZ))
                continue;
            BuildBlock(blocks, x, z, palette, random, managed);
        }
}

/// A tree: a solid trunk and a crown, all on the layer "SimpleStaticObject".
GameObject& AddTree(GameObject& park, int index, const Vector3& foot, const Palette& palette) {
    const int layer = Layer("SimpleStaticObject");
    GameObject& tree = AddChild(park, "Tree_" + std::to_string(index), foot, layer);
    // The cylinder primitive is 2 high with radius 0.5: a trunk 4 high, 0.6 thick.
    GameObject& trunk = AddChild(tree, "Trunk", foot + Vector3(0.f, 2.f, 0.f), layer);
    trunk.transform().SetLocalScale({0.6f, 2.f, 0.6f});
    trunk.AddComponent<engine::MeshRenderer>(PrimitiveType::Cylinder).SetSharedMaterial(palette.trunk);
    trunk.AddComponent<engine::BoxCollider>().SetSize({1.f, 2.f, 1.f});
    GameObject& crown = AddChild(tree, "Crown", foot + Vector3(0.f, 5.5f, 0.f), layer);
    crown.transform().SetLocalScale(Vector3(4.f));
    crown.AddComponent<engine::MeshRenderer>(PrimitiveType::Sphere).SetSharedMaterial(palette.crown);
    return tree;
}

/// The park: a lawn with a grid of trees (added to `managed`) and a row of loose crates.
void BuildPark(GameObject& city, const Palette& palette, std::vector<engine::Ref<GameObject>>& managed) {
    const Area area = TwoByTwoCells(L::ParkCellX, L::ParkCellZ);
    AddBox(city, "Park", area.Center(L::PadHeight / 2.f), area.Size(L::PadHeight), palette.lawn,
           Layer("Terrain"));
    // The lawn is scaled, so the props hang under an object of their own.
    GameObject& props = AddChild(city, "ParkProps", area.Center(0.f), Layer("Default"));
    const int n = L::ParkTreesPerSide;
    for (int i = 0; i < n * n; ++i) {
        float fx = (float(i % n) + 0.5f) / float(n), fz = (float(i / n) + 0.5f) / float(n);
        Vector3 foot{area.minX + fx * (area.maxX - area.minX), L::PadHeight,
                     area.minZ + fz * (area.maxZ - area.minZ)};
        managed.emplace_back(&AddTree(props, i, foot, palette));
    }
    for (int i = 0; i < L::ParkCrates; ++i) {
        Vector3 center{area.minX + 6.f + 1.5f * float(i), L::PadHeight + 0.5f, area.minZ + 4.f};
        GameObject& crate = AddBox(props, "Crate_" + std::to_string(i), center, Vector3(1.f), palette.crate,
                                   Layer("SmallDynamic"));
        crate.AddComponent<engine::Rigidbody>().SetMass(15.f);
        // Loose crates are left out of the bake; walkers path round them where they lie now.
        crate.AddComponent<engine::NavMeshObstacle>().SetSize(Vector3(1.f));
    }
}

void BuildLook(engine::World& world) {
    GameObject& sun = world.CreateObject("Directional Light");
    sun.transform().SetEulerAngles({50.f, -30.f, 0.f});
    auto& light = sun.AddComponent<engine::Light>();
    light.color = {1.f, 0.96f, 0.9f, 1.f};
    light.intensity = 1.1f;
    engine::RenderSettings& look = engine::RenderSystem::Of(world).settings();
    look.skyColor = {0.62f, 0.74f, 0.88f, 1.f};
    look.ambientLight = {0.36f, 0.38f, 0.43f, 1.f};
    look.fog = true;
    look.fogMode = engine::FogMode::Linear;
    look.fogColor = look.skyColor;
    look.fogStartDistance = L::FogStart;
    look.fogEndDistance = L::FogEnd;
}

void BuildSectors(engine::World& world, GameObject& city, std::vector<engine::Ref<GameObject>> managed) {
    GameObject& host = world.CreateObject("SectorManager");
    auto& grid = host.AddComponent<SectorManager>();
    grid.SectorSize = L::SectorSize;
    grid.SectorLineCount = L::SectorLineCount;
    auto& stash = host.AddComponent<StashManager>();
    stash.RootCity = &city;
    stash.ObjectsToManage = std::move(managed);
}

/// The hero stands where the two middle streets cross.
void PlaceHero(engine::World& world) {
    if (world.FindWithTag("Player")) return;
    BuildHero(world, Vector3(0.f));
}

}  // namespace

GameObject& BuildCity(engine::World& world) {
    const Palette palette;
    GameObject& city = world.CreateObject("City");
    std::vector<engine::Ref<GameObject>> managed;
    BuildGround(city, palette);
    BuildEdgeWalls(city, palette);
    BuildLake(city, palette);
    BuildBlocks(city, palette, managed);
    BuildPark(city, palette, managed);
    BuildLook(world);
    PlaceHero(world);
    BuildSectors(world, city, std::move(managed));
    return city;
}

}  // namespace content
