/*
 * Runs the hero's set-up and his physics step. A step goes one way: the input slots are copied
 * into `inputs`, the stamina strikes out what he cannot afford, the rest becomes the direction
 * `move`, a move state is chosen and picks the camera set, and DriveBody hands the result to the
 * locomotion driver. Later stages read what earlier ones left in the members, so their order
 * matters. `defMoveState` is the lasting mode, on foot or in flight, while `state` is what the
 * current step shows. Initialization finds the body parts, the camera and the stats these stages
 * use.
 */
#include "player/Player.h"

#include <cmath>
#include <stdexcept>

#include "camera/CameraManager.h"
#include "camera/effects/EffectManager.h"
#include "camera/modes/CameraMode.h"
#include "character/StatBar.h"
#include "core/ExecutionOrder.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Layers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "input/Controls.h"
#include "input/ControlsPanelManager.h"
#include "input/InputManager.h"
#include "match/GameplayFlowManager.h"
#include "npc/EntityManager.h"
#include "player/PlayerDieManager.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "player/PlayerSurfaceSensor.h"
#include "player/TargetManager.h"
#include "shop/HelpfullAdsManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/ArmorManager.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponController.h"

namespace Game::Character {

using CharacterController::AnimationController;
using GlobalComponent::PlayerInteractionsManager;

namespace Slot = Game::Core::ExecutionOrder;
// The lower slot runs first. These checks make the build fail when a changed slot number would let
// a reader run before its writer.
static_assert(Slot::PlayerSurfaceSensor < Slot::Locomotion,
              "the sensor finds this step's surface before the driver's ground test reads it");
static_assert(Slot::Locomotion < Slot::Player, "the driver's own step runs before the player's");
static_assert(Slot::Player < Slot::CameraManager,
              "the player chooses the camera set before the camera's physics step");

namespace {

/// The walk factor of the Walk input.
constexpr float kWalkFactor = 0.5f;
/// Seconds between two flight toggles of one held Fly input.
constexpr float kFlyToggleInterval = 0.3f;
/// Below this share of its maximum the stamina alarm sounds.
constexpr float kLowStaminaShare = 0.15f;

bool InVehicle(const PlayerInteractionsManager* interactions) {
    return interactions && interactions->inVehicle;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Small operations

engine::Vector3 Player::LookVector() const {
    // The result keeps the camera's sideways and vertical parts and turns round only the part
    // along the hero's forward. With the hero facing (0, 0, 1) and the camera (0.6, 0, -0.8),
    // `along` is -0.8 and the result is (0.6, 0, 0.8).
    const engine::Vector3 heroForward = transform().forward();
    engine::Transform* view = cam.Get();
    if (!view) return heroForward;
    const engine::Vector3 d = view->forward();
    const float along = glm::dot(d, heroForward);
    if (along >= 0.f) return d;
    // A camera looking at the hero's face still aims ahead of him: its mirror image.
    return d - 2.f * along * heroForward;
}

Weapons::WeaponController* Player::WeaponController() {
    // Only a found controller is remembered; after a failed lookup the next call searches again.
    if (!weaponControllerCache)
        weaponControllerCache = gameObject().GetComponent<Weapons::WeaponController>();
    return weaponControllerCache.Get();
}

void Player::AddHealth(float amount) {
    Health.Change(amount);
}

void Player::AddAmmoForCurrentWeapon() {
    Weapons::WeaponController* weapons = WeaponController();
    // The cast also turns an empty hand into null, so one test covers no controller, no weapon and
    // a weapon that is not ranged.
    auto* ranged = weapons ? dynamic_cast<Weapons::RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
    if (!ranged) return;
    // The ammunition manager refreshes the text of the weapon in hand.
    if (Weapons::AmmoManager* ammo = Weapons::AmmoManager::Instance()) ammo->AddAmmo(ranged->AmmoType);
}

void Player::ShowWeapon() {
    Weapons::WeaponController* weapons = WeaponController();
    if (Weapons::Weapon* current = weapons ? weapons->CurrentWeapon() : nullptr)
        current->gameObject().SetActive(true);
}

// Stands him upright but keeps his heading: the vertical part of his forward is dropped and the
// rest becomes the new forward.
void Player::ResetRotation() {
    const engine::Vector3 forward = transform().forward();
    const engine::Vector3 heading{forward.x, 0.f, forward.z};
    // Looking almost straight up or down leaves no heading to normalize, so he gets the identity
    // rotation instead of a division by nearly zero.
    if (glm::dot(heading, heading) < 1e-8f) {
        transform().SetRotation(engine::Identity());
        return;
    }
    transform().SetRotation(engine::LookRotation(glm::normalize(heading)));
}

bool Player::CheckIsPlayerWeapon(const Weapons::Weapon& weapon) {
    Weapons::WeaponController* weapons = WeaponController();
    // Compares addresses, so a second weapon of the same kind does not count as his.
    return weapons && weapons->CurrentWeapon() == &weapon;
}

int Player::RespawnPointIndex(int count) {
    // A count of 0 also gives index 0, so callers must rule out an empty list before they use the
    // index.
    if (count <= 1) return 0;
    return engine::Random::Range(0, count);
}

void Player::UpdateStats() {
    const float maxHealth = stats.GetPlayerStat(StatsList::Health);
    // Only a higher maximum is set up again, with both arguments equal to it; an equal or lower
    // stat leaves the health untouched. This lets UpdateStats run in the middle of a game without
    // resetting the health each time.
    if (maxHealth > Health.Max) Health.Setup(maxHealth, maxHealth);
    Health.RegenPerSecond = stats.GetPlayerStat(StatsList::HealthRegeneration);
    StaminaPerFlySprint = stats.GetPlayerStat(StatsList::SuperFlySprintStaminaCost);
    if (const Weapons::ArmorManager* armor = Weapons::ArmorManager::Instance())
        for (DamageType type : {DamageType::Bullet, DamageType::Energy, DamageType::Explosion})
            Defence.SetValue(type, armor->GetDefenceValue(type));
    stats.UpdateStats();
    if (AnimationController* driver = AnimController()) driver->UpdatePlayerStats();
    if (Weapons::WeaponController* weapons = WeaponController()) weapons->UpdatePlayerStats();
}

// ---------------------------------------------------------------------------------------------
// Start and set-up

void Player::OnStart() {
    // The number is static, so once one player has found it the others skip the lookup.
    if (smallDynamicLayerNumber == -1)
        smallDynamicLayerNumber = engine::LayerMask::NameToLayer("SmallDynamic");
    playerInteractionsManager = PlayerInteractionsManager::TryInstance();
    // The drawn point is remembered even when the match does not place him at random; only the
    // position change below depends on the match's option.
    startPoint = DrawRespawnPoint();
    auto* match = GlobalComponent::GameplayFlowManager::TryInstance();
    if (engine::Transform* point = startPoint.Get();
        point && match && match->PlayerRespawn == GlobalComponent::PlayerRespawnOptions::Random) {
        // The anti-tunnelling guard is told of the jump here once it exists.
        transform().SetPosition(point->position());
        transform().SetRotation(point->rotation());
    }
}

engine::Transform* Player::DrawRespawnPoint() {
    auto* deaths = GlobalComponent::PlayerDieManager::TryInstance();
    if (!deaths || deaths->RessurectPoints.empty()) return nullptr;
    const auto& points = deaths->RessurectPoints;
    return points[std::size_t(RespawnPointIndex(int(points.size())))].Get();
}

// Sets the hero up in a fixed order: the body first, then the parts found on it, then the stats,
// because UpdateStats reads the levels that `stats.Init` prepares. It may run more than once, so
// each step has to bear repeating.
void Player::Initialization(bool setUpHealth) {
    Human::Initialization(setUpHealth);
    FindBodyParts();
    stats.Init();
    UpdateStats();
    // UpdateStats only ever raises the maximum. Here the stat's value replaces it even when it is
    // lower: a stat of 80 over a `Health.Max` of 100 gives 80.
    float maxHealth = stats.GetPlayerStat(StatsList::Health);
    // A model without a health table keeps its own maximum rather than starting dead.
    if (maxHealth <= 0.f) maxHealth = Health.Max;
    Health.Setup(maxHealth, maxHealth);
    Health.RegenPerSecond = stats.GetPlayerStat(StatsList::HealthRegeneration);
    Extras::EntityManager::Instance().RegisterPlayer(*this);
    // A new filter drops the steering samples of an earlier walk to a car, which would otherwise
    // bend the first steps of the next one.
    velocityFilter = InputFilter(10, 1.f);
    if (auto* camera = CameraManager::TryInstance(); camera && camera->ViewCamera)
        cam = &camera->ViewCamera->transform();
    inputManager = &InputManager::Instance();
    if (Weapons::WeaponController* weapons = WeaponController()) weapons->Hold();
    UpdateOnFallImpact();
    state = MoveState::Default;
    if (AnimationController* driver = AnimController()) {
        // Removing before adding keeps a single subscription when the set-up runs again; with two,
        // one jump would cost 10 stamina instead of 5.
        driver->JumpEvent.Remove(this, &Player::ChangeStaminaForJump);
        driver->JumpEvent.Add(this, &Player::ChangeStaminaForJump);
    }
    if (engine::ParticleSystem* splash = WaterEffect.Get()) splash->Stop();
}

// Fills only the references that are still empty, so parts assigned in the scene are kept.
void Player::FindBodyParts() {
    engine::GameObject& self = gameObject();
    // The body's own set-up finds these too; the player needs them even where it did not run.
    if (!animController) animController = self.GetComponent<AnimationController>();
    if (!weaponController) weaponController = self.GetComponent<Weapons::WeaponController>();
    if (!rigidbody) rigidbody = self.GetComponent<engine::Rigidbody>();
    if (!collider) collider = self.GetComponent<engine::Collider>();
    if (!agent) agent = self.GetComponent<engine::NavMeshAgent>();
    if (!agent)
        engine::Log::Error("Can't find agent");
    else
        agent->SetEnabled(false);
    if (!CharacterSensor) {
        if (auto* sensor = self.GetComponentInChildren<PlayerSurfaceSensor>(true))
            CharacterSensor = &sensor->gameObject();
    }
}

void Player::OnEnable() {
    Human::OnEnable();
    PlayerEnableEvent();
    AnimationController* driver = AnimController();
    engine::GameObject* self = &gameObject();
    auto* capsule = driver ? self->GetComponent<engine::CapsuleCollider>() : nullptr;
    // A capsule that already has direction 1 also keeps its centre; only one left in another
    // direction gets both values back.
    if (capsule && capsule->direction() != 1) {
        capsule->SetDirection(1);
        capsule->SetCenter({0.f, 1.f, 0.f});
    }
}

void Player::OnDisable() {
    PlayerDisableEvent();
}

// ---------------------------------------------------------------------------------------------
// The physics step

void Player::OnPhysicsStep() {
    // The body's part of the step also runs for a remote hero. Everything after the `Remote` test,
    // from the inputs to the driver's record, is for the local one.
    Human::OnPhysicsStep();
    BodyStep();
    if (Remote) return;
    CameraManager* camera = CameraManager::TryInstance();
    mode = camera ? camera->GetCurrentCameraMode() : nullptr;
    ReadInputs();
    // Has to stand between reading the inputs and using them: it may clear the sprint and the jump
    // and set the forward input, and the movement, the move state and the driver's record all
    // build on that.
    ProceedStamina();
    Health.DoFixedUpdate();
    MoveToCarFunction(inputs.moveInput);
    Footsteps();
    // Comes after MoveToCarFunction has set `move`, so the walk factor slows the walk to a car as
    // well as free movement.
    ApplyWalkFactor();
    if (Dead && camera) camera->SetMode(Modes::Type::Dead);
    // Handled before the fire and aim tests, so that these read `Dead` as a resurrection has left
    // it.
    if (inputs.reset) ResetInput(camera);

    const bool fire = Slot(InputType::Fire) && !Dead && CanShoot();
    const bool aim =
        Slot(InputType::Aim) && !Dead && !inputs.shootRope && AimAllowed() && HoldsRangedWeapon();
    UpdateCrosshair(fire);
    attack = UpdateAttackState(fire);
    if (attack.CanAttack) {
        if (Weapons::WeaponController* weapons = WeaponController()) weapons->Attack();
    }
    // The old state is kept because the controls panel and the camera set change only on a step
    // where the state does.
    const MoveState previous = state;
    SelectMoveState(aim, attack);
    SwitchControlsSubPanel(previous);
    UpdateNearWallsCamera();
    // Runs after the near-walls check, so when both change in one step the set of the new move
    // state is the one that stays.
    ApplyCameraSet(previous, attack);
    // The aim flag is taken from the chosen state, not from the aim input: a sprint wins over
    // aiming, and then the driver must not see him aim.
    attack.Aim = state == MoveState::Aim || state == MoveState::FlyAim;
    lookPos = transform().position() + LookVector() * 100.f;
    // On the way to a car, inside one or in the water the driver gets an empty attack request,
    // whatever was built above.
    if (MoveToCar || InVehicle(playerInteractionsManager.Get()) || IsSwiming) attack = IdleAttack();
    DriveBody();
}

bool Player::Slot(InputType type) const {
    InputManager* slots = inputManager.Get();
    return slots && slots->GetInput<bool>(type, false);
}

void Player::ReadInputs() {
    InputManager* slots = inputManager.Get();
    // The manager must be stored before the reads below, because Slot goes through the member.
    // Without a manager the slots read as false and the movement as zero, so no input of an
    // earlier step lingers.
    if (!slots) {
        slots = InputManager::TryInstance();
        inputManager = slots;
    }
    inputs.crouch = Slot(InputType::Crouch);
    inputs.moveInput = slots ? slots->GetInput<engine::Vector2>(InputType::Move, engine::Vector2{0.f})
                             : engine::Vector2{0.f};
    inputs.sprint = Slot(InputType::Sprint);
    inputs.reset = Slot(InputType::Reset);
    inputs.jump = Slot(InputType::Jump);
    inputs.shootRope = Slot(InputType::ShootRope);
    inputs.fly = Slot(InputType::Fly);
}

void Player::ApplyWalkFactor() {
    // Only a direction longer than 1 is shortened: a diagonal input of (1, 1) would otherwise move
    // him about 1.41 times as fast, while a half-pushed stick keeps its smaller value.
    if (glm::dot(move, move) > 1.f) move = glm::normalize(move);
    const bool walk = Slot(InputType::Walk);
    // The held slot reverses the default: with `WalkByDefault` it gives the factor 1 and letting
    // it go gives 0.5; without it the other way round.
    const bool slow = WalkByDefault ? !walk : walk;
    move *= slow ? kWalkFactor : 1.f;
}

void Player::ResetInput(CameraManager* camera) {
    if (camera) camera->ResetCameraMode();
    // Only a dead hero comes back: a living one keeps his health and only gets his camera back.
    if (Dead) Resurrect();
}

bool Player::CanShoot() const {
    AnimationController* driver = AnimController();
    return driver && driver->CanShootInCurrentState();
}

bool Player::AimAllowed() const {
    AnimationController* driver = AnimController();
    // Tests the lasting mode rather than `state`, so he may still aim in flight while the current
    // state is FlySprint.
    return (driver && driver->AnimOnGround) || defMoveState == MoveState::Fly;
}

bool Player::HoldsRangedWeapon() {
    Weapons::WeaponController* weapons = WeaponController();
    Weapons::Weapon* current = weapons ? weapons->CurrentWeapon() : nullptr;
    return current && current->Archetype == Weapons::WeaponArchetype::Ranged;
}

void Player::UpdateCrosshair(bool fire) {
    auto* targets = GlobalComponent::TargetManager::TryInstance();
    if (!targets || !targets->UseAutoAim) return;
    // Both flags go on only with a target found and no shot being fired; firing switches both off.
    targets->MoveCrosshair = !fire && targets->AutoAimTarget;
    targets->ColorCrosshair = targets->MoveCrosshair;
}

AttackState Player::IdleAttack() {
    AttackState idle;
    idle.MeleeAttackState = Weapons::MeleeAttackState::None;
    idle.RangedAttackState = Weapons::RangedAttackState::None;
    idle.Aim = false;
    idle.CanAttack = false;
    return idle;
}

void Player::DriveBody() {
    AnimationController* driver = AnimController();
    if (!driver) return;
    AnimationController::Input record;
    record.camMove = move;
    record.inputMove = {inputs.moveInput.x, inputs.moveInput.y, 0.f};
    record.lookPos = lookPos;
    // Taken from the chosen state, not from the slot, so a sprint or an aim that won over the
    // crouch also reaches the driver as no crouch.
    record.crouch = state == MoveState::Crouch;
    record.jump = inputs.jump && !MoveToCar;
    record.die = Dead;
    record.reset = inputs.reset;
    record.smoothAimRotation = false;
    record.aimTurn = false;
    record.sprint = inputs.sprint && !MoveToCar;
    record.shootRope = inputs.shootRope;
    // The lasting mode keeps this true through FlySprint and FlyAim, which are only passing states
    // of the same flight.
    record.fly = defMoveState == MoveState::Fly;
    // The driver gets a pointer to the member, not a copy, so the attack request must be complete
    // before this call.
    record.AttackState = &attack;
    driver->Move(record);
}

// ---------------------------------------------------------------------------------------------
// Move states and their camera sets

void Player::SelectMoveState(bool aim, const AttackState& attackState) {
    AnimationController* driver = AnimController();
    const bool flyToggle = driver && driver->UseSuperFly && inputs.fly && driver->CanStartSuperFly();
    const bool flying = defMoveState == MoveState::Fly;
    if (inputs.sprint && !inputs.fly && !needToSwitchDefMoveState) {
        // In the air on foot a sprint gives Default, so the sprint camera and its shake need
        // ground under him; in flight there is no such condition.
        if (flying)
            state = MoveState::FlySprint;
        else
            state = driver && driver->AnimOnGround ? MoveState::Sprint : MoveState::Default;
    } else if ((aim || attackState.Aim) && !needToSwitchDefMoveState) {
        state = flying ? MoveState::FlyAim : MoveState::Aim;
    } else if (inputs.crouch && !needToSwitchDefMoveState) {
        state = MoveState::Crouch;
    } else if (flyToggle) {
        // The state stays; the toggle applies once the Fly input is let go.
        const float now = engine::Time::GameTime();
        // Example: Fly pressed on the ground at 10.0 s sets the lasting mode to Fly while `state`
        // stays. Still held, it cannot toggle back until more than 0.3 s have passed. The start
        // value of -1e9 lets the first toggle through at once.
        if (now - moveStateSwitchTime > kFlyToggleInterval) {
            defMoveState = flying ? MoveState::Default : MoveState::Fly;
            needToSwitchDefMoveState = true;
            moveStateSwitchTime = now;
        }
    } else {
        // Reached with no toggle under way: the pending switch is done and the lasting mode
        // becomes the visible state.
        needToSwitchDefMoveState = false;
        state = defMoveState;
    }
}

void Player::SwitchControlsSubPanel(MoveState previous) {
    if (state == previous) return;
    if (!UI::ControlsPanelManager::TryInstance()) return;
    // Only Fly and Default change the panel. Going from Fly to FlySprint or FlyAim keeps the
    // flight panel, and aiming on foot keeps the one in use.
    if (state == MoveState::Fly) UI::Controls::SetControlsSubPanel(UI::ControlsType::Character, 1);
    if (state == MoveState::Default) UI::Controls::SetControlsSubPanel(UI::ControlsType::Character, 0);
}

void Player::SetCameraSet(const char* name) {
    if (Modes::CameraMode* current = mode.Get()) current->SetCameraConfigMode(name);
}

// `nearWalls` remembers which side of the change he is on, so a camera set is sent once on coming
// near and once on leaving, not on every step.
void Player::UpdateNearWallsCamera() {
    AnimationController* driver = AnimController();
    const bool near = driver && driver->FlyNearWalls();
    if (near && !nearWalls) {
        SetCameraSet("SuperFlyNearWalls");
        nearWalls = true;
    } else if (!near && nearWalls) {
        SetCameraSet(state == MoveState::FlySprint ? "SuperFlySprint" : "SuperFly");
        nearWalls = false;
    }
}

CameraEffect* Player::SprintShakeEffect() {
    EffectManager* effects = EffectManager::TryInstance();
    return effects ? effects->Create(CameraEffects::Type::SprintShake) : nullptr;
}

void Player::ApplyCameraSet(MoveState previous, const AttackState& attackState) {
    if (state == previous) return;
    switch (state) {
        case MoveState::Default:
            SetCameraSet("Default");
            break;
        case MoveState::Aim:
        case MoveState::FlyAim:
            // The set follows the attack request on the step the aim begins: a ranged state other
            // than None gives "Aim", everything else "MeleeAim".
            SetCameraSet(attackState.RangedAttackState != Weapons::RangedAttackState::None ? "Aim"
                                                                                           : "MeleeAim");
            break;
        case MoveState::Crouch:
            SetCameraSet("Crouch");
            break;
        case MoveState::Sprint:
            SetCameraSet("Sprint");
            if (CameraEffect* shake = SprintShakeEffect()) {
                // The looping shake does not end by itself; the test after the switch stops it on
                // the way out of Sprint, whichever state follows.
                shake->Loop = true;
                shake->Play();
            }
            break;
        case MoveState::Fly:
            SetCameraSet("SuperFly");
            break;
        case MoveState::FlySprint:
            SetCameraSet("SuperFlySprint");
            break;
    }
    if (previous == MoveState::Sprint) StopSprintShake();
}

void Player::StopSprintShake() {
    EffectManager* effects = EffectManager::TryInstance();
    if (!effects) return;
    if (CameraEffect* shake = effects->Create(CameraEffects::Type::SprintShake)) shake->Stop();
}

// ---------------------------------------------------------------------------------------------
// Stamina

void Player::ProceedStamina() {
    Stats::CharacterStat& stamina = stats.stamina;
    AnimationController* driver = AnimController();
    const float forward = driver ? driver->GetForwardAmount() : 0.f;
    // The lasting mode decides the price, so the flight's own cost already counts before `state`
    // becomes FlySprint.
    const float cost = defMoveState == MoveState::Fly ? StaminaPerFlySprint : StaminaPerSprint;
    const float dt = engine::Time::DeltaTime();

    StaminaRefillDelay -= dt;
    // Tested before unaffordable inputs are dropped below, so a held sprint or jump blocks the
    // refill even when he is too tired for it. He has to let go to recover.
    if (StaminaRefillDelay <= 0.f && !inputs.sprint && !inputs.jump && forward < 0.5f && !IsSwiming)
        stamina.DoFixedUpdate();
    if (IsSwiming) stamina.SetAmount(-StaminaPerSwim * dt);
    // The cost per second serves as the least he must have left, while a step takes only its
    // share: at 0.4 and a step of 0.02 s that is 0.008. The sprint therefore ends a little above
    // zero.
    if (inputs.sprint && stamina.Current < cost) {
        inputs.sprint = false;
        if (auto* display = stamina.StatDisplay.Get()) display->OnChanged(cost);
    }
    // A refused jump is only struck out here; nothing is charged, because the price is taken when
    // the driver raises its jump event.
    if (inputs.jump && stamina.Current < StaminaPerJump) {
        inputs.jump = false;
        if (auto* display = stamina.StatDisplay.Get()) display->OnChanged(StaminaPerJump);
    }
    // Sprinting without forward motion, for example against an obstacle that stops him, costs
    // nothing and does not restart the refill delay.
    if (inputs.sprint && forward > 0.f) {
        stamina.SetAmount(-cost * dt);
        StaminaRefillDelay = StaminaRefillDelayTimeout;
    }
    // A sprint runs at full forward input however far the stick is pushed; the sideways part is
    // kept.
    if (inputs.sprint) inputs.moveInput.y = 1.f;
    OfferStaminaHelp();
    UpdateStaminaAlarm();
    // The energy weapons' ammunition text joins with the energy weapons.
}

void Player::OfferStaminaHelp() {
    // One offer per fall below the jump cost, like the empty magazine's: a declined offer does not
    // come back at every cool-down's end while the hero rests to get his breath back, and a scene
    // without the yes/no panel does not log a fresh offer every step.
    const bool low = stats.stamina.Current < StaminaPerJump;
    if (!low) {
        staminaHelpOffered = false;
        return;
    }
    if (staminaHelpOffered) return;
    // Set before the event and the offer, so an offer that fails is not tried again on the next
    // step.
    staminaHelpOffered = true;
    StaminaHelpOfferEvent();
    Shop::HelpfullAdsManager* helps = Shop::HelpfullAdsManager::TryInstance();
    if (!helps) return;
    // A `std::logic_error` from the offer is logged and the step goes on to the alarm and the
    // movement; other exceptions pass through.
    try {
        helps->OfferAssistance(Shop::HelpfullAdsType::Stamina, {});
    } catch (const std::logic_error& error) {
        engine::Log::Error(error.what());
    }
}

void Player::UpdateStaminaAlarm() {
    Stats::CharacterStat& stamina = stats.stamina;
    engine::AudioSource* alarm = StaminaAduioSource.Get();
    // With a maximum of 100 the alarm sounds below 15. The sound is started only when it is not
    // playing, or it would begin anew on every step.
    if (stamina.Current < kLowStaminaShare * stamina.Max) {
        if (alarm && !alarm->isPlaying()) alarm->Play();
        if (auto* bar = dynamic_cast<Stats::StatBar*>(stamina.StatDisplay.Get())) bar->Blink(bar->BarColor);
    } else if (alarm) {
        alarm->Stop();
    }
}

// Called through the driver's jump event, so only a jump that really happens is paid for.
void Player::ChangeStaminaForJump() {
    stats.stamina.SetAmount(-StaminaPerJump);
    StaminaRefillDelay = StaminaRefillDelayTimeout;
}

// ---------------------------------------------------------------------------------------------
// Movement direction and the walk to a car door

void Player::MoveToCarFunction(const engine::Vector2& moveInput) {
    if (!MoveToCar) {
        FreeMove(moveInput);
        return;
    }
    PlayerInteractionsManager* interactions = playerInteractionsManager.Get();
    engine::GameObject* vehicle = interactions ? interactions->LastDrivableVehicle.Get() : nullptr;
    // With the car gone he is given back to the player within the same step.
    if (!vehicle) {
        StopWalkToCar();
        FreeMove(moveInput);
        return;
    }
    MoveToCarTimer += engine::Time::DeltaTime();
    // The waiting time counts only beside a slow car. Once 10 s are reached and he still may not
    // get in, the timer stays full and the test is repeated on every step.
    if (interactions->LastVehicleSpeed() > BlocketMoveToCarSpeed) {
        MoveToCarTimer = 0.f;
    } else if (MoveToCarTimer >= MoveToCarTimeout && interactions->IsAbleToInteractWithVehicle()) {
        StopWalkToCar();
        interactions->InteractionWithVehicle();
        return;
    }
    if (glm::length(vehicle->transform().position() - transform().position()) > RangeToStop) {
        StopWalkToCar();
        return;
    }
    // A sprint ends the walk too, because ProceedStamina has already set the forward input to 1.
    // This step only stops the walk; free movement starts with the next one.
    if (moveInput != engine::Vector2{0.f}) {
        StopWalkToCar();
        interactions->RemoveObstacles();
        return;
    }
    WalkToDoor(*interactions);
}

void Player::FreeMove(const engine::Vector2& moveInput) {
    engine::Transform* view = cam.Get();
    const engine::Vector3 viewForward = view ? view->forward() : transform().forward();
    const engine::Vector3 viewRight = view ? view->right() : transform().right();
    if (defMoveState == MoveState::Fly) {
        // In flight the view's height is kept, so looking up and pushing forward climbs.
        camForward = viewForward;
    } else {
        // On foot the view is laid flat and brought back to length 1, so looking down does not
        // slow him: at 60 degrees the flat part is only 0.5 long. A view straight down gives zero
        // instead of dividing by it.
        const engine::Vector3 flat{viewForward.x, 0.f, viewForward.z};
        camForward = glm::dot(flat, flat) > 0.f ? glm::normalize(flat) : engine::Vector3{0.f};
    }
    move = moveInput.y * camForward + moveInput.x * viewRight;
    // Cleared on every free step, so the next walk to a car starts with its full waiting time.
    MoveToCarTimer = 0.f;
    if (engine::NavMeshAgent* navigation = agent.Get()) navigation->SetEnabled(false);
}

// Leaves `MoveToCarTimer` and `CarToMove` as they are; the timer is cleared by the next FreeMove.
void Player::StopWalkToCar() {
    if (engine::NavMeshAgent* navigation = agent.Get()) navigation->SetEnabled(false);
    MoveToCar = false;
}

void Player::WalkToDoor(PlayerInteractionsManager& interactions) {
    engine::NavMeshAgent* navigation = agent.Get();
    engine::Transform* door = CarToMove.Get();
    if (!navigation || !door) return;
    navigation->SetEnabled(true);
    navigation->SetDestination(door->position());
    const engine::Vector3 toDoor = door->position() - transform().position();
    // The left side is a squared distance: 0.6 m gives 0.36 and is near enough, 0.8 m gives 0.64
    // and is not.
    if (glm::dot(toDoor, toDoor) <= DistanceForDoor && interactions.IsAbleToInteractWithVehicle() &&
        interactions.IsDoorFree(BlockedLayerMask)) {
        StopWalkToCar();
        interactions.InteractionWithVehicle();
    }
    engine::Vector3 toSteer = navigation->steeringTarget() - transform().position();
    if (glm::dot(toSteer, toSteer) > 0.f) toSteer = glm::normalize(toSteer);
    // The filter holds pairs, so z travels in the second part and is put back as z below.
    // Averaging softens the turns at the corners of the path.
    velocityFilter.AddSample({toSteer.x, toSteer.z});
    const engine::Vector2 average = velocityFilter.GetValue();
    const engine::Vector3 smoothed{average.x, 0.f, average.y};
    // An average of differing directions is shorter than 1, so it is brought back to full length;
    // samples that cancel out give no movement.
    move = glm::dot(smoothed, smoothed) > 0.f ? glm::normalize(smoothed) : engine::Vector3{0.f};
}

// ---------------------------------------------------------------------------------------------
// Flight wind sound

void Player::Footsteps() {
    engine::AudioSource* source = AudioSource.Get();
    if (defMoveState == MoveState::Fly) {
        if (!source) return;
        AnimationController* driver = AnimController();
        const float a =
            driver ? std::max(std::abs(driver->GetForwardAmount()), std::abs(driver->GetStrafeAmount()))
                   : 0.f;
        const float ceiling = driver ? driver->MaxHigh : 100.f;
        // The square keeps the height's share small near the ground. At half the ceiling `k` is
        // 0.25; with `a` = 0.5 the pitch is 0.6875 and the volume 0.75 times the sound setting.
        const float k = std::pow(transform().position().y / ceiling, 2.f);
        // A new clip is drawn only when the last one has ended, while the pitch and volume below
        // follow the flight on every step.
        if (!source->isPlaying()) {
            const auto& clips = FlySoundClips();
            if (!clips.empty()) {
                source->clip = clips[std::size_t(engine::Random::Range(0, int(clips.size())))];
                source->Play();
            }
            FlyingSound = true;
        }
        source->pitch = a + 0.75f * k;
        source->volume = (a + k) * SoundVolume();
        return;
    }
    // Runs once after a flight: the wind stops, and its pitch and volume are undone so that they
    // do not carry over to the next sound from this source.
    if (FlyingSound && source) {
        source->Stop();
        source->pitch = 1.f;
        source->volume = SoundVolume();
        FlyingSound = false;
    }
    Human::Footsteps();
}

const std::vector<engine::ClipRef>& Player::FlySoundClips() const {
    // The default model's wind sounds serve every model.
    if (auto* registry = GlobalComponent::PlayerManager::TryInstance()) {
        // Returns a reference to the default model's own list, not a copy; without a registry or a
        // default model this hero's list serves.
        if (Player* defaults = registry->DefaulPlayer.Get()) return defaults->FlySounds;
    }
    return FlySounds;
}

float Player::SoundVolume() {
    return ::SoundManager::instance().GetSoundValue();
}

}  // namespace Game::Character
