// The hero's body events: landings, the flight ceiling, swimming and drowning, knock-downs,
// death and resurrection in place.
#include <cmath>

#include "camera/CameraManager.h"
#include "camera/effects/EffectManager.h"
#include "camera/effects/Fall.h"
#include "camera/modes/CameraMode.h"
#include "core/PointSoundManager.h"
#include "core/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Layers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "input/Controls.h"
#include "input/ControlsPanelManager.h"
#include "npc/RagdollWakeUper.h"
#include "player/Player.h"
#include "player/PlayerDieManager.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerSurfaceSensor.h"
#include "player/Rope.h"
#include "weapons/Explosion.h"
#include "weapons/WeaponController.h"

namespace Game::Character {

using CharacterController::AnimationController;
using GlobalComponent::PlayerInteractionsManager;

namespace {

/// No landing shakes the camera this soon after the scene loaded (the drop-in), seconds.
constexpr float kFallShakeDelay = 5.f;
/// No superhero landing shakes or explodes this soon after the scene loaded, seconds.
constexpr float kSuperheroLandingDelay = 2.f;

void PlayFall(float impactVelocity) {
    EffectManager* effects = EffectManager::TryInstance();
    if (!effects) return;
    Fall& fall = effects->Create<Fall>();
    fall.ImpactVelocity = impactVelocity;
    fall.Play();
}

bool InVehicle() {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::TryInstance();
    return interactions && interactions->inVehicle;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Landings

void Player::UpdateOnFallImpact() {
    // The handler is chosen when this runs, so a later change of useSuperheroLandings has no
    // effect until it is called again. The callback captures a weak reference and tests it on each
    // landing, because the driver may still hold the callback when the player is gone.
    AnimationController* driver = AnimController();
    if (!driver) return;
    engine::Ref<Player> self(this);
    if (driver->useSuperheroLandings)
        driver->OnFallImpactCallback = [self](const engine::Vector3& v) {
            if (Player* player = self.Get()) player->OnFallImpactSuperhero(v);
        };
    else
        driver->OnFallImpactCallback = [self](const engine::Vector3& v) {
            if (Player* player = self.Get()) player->OnFallImpact(v);
        };
}

// Damage grows with the square of the speed above the threshold and in proportion to mass. At mass
// 75, landing 4 above the threshold costs 4 * 4 * 75 / 75 = 16, and at mass 150 it costs 32. A
// speed exactly at the threshold does no harm.
void Player::OnFallImpact(const engine::Vector3& velocity) {
    const float v = std::abs(velocity.y);
    if (v > FallVelocityTreshhold && !IsInWater) {
        engine::Rigidbody* body = rigidbody.Get();
        // The fallback of 75 cancels the divisor below, so without a rigidbody the mass has no
        // influence on the damage.
        const float mass = body ? body->mass() : 75.f;
        const float excess = v - FallVelocityTreshhold;
        const float damage = excess * excess * mass / 75.f;
        OnHit(DamageType::Collision, nullptr, damage, transform().position(), transform().up(), 0.f);
        // A landing that hurts him is heard as one; he falls as a ragdoll, not into the landing
        // pose that sounds a normal landing.
        if (PointSoundManager* sounds = PointSoundManager::TryInstance())
            sounds->PlaySoundAtPoint(transform().position(), TypeOfSound::HardLanding);
        // Invulnerability to collision ragdolls spares him the fall but not the damage or the
        // sound above.
        if (!rdCollInvul) Human::ReplaceOnRagdoll(true, false);
    }
    // Stands outside the damage test, so harmless landings shake the camera too, with their speed
    // as the strength.
    if (engine::Time::TimeSinceLevelLoad() > kFallShakeDelay) PlayFall(v);
}

// Each axis is weighted by its own multiplier before the length is taken. A velocity of (3, -4, 0)
// gives a speed of 5 with multipliers (1, 1, 1) but 4 with (0, 1, 0). Unlike OnFallImpact, this
// handler deals the hero no damage.
void Player::OnFallImpactSuperhero(const engine::Vector3& velocity) {
    const engine::Vector3 scaled = velocity * TriggerSpeedMults;
    const float speed = glm::length(scaled);
    if (engine::Time::TimeSinceLevelLoad() <= kSuperheroLandingDelay || speed < TriggerSpeed || IsInWater)
        return;
    PlayFall(speed);
    LandingExplosion();
}

void Player::LandingExplosion() {
    engine::GameObject* shockWave = LandingExplosionPrefab.Get();
    if (!shockWave || !UseSuperLandingExplosion) return;
    ::PoolManager* pool = ::PoolManager::TryInstance();
    if (!pool) return;
    AnimationController* driver = AnimController();
    SurfaceSensor* sensor = driver ? driver->SurfaceSensor.Get() : nullptr;
    const engine::Vector3 at = transform().position();
    // The height comes from the ground under the hero when a sensor is there, so the blast sits on
    // the surface even if his own position is a little above it. With ground at 10 and an offset
    // of 0.1 it is placed at 10.1. The offset follows the world axes and does not turn with the
    // hero.
    const float ground = sensor ? sensor->CurrGroundSurfaceHeight() : at.y;
    const engine::Vector3 place{at.x + LandingExplosionOffset.x, ground + LandingExplosionOffset.y,
                                at.z + LandingExplosionOffset.z};
    engine::GameObject& blast = pool->GetFromPool(*shockWave, place, engine::Identity());
    // A template without an explosion is only a visual placed there; it looks after itself.
    auto* explosion = blast.GetComponent<Game::Weapons::Explosion>();
    if (!explosion) return;
    // It hurts and pushes everything around but the hero.
    explosion->Init(this, {&gameObject()});
}

// ---------------------------------------------------------------------------------------------
// Ceiling, water

void Player::BodyStep() {
    CheckHeightLimit();
    // Runs before the drowning check, which can hurt the hero, because OnDieSpecific reads
    // IsSwiming when it makes the ragdoll.
    Swim();
    IsDrowning = CheckDrowning();
    UpdateSplashEmitter();
}

void Player::CheckHeightLimit() {
    AnimationController* driver = AnimController();
    if (!driver || defMoveState != MoveState::Fly || transform().position().y <= driver->MaxHigh) return;
    // Scaled by the frame time, so the value acts as damage per second: 10 with a delta of 0.02
    // takes 0.2 in this step.
    OnHit(DamageType::Instant, nullptr, driver->OverHighDamagePerTic * engine::Time::DeltaTime(),
          engine::Vec3::Zero, engine::Vec3::Zero, 0.f);
    // "你太高了。快向下!" joins with the danger indicator of the game interface.
}

void Player::Swim() {
    IsSwiming = CheckSwiming();
}

// More than a test: each call that returns true has also called Human::Swim. Flying heroes and
// transformers are ruled out before the water is looked at.
bool Player::CheckSwiming() {
    if (defMoveState == MoveState::Fly || IsTransformer) return false;
    AnimationController* driver = AnimController();
    SurfaceSensor* sensor = driver ? driver->SurfaceSensor.Get() : nullptr;
    if (!sensor || !IsInWater) return false;
    // The depth of the hero's origin below the surface must exceed the offset, whose sign does not
    // matter. With the surface at 5 and the hero at 3.5 the depth is 1.5, so an offset of 1.2 or
    // -1.2 lets him swim, while at a depth of exactly 1.2 he does not.
    if (sensor->CurrWaterSurfaceHeight() - transform().position().y <= std::abs(SwimOffset)) return false;
    Human::Swim();
    return true;
}

bool Player::CheckDrowning() {
    AnimationController* driver = AnimController();
    SurfaceSensor* sensor = driver ? driver->SurfaceSensor.Get() : nullptr;
    if (!sensor || !sensor->InWater() || defMoveState == MoveState::Fly) return false;
    // On foot, remaining stamina holds off the damage. A transformer or a hero in a vehicle has no
    // such reserve and is hurt from the first step in water, whatever his stamina.
    if (!IsTransformer && !InVehicle() && stats.stamina.Current > 0.f) return false;
    OnHit(DamageType::Water, nullptr, DamagePerDrow * engine::Time::DeltaTime(), engine::Vec3::Zero,
          engine::Vec3::Zero, 0.f);
    return true;
}

// Play and Stop are called only when the wanted state differs from the current one, so a running
// effect is not started again on each step. While it emits, it follows the hero's x and z but
// stays at the height of the water surface, even when he flies above it.
void Player::UpdateSplashEmitter() {
    engine::ParticleSystem* splash = WaterEffect.Get();
    if (!splash) return;
    AnimationController* driver = AnimController();
    SurfaceSensor* sensor = driver ? driver->SurfaceSensor.Get() : nullptr;
    const bool flyingOverWater = sensor && sensor->AboveWater() && defMoveState == MoveState::Fly;
    const bool emit = IsInWater || flyingOverWater;
    if (emit && !splash->isEmitting())
        splash->Play();
    else if (!emit && splash->isEmitting())
        splash->Stop();
    if (!emit) return;
    const engine::Vector3 at = transform().position();
    const float surface = sensor ? sensor->CurrWaterSurfaceHeight() : at.y;
    splash->transform().SetPosition({at.x, surface, at.z});
}

// ---------------------------------------------------------------------------------------------
// Knock-downs

void Player::OnContactEnter(const engine::Contact& contact) {
    if (IsSwiming || !contact.collider) return;
    const int layer = contact.collider->gameObject().layer();
    // -1 marks a layer number not looked up yet; the lookup by name is then kept for later
    // contacts.
    if (smallDynamicLayerNumber == -1)
        smallDynamicLayerNumber = engine::LayerMask::NameToLayer("SmallDynamic");
    if (layer == smallDynamicLayerNumber) return;
    AnimationController* driver = AnimController();
    if (bigDynamicLayerNumber == -1) bigDynamicLayerNumber = engine::LayerMask::NameToLayer("BigDynamic");
    // With superhero landings only big objects knock the hero down.
    if (driver && driver->useSuperheroLandings && layer != bigDynamicLayerNumber) return;
    HumanContact(contact);
}

// The ragdoll is made first because the camera needs its hips as a target. A dead hero gets no new
// ragdoll, but the camera still moves to the hips if there are any. With rdCollInvul set, neither
// happens.
void Player::OnCollisionSpecific(const engine::Contact&) {
    AnimationController* driver = AnimController();
    if (IsTransformer || !driver || !driver->NeedCollisionCheckInCurrentState()) return;
    if (!Dead && !rdCollInvul) Human::ReplaceOnRagdoll(true, false);
    if (rdCollInvul) return;
    if (engine::Transform* hips = GetRagdollHips()) {
        if (CameraManager* camera = CameraManager::TryInstance()) camera->SetCameraTarget(hips);
    }
}

// Lets the base check run only in animation states that ask for it; without a driver it is
// skipped.
void Player::VelocityCheck() {
    AnimationController* driver = AnimController();
    if (driver && driver->NeedSpeedCheckInCurrentState()) Human::VelocityCheck();
}

void Player::ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning) {
    StopSprintShake();
    AnimationController* driver = AnimController();
    // Flight ends with the knock-down unless the driver asks to keep it, and a missing driver
    // counts as not asking.
    if (!driver || !driver->KeepFlyingAfterRagdoll) defMoveState = MoveState::Default;
    Human::ReplaceOnRagdoll(canWakeUp, initRagdoll, isDrowning);
}

// ---------------------------------------------------------------------------------------------
// Death and resurrection

void Player::OnDie() {
    // While an offer is open, further lethal damage stops here, so it neither raises a second
    // offer nor kills him before the answer.
    if (Dead || waitingForHealAnswer) return;
    if (HealOfferEvent.Empty()) {
        OnDieAction(false);
        return;
    }
    // The hero lives until the offer is answered.
    waitingForHealAnswer = true;
    // Raised after the flag is set, because a listener may answer at once through OnDieAction,
    // which clears it. Setting the flag afterwards would leave it on and block later deaths.
    HealOfferEvent();
}

// Finishes a death, either directly or as the answer to the heal offer. With notDie true it only
// closes the offer, and restoring health is left to whoever answered. In a vehicle the death is
// handed to DieInCar, and this method notifies PlayerDieManager only for a death on foot.
void Player::OnDieAction(bool notDie) {
    waitingForHealAnswer = false;
    if (notDie || Dead) return;
    if (InVehicle()) {
        Dead = true;
        if (auto* interactions = PlayerInteractionsManager::TryInstance()) interactions->DieInCar();
    } else {
        Human::OnDie();
        if (auto* deaths = GlobalComponent::PlayerDieManager::TryInstance()) deaths->OnPlayerDie();
    }
}

void Player::OnDieSpecific() {
    if (CurrentRagdoll()) {
        // Lying already: that ragdoll stays as the body, without a second death event.
        if (Enemy::RagdollWakeUper* wakeUper = CurrentWakeUper()) wakeUper->DeInitRagdoll(true, false);
        return;
    }
    // The first argument rules out waking up, unlike the knock-downs above, which pass true.
    Human::ReplaceOnRagdoll(false, IsSwiming);
}

// Puts back what death, a ragdoll or a vehicle may have changed: the body first, then health,
// stamina, driver and camera. The position is left alone; PlayerDieManager::RessurectPlayer moves
// him afterwards.
void Player::Resurrect() {
    Human::Resurrect();
    RestoreBody();
    Dead = false;
    Health.Setup();
    stats.stamina.Setup();
    RestoreDriver();
    RestoreCamera();
    defMoveState = MoveState::Default;
    if (UI::ControlsPanelManager::TryInstance())
        UI::Controls::SetControlsSubPanel(UI::ControlsType::Character, 0);
    AnimationController* driver = AnimController();
    if (SurfaceSensor* sensor = driver ? driver->SurfaceSensor.Get() : nullptr) sensor->Reset();
}

void Player::RestoreBody() {
    ClearCurrentRagdoll();
    MoveToCar = false;
    gameObject().SetActive(true);
    // Detached so that a former parent no longer carries him along.
    transform().SetParent(nullptr);
    if (engine::Collider* body = collider.Get()) body->SetEnabled(true);
    if (engine::Rigidbody* body = rigidbody.Get()) {
        // Physics takes over the body again here, and the velocity is cleared with it so that he
        // does not carry on with the speed he had before.
        body->SetKinematic(false);
        body->SetVelocity(engine::Vec3::Zero);
    }
    if (engine::GameObject* sensor = CharacterSensor.Get()) sensor->SetActive(true);
    SetEnabled(true);
}

void Player::RestoreDriver() {
    CheckReloadOnWakeUp();
    AnimationController* driver = AnimController();
    if (!driver) return;
    if (engine::Animator* animator = driver->MainAnimator.Get()) {
        animator->SetEnabled(true);
        animator->Rebind();
    }
    driver->SetEnabled(true);
    if (Rope* line = driver->rope.Get()) line->Disable();
    driver->Reset();
    driver->ClimbEnd();
}

void Player::RestoreCamera() {
    CameraManager* camera = CameraManager::TryInstance();
    if (!camera) return;
    camera->SetCameraTarget(&transform());
    camera->ResetCameraMode();
    if (auto found = camera->CameraModes().find(Modes::Type::ThirdPerson);
        found != camera->CameraModes().end()) {
        // Applied even when another mode is current. If third person is the current mode, the
        // reset below then runs with this configuration already in place.
        if (Modes::CameraMode* thirdPerson = found->second.Get()) thirdPerson->SetCameraConfigMode("Default");
    }
    if (Modes::CameraMode* current = camera->GetCurrentCameraMode()) current->Reset();
}

}  // namespace Game::Character
