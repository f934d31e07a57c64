#pragma once
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Game::Enemy {
class BaseNPC;
}

namespace Game::Character {

class HitEntity;
class Player;
namespace CharacterController {
class AnimationController;
}

/// The hero's super kick, on a trigger in front of him. A body staying in the trigger becomes
/// the target; the on-screen "SuperKick" button shows while a kick is possible, and pressing it
/// starts the kick animation and, TimeOffsetForAnimation later, the blow: damage, a knock-down
/// and a push for people, loose ragdolls, vehicles and props.
class SuperKick : public engine::Component {
  public:
    static constexpr const char* SuperKickAxisName = "SuperKick";
    /// Metres from the hero beyond which the target is dropped.
    static constexpr float MaxKickDistance = 5.f;
    /// Seconds between kicks.
    static constexpr float KickCooldown = 3.f;
    /// A kick is under way (from the button until the push); the get-in button is refused
    /// meanwhile.
    static inline bool isInKickState = false;
    /// The blow a kicked part of a lying ragdoll takes.
    static constexpr float RagdollPartDamage = 1000.f;

    /// Push multipliers per kind of target.
    struct ForceMultipliers {
        float none = 1.f, car = 1.f, motorcycle = 1.f, human = 1.f, ragdoll = 1.f, PDO = 1.f,
              hevyVehicle = 1.f;
    };

    // ---- Scene settings ----
    engine::Ref<engine::GameObject> SuperKickButton;
    engine::Ref<engine::Rigidbody> MainRigidbody;
    std::int32_t GroundLayerMask = 0;
    /// Layers whose colliders may become the target; the hero's own colliders never do.
    std::int32_t TargetLayerMask = ~std::int32_t(0);
    /// Seconds from the button to the blow.
    float TimeOffsetForAnimation = 0.5f;
    float kickDamage = 100.f;
    float HorizontalPushForce = 700.f;
    float VerticalPushForce = 250.f;
    /// The push is multiplied by the pushed body's mass, so every body flies alike.
    bool IgnoreMass = true;
    int staminaForKick = 50;
    ForceMultipliers multipliers;

    // ---- Run-time ----
    engine::Ref<engine::GameObject> lastTarget;
    engine::Vector3 hitPosition{0.f};
    float distance = 0.f;
    float currentMultipler = 1.f;
    float kickTimer = 0.f;
    bool isAbleToKick = false;
    bool isGrounded = false;
    bool isEnoughStamina = false;
    bool isEnoughClose = false;

    /// The button may be shown (the same test the button press passes).
    bool CanKick() const;
    /// The blow on the current target; run by the delayed call "Kick".
    void Kick();
    /// Pushes `r` through its centre away from the kicker and up, with a slight turn.
    void Push(engine::Rigidbody& r, float multiplier);

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    /// A body entering or staying in the trigger becomes the target when none is held.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    Player* CurrentPlayer();
    engine::Transform& Kicker() const;
    bool IsTargetCandidate(const engine::Collider& other) const;
    void DropTarget();
    void ShowButton(bool show);
    void StartKick(Player& player);
    bool KickHuman(engine::GameObject& target);
    /// An NPC's body or body part: the NPC turns on the kicker, falls and takes the blow.
    bool KickNpc(engine::GameObject& target);
    /// The NPC fights the hero: its fighting brain, or the combat brain in place of a quiet one.
    static void TurnOnKicker(Enemy::BaseNPC& body, HitEntity* hero);
    /// A part of a lying ragdoll takes RagdollPartDamage and is not pushed.
    bool KickRagdollPart(engine::GameObject& target);
    bool KickBody(engine::GameObject& target);
    bool KickVehicle(engine::GameObject& target);
    bool KickProp(engine::GameObject& target);
    void PlaySound(const char* name) const;

    engine::Ref<CharacterController::AnimationController> animationController;
    engine::Ref<Player> player;
};

}  // namespace Game::Character
