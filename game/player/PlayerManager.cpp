/*
 * Holds the references to the model the player currently controls and swaps them together when
 * that model changes. On creation the scene's own player becomes both current and default.
 * SwitchPlayer replaces the current model by an instantiated template, and ResetPlayer brings the
 * default one back, which is why that model and its ragdoll are deactivated and never destroyed
 * here. Both switches leave the vehicle first, then retake the parts, drop the old ragdoll, and
 * refresh managers, UI and initializer before the camera. The sight queries cast rays from the
 * current player and ignore his own colliders.
 */
#include "player/PlayerManager.h"

#include <algorithm>
#include <array>

#include "camera/CameraManager.h"
#include "character/AnimationController.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/World.h"
#include "npc/RagdollStatus.h"
#include "player/Player.h"
#include "player/PlayerInitializer.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerSetuper.h"
#include "player/PlayerSetuperHelper.h"
#include "weapons/WeaponController.h"

namespace Game::GlobalComponent {
namespace {

/// The model's descriptor, with its initializer; both are added to a model that lacks them.
PlayerSetuperHelper& DescriptorOf(engine::GameObject& model) {
    PlayerSetuperHelper* helper = model.GetComponent<PlayerSetuperHelper>();
    if (!helper) helper = &model.AddComponent<PlayerSetuperHelper>();
    if (!helper->Initializer) {
        auto* initializer = model.GetComponent<Character::PlayerInitializer>();
        helper->Initializer = initializer ? initializer : &model.AddComponent<Character::PlayerInitializer>();
    }
    helper->FindParts();
    return *helper;
}

void RunInitializer(PlayerSetuperHelper& helper) {
    if (auto* initializer = helper.Initializer.Get()) initializer->Initialaize();
}

engine::Vector3 AimPoint(const Character::HitEntity& entity) {
    return entity.transform().position() + entity.NPCShootVectorOffset();
}

/// True when nothing but the colliders of `target` and of `viewer` (their objects and everything
/// under them) lies on the ray. Trigger volumes (sensors, water) are no walls: they never block.
bool ClearView(const engine::Vector3& from, const engine::Vector3& direction, float length, std::int32_t mask,
               const engine::Transform& target, const engine::Transform& viewer) {
    // Every returned hit is examined, not just the nearest, because the nearest may belong to the
    // hero or the target while a wall fills another slot. The order of the hits therefore does not
    // matter.
    std::array<engine::RaycastHit, 16> hits;
    const int count = engine::Physics::RaycastNonAlloc(from, direction, hits, length, mask,
                                                       engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        const engine::GameObject* object = hits[std::size_t(i)].gameObject();
        if (!object) continue;
        const engine::Transform& hit = object->transform();
        if (!hit.IsChildOf(target) && !hit.IsChildOf(viewer)) return false;
    }
    return true;
}

}  // namespace

void PlayerManager::OnCreate() {
    // A manager whose registration is refused stays empty and does not set the scene's player up a
    // second time.
    if (!RegisterInstance(*this)) return;
    SetDefualtPlayer();
}

void PlayerManager::OnDestroy() {
    UnregisterInstance(*this);
}

// The default references are copied from the current ones, so TakeParts has to come first. The
// initializer runs after both sets are filled, so anything it calls can already read them. The
// camera's start mode is remembered for ResetPlayer.
void PlayerManager::SetDefualtPlayer() {
    Character::Player* scenePlayer = engine::World::Current().FindObjectOfType<Character::Player>();
    if (!scenePlayer) return;
    PlayerSetuperHelper& helper = DescriptorOf(scenePlayer->gameObject());
    TakeParts(helper);
    DefaulPlayer = Player;
    DefaultWeaponController = WeaponController;
    DefaulAnimationController = AnimationController;
    defaultPlayerInstance = currPlayerInstance;
    defaultHelper = &helper;
    RunInitializer(helper);
    if (auto* camera = Character::CameraManager::TryInstance())
        defaulCameraMode = camera->ActivateModeOnStart;
}

// Leaves the ragdoll alone: playerRagdollInstance still names the previous model's until
// DropCurrentRagdoll runs.
void PlayerManager::TakeParts(PlayerSetuperHelper& helper) {
    currentHelper = &helper;
    currPlayerInstance = &helper.gameObject();
    Player = helper.PlayerScript;
    WeaponController = helper.WeaponController;
    AnimationController = helper.AnimationController;
}

engine::GameObject* PlayerManager::PlayerRagdoll() {
    if (engine::GameObject* made = playerRagdollInstance.Get()) return made;
    PlayerSetuperHelper* helper = currentHelper.Get();
    engine::GameObject* ragdollTemplate = helper ? helper->RagdollTemplate.Get() : nullptr;
    if (!ragdollTemplate) return nullptr;
    engine::GameObject& ragdoll = engine::World::Current().Instantiate(*ragdollTemplate);
    ragdoll.SetActive(false);
    playerRagdollInstance = &ragdoll;
    // The default model's ragdoll is noted separately so that a switch hides it instead of
    // destroying it and ResetPlayer can hand it back.
    if (currPlayerInstance == defaultPlayerInstance) defaultRagdollInstance = &ragdoll;
    return &ragdoll;
}

Character::HitEntity* PlayerManager::PlayerAsTarget() const {
    Character::Player* player = Player.Get();
    if (!player) return nullptr;
    // In a vehicle NPCs attack the driver hit box (once vehicle entry exists), and a lying hero
    // the status his whole ragdoll shares: a bone's receiver would only pass the hits on, and
    // the NPCs would never see that entity die.
    if (engine::GameObject* ragdoll = player->CurrentRagdoll(); ragdoll && ragdoll->activeInHierarchy()) {
        if (auto* entity = ragdoll->GetComponentInChildren<Enemy::RagdollStatus>()) return entity;
    }
    return player;
}

bool PlayerManager::IsGettingInOrOut() const {
    auto* driver = AnimationController.Get();
    return driver && driver->IsGettingInOrOut();
}

// Measures between the two transform positions, not the aim points, and has no range limit. From
// (0, 0, 0) to (3, 0, 4) the length is 5 and the direction (0.6, 0, 0.8). A zero length returns
// early, since the division would have no valid result.
bool PlayerManager::OnPlayerSignline(const engine::Transform& target) const {
    Character::Player* player = Player.Get();
    if (!player) return false;
    const engine::Vector3 from = player->transform().position();
    const engine::Vector3 offset = target.position() - from;
    const float length = glm::length(offset);
    if (length <= 0.f) return true;
    return ClearView(from, offset / length, length, PlayerSignlineMask, target, player->transform());
}

bool PlayerManager::OnPlayerSignline(const Character::HitEntity& target) const {
    return OnPlayerSignline(target, PlayerSignlineRadius);
}

// maxDistance shortens the ray but does not reject far targets. With 50 and a target 80 m away,
// the first 50 m are checked and an obstacle at 60 m does not count; with the target at 30 m the
// ray ends at 30.
bool PlayerManager::OnPlayerSignline(const Character::HitEntity& target, float maxDistance) const {
    Character::Player* player = Player.Get();
    if (!player) return false;
    const engine::Vector3 from = AimPoint(*player);
    const engine::Vector3 to = AimPoint(target);
    const engine::Vector3 offset = to - from;
    const float length = glm::length(offset);
    if (length <= 0.f) return true;
    // Only what stands between them blocks the view: a wall behind the target does not, and
    // neither do the target's own body nor the hero's.
    return ClearView(from, offset / length, std::min(maxDistance, length), PlayerSignlineMask,
                     target.transform(), player->transform());
}

// Taking a missing default goes through SetDefualtPlayer, which also changes the current model's
// references and runs its initializer.
PlayerSetuperHelper* PlayerManager::GetDefaultHelper() {
    if (!defaultHelper) SetDefualtPlayer();
    return defaultHelper.Get();
}

void PlayerManager::PrepareForSwitch() {
    // Leaving car form comes with the transformation; vehicle exit with vehicle entry.
    if (auto* interactions = PlayerInteractionsManager::TryInstance();
        interactions && interactions->inVehicle)
        interactions->InstantExitVehicle(false);
}

// Clearing the reference makes the next PlayerRagdoll() build from the new model's template;
// otherwise the old body would be returned for the new model.
void PlayerManager::DropCurrentRagdoll() {
    engine::GameObject* ragdoll = playerRagdollInstance.Get();
    if (ragdoll && ragdoll == defaultRagdollInstance.Get())
        ragdoll->SetActive(false);
    else if (ragdoll)
        engine::World::Current().Destroy(*ragdoll);
    playerRagdollInstance.Reset();
}

// Expects TakeParts to have run, so the registry already names the new model. Without a default
// descriptor the UI step is skipped and the rest still happens.
void PlayerManager::FinishSwitch(PlayerSetuperHelper& helper) {
    PlayerSetuper::SetUpManagers(helper);
    if (PlayerSetuperHelper* defaults = GetDefaultHelper()) PlayerSetuper::SetUpUI(helper, *defaults);
    RunInitializer(helper);
}

void PlayerManager::SwitchPlayer(const engine::GameObject& playerTemplate) {
    PrepareForSwitch();
    engine::GameObject* old = currPlayerInstance.Get();
    // The pose is read before the old model is hidden or destroyed. With no old model the copy
    // appears at the origin, unrotated.
    const engine::Vector3 position = old ? old->transform().position() : engine::Vec3::Zero;
    const engine::Quaternion rotation = old ? old->transform().rotation() : engine::Identity();
    if (old && old == defaultPlayerInstance.Get())
        old->SetActive(false);
    else if (old)
        engine::World::Current().Destroy(*old);

    engine::GameObject& made = engine::World::Current().Instantiate(playerTemplate, position, rotation);
    PlayerSetuperHelper& helper = DescriptorOf(made);
    DropCurrentRagdoll();
    TakeParts(helper);
    FinishSwitch(helper);

    auto* camera = Character::CameraManager::TryInstance();
    if (!camera) return;
    Character::Modes::CameraMode* start = camera->ActivateModeOnStart.Get();
    // A start mode that already has the wanted type is kept. If the lookup throws
    // std::out_of_range, the error is logged, the previous start mode stays, and the camera is
    // reset all the same.
    if (!start || start->Type() != helper.CameraModeType) {
        try {
            camera->ActivateModeOnStart = &camera->GetCameraModeByType(helper.CameraModeType);
        } catch (const std::out_of_range& error) {
            engine::Log::Error(error.what());
        }
    }
    camera->ResetCameraMode();
}

void PlayerManager::ResetPlayer() {
    engine::GameObject* current = currPlayerInstance.Get();
    engine::GameObject* defaults = defaultPlayerInstance.Get();
    PlayerSetuperHelper* helper = defaultHelper.Get();
    // Returning here when the default is already current also keeps the Destroy below from hitting
    // the default model.
    if (!defaults || !helper || current == defaults) return;
    PrepareForSwitch();
    if (current) {
        defaults->transform().SetPosition(current->transform().position());
        // Built from the forward direction alone, so a roll about that axis is not carried over.
        // If the current model no longer exists, the default reappears where it was left.
        defaults->transform().SetRotation(engine::LookRotation(current->transform().forward()));
        engine::World::Current().Destroy(*current);
    }
    defaults->SetActive(true);
    TakeParts(*helper);
    // The drop must precede the assignment below: the other way round, the replaced model's
    // ragdoll would lose its reference and stay in the scene. If the default never had a ragdoll,
    // the reference ends up empty and PlayerRagdoll() makes one on demand.
    DropCurrentRagdoll();
    playerRagdollInstance = defaultRagdollInstance;
    FinishSwitch(*helper);
    if (auto* camera = Character::CameraManager::TryInstance()) {
        camera->ActivateModeOnStart = defaulCameraMode;
        camera->ResetCameraMode();
    }
}

}  // namespace Game::GlobalComponent
