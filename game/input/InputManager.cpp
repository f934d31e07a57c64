/*
 * Runs the slot array from creation through each frame. Creation labels the slots, collects the
 * presets beside the manager, picks one and enables every slot; GameUpdate then lets the active
 * preset write. Two flags divide the work: Enabled decides whether SetInput may write a slot,
 * Valid whether typed readers get its value or their default. The public InputPreset field is
 * compared with the active preset each frame, so assigning it is enough to request a change.
 */
#include "input/InputManager.h"

#include "camera/CameraInstance.h"
#include "input/InputWrapper.h"
#include "input/MobileControls.h"

namespace Game::Character {

InputManager& InputManager::MakeInstance() {
    return CameraInstance::CreateInstance<InputManager>("CameraInput");
}

void InputManager::OnCreate() {
    RegisterInstance(*this);
    for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i] = Input{false, InputType(i), {}, false};
    gameInputs.clear();
    for (GameInput* preset : gameObject().GetComponents<GameInput>()) gameInputs.emplace_back(preset);
    // Must follow the collection above, since the search covers only gameInputs.
    SetInputPreset(InputPreset);
    EnableInputGroup(InputGroup::All, true);
}

void InputManager::OnStart() {
    // Never inside an authoring editor: the touch host exists and runs.
    MobileInput = true;
    MobileControls& host = MobileControls::Instance();
    host.gameObject().SetActive(true);
    host.SetEnabled(true);
}

void InputManager::SetInputPreset(Game::Character::InputPreset preset) {
    for (const engine::Ref<GameInput>& candidate : gameInputs) {
        if (candidate && candidate->PresetType() == preset) {
            currInput = candidate;
            // Updated together with currInput so that GameUpdate sees them agree and stops
            // searching.
            InputPreset = preset;
            return;
        }
    }
}

void InputManager::EnableInputGroup(InputGroup group, bool status) {
    std::size_t first = 0, end = 0;
    switch (group) {
        case InputGroup::CameraMove:
            // The ranges are half open: CameraMove covers slots 0 to 5 and Character 6 to 17, so a
            // new InputType placed among them shifts these bounds.
            first = 0, end = 6;
            break;
        case InputGroup::Character:
            first = 6, end = 18;
            break;
        case InputGroup::All:
            first = 0, end = inputs.size();
            break;
        default:
            return;
    }
    for (std::size_t i = first; i < end; ++i) inputs[i].Enabled = status;
}

void InputManager::ResetInputArray() {
    for (Input& slot : inputs) slot.Valid = false;
}

void InputManager::GameUpdate() {
    InputWrapper::Mobile = MobileInput;
    GameInput* preset = currInput.Get();
    // The preset that filled the slots last decides whether they are cleared, so this runs before
    // any preset change.
    if (preset && preset->ResetInputArray) ResetInputArray();
    // If no component matches the wanted kind, the previous preset keeps running and the search
    // repeats next frame.
    if (!preset || preset->PresetType() != InputPreset) SetInputPreset(InputPreset);
    // A bare manager (made on first use, with no preset components) has nothing to run.
    if (GameInput* active = currInput.Get()) active->UpdateInput(inputs);
}

}  // namespace Game::Character
