#pragma once
#include <string>

#include "engine/ui/EventSystem.h"
#include "input/InputManager.h"
#include "input/ThirdPersonInput.h"
#include "support/InputRig.h"

namespace input_test {

/// Runs the input manager's per-frame fill where the camera manager will: in a frame step made
/// after the controls, so the slots read what the controls wrote in the same frame.
class SlotPoller : public engine::Component {
  public:
    void OnFrame() override { Game::Character::InputManager::Instance().GameUpdate(); }
};

/// A scripted world with the event system, the virtual registry and, on request, a scene
/// built by a recipe (objects first, then their creation hooks, as a scene load does).
struct ControlsRig : testing_support::InputRig {
    engine::EventSystem events{world, input};

    /// Loads a scene built by `recipe` now.
    template <class F>
    void Load(F recipe) {
        world.sceneRegistry().Add("Test", [recipe](engine::World& w, engine::Scene&) { recipe(w); });
        world.LoadSceneNow("Test");
    }
    /// An input manager with the game's preset on "GameCamera/CameraInput", then the poller.
    static void AddInputManager(engine::World& w) {
        engine::GameObject& camera = w.CreateObject("GameCamera");
        engine::GameObject& host = camera.CreateChild("CameraInput");
        host.AddComponent<Game::Character::ThirdPersonInput>();
        host.AddComponent<Game::Character::InputManager>();
        w.CreateObject("SlotPoller").AddComponent<SlotPoller>();
    }
    void Frame(float seconds = 0.02f) { world.Frame(seconds); }
    float Axis(const std::string& name) const { return virtuals.GetAxis(name); }
};

}  // namespace input_test
