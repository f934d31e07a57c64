#pragma once
#include <cstdint>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character {
class HitEntity;
class Player;
namespace CharacterController {
class AnimationController;
}
namespace Modes {
class CameraMode;
}
}  // namespace Game::Character

namespace Game::GlobalComponent {

class PlayerSetuperHelper;

/// The registry of the current player model: its player, weapons, locomotion driver and ragdoll,
/// and the default model the scene starts with. It answers what NPCs should attack and whether a
/// target is in the hero's line of sight, and swaps the whole model for another and back.
/// Instance() is the first manager created and still alive; it throws
/// std::logic_error("PlayerManager is not initialized") when the scene has none.
class PlayerManager
    : public engine::Component,
      public Game::Core::SceneSingleton<PlayerManager, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "PlayerManager";

    // ---- The default model, taken at creation ----
    engine::Ref<Weapons::WeaponController> DefaultWeaponController;
    engine::Ref<Character::CharacterController::AnimationController> DefaulAnimationController;
    engine::Ref<Character::Player> DefaulPlayer;

    /// What blocks the hero's line of sight; default every layer.
    std::int32_t PlayerSignlineMask = ~std::int32_t(0);
    /// The range of OnPlayerSignline(target), metres; default 50.
    float PlayerSignlineRadius = 50.f;

    // ---- The current model ----
    /// The current player; none before the scene's player is set up.
    engine::Ref<Character::Player> Player;
    engine::Ref<Weapons::WeaponController> WeaponController;
    engine::Ref<Character::CharacterController::AnimationController> AnimationController;

    /// The current model's own ragdoll, made (inactive) from its descriptor's ragdoll template on
    /// first use; none when the model has no template.
    engine::GameObject* PlayerRagdoll();
    /// What NPCs attack: the hero's ragdoll entity while he lies as a ragdoll that carries one,
    /// else the hero; none without a player.
    Character::HitEntity* PlayerAsTarget() const;
    /// The current driver is in its vehicle get-in/out state.
    bool IsGettingInOrOut() const;
    /// Nothing on PlayerSignlineMask but the colliders of `target` and of the hero (their objects
    /// and children) lies on the segment from the hero to `target`; triggers never block.
    bool OnPlayerSignline(const engine::Transform& target) const;
    /// OnPlayerSignline(target, PlayerSignlineRadius).
    bool OnPlayerSignline(const Character::HitEntity& target) const;
    /// A ray from the hero's aim point toward the target's aim point, `maxDistance` long, hits
    /// nothing on PlayerSignlineMask but the colliders of the target and of the hero; triggers
    /// never block. Aim point: position + the entity's NpcShootVectorOffset in
    /// its local axes.
    bool OnPlayerSignline(const Character::HitEntity& target, float maxDistance) const;
    /// The default model's descriptor (taken first when missing).
    PlayerSetuperHelper* GetDefaultHelper();
    /// Replaces the current model by a copy of `playerTemplate` at the hero's pose.
    void SwitchPlayer(const engine::GameObject& playerTemplate);
    /// Back to the default model at the current model's place; nothing when it is current.
    void ResetPlayer();
    /// The current model's root object.
    engine::GameObject* CurrentPlayerInstance() const { return currPlayerInstance.Get(); }
    engine::GameObject* DefaultPlayerInstance() const { return defaultPlayerInstance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

  private:
    /// The scene's player becomes the default and current model, and is set up.
    void SetDefualtPlayer();
    void TakeParts(PlayerSetuperHelper& helper);
    /// Leaves car form and the vehicle before the model changes.
    void PrepareForSwitch();
    void DropCurrentRagdoll();
    void FinishSwitch(PlayerSetuperHelper& helper);

    engine::Ref<engine::GameObject> defaultPlayerInstance;
    engine::Ref<engine::GameObject> currPlayerInstance;
    engine::Ref<PlayerSetuperHelper> defaultHelper;
    engine::Ref<PlayerSetuperHelper> currentHelper;
    engine::Ref<engine::GameObject> defaultRagdollInstance;
    engine::Ref<engine::GameObject> playerRagdollInstance;
    engine::Ref<Character::Modes::CameraMode> defaulCameraMode;
};

}  // namespace Game::GlobalComponent
