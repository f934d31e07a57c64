/*
 * Connects a player model to the camera and the on-screen controls. SetUpManagers points the
 * camera at the model's player. SetUpUI passes on the display and button links held by the default
 * model, then shows or hides buttons according to the new model's abilities and transformation
 * panels. Both work from the part links in the PlayerSetuperHelper objects, so those have to be
 * filled first: a null link makes its step be skipped silently. No state is kept here between
 * calls; the results live in the models and the interface objects.
 */
#include "player/PlayerSetuper.h"

#include <algorithm>
#include <stdexcept>

#include "camera/CameraManager.h"
#include "character/AnimationController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "hud/UIGame.h"
#include "input/ControlsPanelManager.h"
#include "player/Player.h"
#include "player/PlayerSetuperHelper.h"
#include "player/SuperKick.h"
#include "weapons/WeaponController.h"

namespace Game::GlobalComponent {
namespace {

// A null parent or a path that Find does not resolve is passed over, so callers can hand in a
// missing interface or a panel without that button.
void ShowChild(engine::Transform* parent, const char* path, bool show) {
    if (!parent) return;
    if (engine::Transform* child = parent->Find(path)) child->gameObject().SetActive(show);
}

void ShowButtons(const std::vector<engine::Ref<engine::GameObject>>& buttons, bool show) {
    for (const engine::Ref<engine::GameObject>& button : buttons)
        if (engine::GameObject* object = button.Get()) object->SetActive(show);
}

/// The new model's driver takes the default one's on-screen buttons and shows those of the
/// model's abilities.
/// The interface links the default model was built with: the ammunition text and weapon icon of
/// its weapon controller, the button of its kick.
void TakeWeaponAndKickLinks(const PlayerSetuperHelper& model, const PlayerSetuperHelper& defaultModel) {
    Weapons::WeaponController* weapons = model.WeaponController.Get();
    const Weapons::WeaponController* defaults = defaultModel.WeaponController.Get();
    // When the default model itself is set up, both pointers are the same controller and there is
    // nothing to hand over.
    if (weapons && defaults && weapons != defaults) {
        weapons->WeaponImage = defaults->WeaponImage;
        weapons->AmmoText = defaults->AmmoText;
        weapons->WeaponNameText = defaults->WeaponNameText;
    }
    auto* kick = model.gameObject().GetComponentInChildren<Character::SuperKick>(true);
    const auto* defaultKick = defaultModel.gameObject().GetComponentInChildren<Character::SuperKick>(true);
    if (kick && defaultKick && kick != defaultKick) kick->SuperKickButton = defaultKick->SuperKickButton;
}

void TakeDriverButtons(const PlayerSetuperHelper& model, const PlayerSetuperHelper& defaultModel) {
    using Character::CharacterController::AnimationController;
    AnimationController* driver = model.AnimationController.Get();
    AnimationController* defaults = defaultModel.AnimationController.Get();
    if (!driver || !defaults || driver == defaults) return;
    driver->SprintButton = defaults->SprintButton;
    // Each list is taken over before its buttons are switched, because ShowButtons walks the
    // driver's own list; in the other order it would act on whatever the driver held before.
    driver->ShootRopeButtons = defaults->ShootRopeButtons;
    ShowButtons(driver->ShootRopeButtons, model.Rope);
    driver->FlyInputs = defaults->FlyInputs;
    ShowButtons(driver->FlyInputs, model.SuperFly);
}

}  // namespace

// An explicit object wins over the running interface's; the result is null when there is neither,
// which ShowControlsButtons accepts.
engine::GameObject* PlayerSetuper::InterfaceObject(engine::GameObject* uiObject) {
    if (uiObject) return uiObject;
    ::UIGame* game = ::UIGame::TryInstance();
    return game ? &game->gameObject() : nullptr;
}

void PlayerSetuper::SetUpManagers(PlayerSetuperHelper& model, engine::GameObject*) {
    Character::Player* player = model.PlayerScript.Get();
    if (!player) return;
    if (auto* camera = Character::CameraManager::TryInstance()) camera->SetCameraTarget(&player->transform());
    // The mini-map and the upgrade screen's panel link join when the interface has them.
}

void PlayerSetuper::SetUpUI(PlayerSetuperHelper& model, PlayerSetuperHelper& defaultModel,
                            engine::GameObject* uiObject) {
    Character::Player* player = model.PlayerScript.Get();
    Character::Player* defaultPlayer = defaultModel.PlayerScript.Get();
    if (player && defaultPlayer && player != defaultPlayer) {
        player->Health.StatDisplay = defaultPlayer->Health.StatDisplay;
        player->stats.stamina.StatDisplay = defaultPlayer->stats.stamina.StatDisplay;
    }
    TakeWeaponAndKickLinks(model, defaultModel);
    TakeDriverButtons(model, defaultModel);
    ShowControlsButtons(model, InterfaceObject(uiObject));
}

// With just Car in the list, the ground controls show Transformation and hide GetInButton, the Car
// panel shows Transformation, and the other four panels show neither button. With an empty list
// the transform buttons are hidden and the get-in and get-out ones return.
void PlayerSetuper::ShowControlsButtons(const PlayerSetuperHelper& model, engine::GameObject* ui) {
    const auto& panels = model.TransformationControlsPanels;
    const bool transforms = !panels.empty();
    engine::Transform* root = ui ? &ui->transform() : nullptr;
    ShowChild(root, "Canvas/Game/Controls/Character/OnGroundControls/Transformation", transforms);
    ShowChild(root, "Canvas/Game/Controls/Character/OnGroundControls/GetInButton", !transforms);
    UI::ControlsPanelManager* manager = UI::ControlsPanelManager::TryInstance();
    if (!manager) return;
    // Unlisted panels are walked too, so that buttons left on for the previous model are switched
    // off.
    for (UI::ControlsType type : allControlsPanels) {
        engine::Transform* panel = nullptr;
        try {
            panel = &manager->GetControlPanel(type);
        } catch (const std::out_of_range&) {
            continue;  // an interface without this vehicle's panel
        }
        const bool listed = std::find(panels.begin(), panels.end(), type) != panels.end();
        ShowChild(panel, "Transformation", transforms && listed);
        ShowChild(panel, "GetOutButton", !transforms);
    }
}

}  // namespace Game::GlobalComponent
