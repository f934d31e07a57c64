// The hero's rope: the line object on his hand's hook, the layers his rope flies to, drags and
// stops at, and the on-screen buttons the rope stage shows and hides.
#include <string>

#include "character/AnimationController.h"
#include "content/player/HeroAbilities.h"
#include "engine/base/Log.h"
#include "engine/physics/Layers.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "player/Rope.h"

namespace content {

namespace {

constexpr float kRopeWidth = 0.05f;
/// Stamina every shot takes, out of the hero's 100.
constexpr float kRopeStaminaCost = 10.f;
constexpr const char* kHeroPanel = "UI/Canvas/Game/Controls/Character";

engine::Transform* FindDeep(engine::Transform& root, std::string_view name) {
    if (root.gameObject().name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (engine::Transform* found = FindDeep(*root.GetChild(i), name)) return found;
    return nullptr;
}

void AddRopeLine(engine::GameObject& hero, HeroDriver& driver) {
    engine::Transform* hook = FindDeep(hero.transform(), "HookPlaceholder");
    if (!hook) {
        engine::Log::Error("The hero's model has no HookPlaceholder: he has no rope");
        return;
    }
    engine::GameObject& ropeObject = hook->gameObject().CreateChild("Rope");
    ropeObject.SetLayer(hero.layer());
    auto& line = ropeObject.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = false;
    line.SetWidth(kRopeWidth);
    // A pale yellow cord reads against the grey walls and the sky alike.
    line.SetColor({0.95f, 0.85f, 0.35f, 1.f});
    line.SetSharedMaterial(engine::Material::Create("Rope"));
    auto& rope = ropeObject.AddComponent<Game::Character::Rope>();
    rope.HookPlaceholder = hook;
    driver.rope = &rope;
}

}  // namespace

void AddHeroRope(engine::GameObject& hero, HeroDriver& driver) {
    AddRopeLine(hero, driver);
    using engine::LayerMask;
    driver.WallsLayerMask = LayerMask::GetMask("ComplexStaticObject", "SimpleStaticObject");
    driver.DragLayerMask = LayerMask::GetMask("SmallDynamic", "BigDynamic", "Character");
    // The ground and the lake end a shot: nothing under them can be reached.
    driver.DoNotShootThroughThisLayerMask = LayerMask::GetMask("Terrain", "Water");
    driver.StaminaCost = kRopeStaminaCost;
}

void WireRopeButtons(engine::World& world, engine::GameObject& hero) {
    auto* driver = hero.GetComponent<HeroDriver>();
    engine::GameObject* panel = world.Find(kHeroPanel);
    if (!driver || !panel) {
        engine::Log::Error("No hero panel for the rope buttons");
        return;
    }
    driver->ShootRopeButtons.clear();
    for (const char* path : {"OnFoot/ShootRopeButton", "Flying/ShootRopeButton"})
        if (engine::Transform* button = panel->transform().Find(path))
            driver->ShootRopeButtons.emplace_back(&button->gameObject());
        else
            engine::Log::Error(std::string("No rope button ") + path);
    if (engine::Transform* sprint = panel->transform().Find("OnFoot/SprintButton"))
        driver->SprintButton = &sprint->gameObject();
}

}  // namespace content
