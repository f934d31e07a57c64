#pragma once
#include <stdexcept>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "input/GameInput.h"
#include "input/Input.h"
#include "input/InputType.h"

namespace Game::Character {

/// The typed input slots read by the hero and the camera: once a frame GameUpdate lets the active
/// preset (a GameInput on the same object) refill them. The camera manager calls GameUpdate
/// before it runs its mode, so the modes of that frame and the hero's next physics steps read the
/// same values. Main thread only.
class InputManager : public engine::Component, public Game::Core::MadeOnFirstUse<InputManager> {
  public:
    static constexpr const char* ClassName = "InputManager";
    /// The kit's double-click window for the middle mouse button, seconds.
    static constexpr float DoubleClickTimeout = 0.25f;

    /// The Orbit and RTS presets use the smoothed pointer position; default on.
    bool FilterInput = true;
    /// The wanted preset (set in the scene); default ThirdPerson.
    Game::Character::InputPreset InputPreset = Game::Character::InputPreset::ThirdPerson;
    /// Set when the manager starts (the game always runs as a built game).
    bool MobileInput = false;

    /// Instance() is the registered manager; else this makes one: the one below the camera root,
    /// or a new one on the child "CameraInput" of the camera root.
    static InputManager& MakeInstance();

    /// The slot itself, whatever its Valid flag; std::out_of_range outside 0 to 18.
    Input& GetInput(InputType type) { return inputs.at(std::size_t(type)); }
    /// The slot's value as T when Valid, else `defaultValue`; std::bad_variant_access when the
    /// valid value is of another kind.
    template <class T>
    T GetInput(InputType type, T defaultValue) {
        const Input& slot = GetInput(type);
        return slot.Valid ? std::get<T>(slot.Value) : defaultValue;
    }
    InputArray& GetInputArray() { return inputs; }
    /// The active preset; null when no preset on the object matches.
    GameInput* GetInputPresetCurrent() const { return currInput.Get(); }

    /// The first preset component of kind `preset` becomes the active one; none keeps the current.
    void SetInputPreset(Game::Character::InputPreset preset);
    /// Sets Enabled on the group's slots; None changes nothing.
    void EnableInputGroup(InputGroup group, bool status);
    /// Clears Valid on every slot.
    void ResetInputArray();
    /// The per-frame fill: reset (by the active preset's choice), preset change, UpdateInput.
    void GameUpdate();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override { UnregisterInstance(*this); }

    /// The preset components found at creation.
    const std::vector<engine::Ref<GameInput>>& GameInputs() const { return gameInputs; }

  private:
    InputArray inputs;
    std::vector<engine::Ref<GameInput>> gameInputs;
    engine::Ref<GameInput> currInput;
};

}  // namespace Game::Character
