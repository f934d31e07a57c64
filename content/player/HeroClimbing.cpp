// The hero's climbing sensors and his flight's on-screen buttons.
#include "character/AnimationController.h"
#include "content/player/HeroAbilities.h"
#include "engine/base/Log.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Layers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "player/ClimbingSensors.h"

namespace content {

namespace {

/// The heights the wall is probed at, above his feet: chest and knee. A wall that ends between
/// them is a top edge he can be lifted over.
constexpr float kChestHeight = 1.3f;
constexpr float kKneeHeight = 0.5f;

engine::Transform& Probe(engine::GameObject& sensors, const char* name, float height) {
    engine::GameObject& point = sensors.CreateChild(name);
    point.transform().SetLocalPosition({0.f, height, 0.f});
    return point.transform();
}

/// The flight hides the fly buttons for their cooldown the moment it starts, under the finger
/// that pressed one: that button never hears the finger lift, and a Fly input left held would
/// toggle the flight on and off for as long as the buttons rest. A hidden fly button lets go.
class FlyButtonLetGo : public engine::Component {
  public:
    void OnDisable() override {
        engine::VirtualInput* input = engine::VirtualInput::TryCurrent();
        if (input && input->GetButton(kFlyInput)) input->ReleaseButton(kFlyInput);
    }

  private:
    static constexpr const char* kFlyInput = "Fly";
};

}  // namespace

void AddHeroClimbing(engine::GameObject& hero, HeroDriver& driver) {
    engine::GameObject& object = hero.CreateChild("ClimbingSensors");
    object.SetLayer(hero.layer());
    auto& sensors = object.AddComponent<Game::Character::ClimbingSensors>();
    sensors.TopPoint = &Probe(object, "TopPoint", kChestHeight);
    sensors.BottomPoint = &Probe(object, "BottomPoint", kKneeHeight);
    sensors.playerTransform = &hero.transform();
    // The city's buildings and walls; props and vehicles are not climbed.
    sensors.HookLayerMask = engine::LayerMask::GetMask("ComplexStaticObject", "SimpleStaticObject");
    driver.climbingSensors = &sensors;
}

void WireFlyButtons(engine::World& world, engine::GameObject& hero) {
    auto* driver = hero.GetComponent<HeroDriver>();
    if (!driver) return;
    driver->FlyInputs.clear();
    // The flight panel starts hidden, so its button is found below the root rather than by path.
    engine::GameObject* ui = world.Find("UI");
    engine::Transform* panels = ui ? ui->transform().Find("Canvas/Game/Controls/Character") : nullptr;
    // The on-foot panel's button first: it is the one the restore step looks at.
    for (const char* path : {"OnFoot/FlyButton", "Flying/FlyButton"})
        if (engine::Transform* button = panels ? panels->Find(path) : nullptr) {
            if (!button->gameObject().GetComponent<FlyButtonLetGo>())
                button->gameObject().AddComponent<FlyButtonLetGo>();
            driver->FlyInputs.emplace_back(&button->gameObject());
        }
    if (driver->FlyInputs.empty())
        engine::Log::Error("WireFlyButtons: the control panel has no \"Fly\" button");
}

}  // namespace content
