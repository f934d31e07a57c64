#include "match/DropShip.h"

#include "camera/CameraManager.h"
#include "character/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "input/ControlPanel.h"
#include "player/Player.h"

namespace Game::GlobalComponent {

namespace {
constexpr float kSecondsToVanish = 10.f;
constexpr float kDropDistance = 1.f;
constexpr float kParachuteDrag = 1.f;
}  // namespace

void DropShip::OnCreate() {
    TakeParts();
}

void DropShip::TakeParts() {
    if (!rigidbody) rigidbody = GetComponent<engine::Rigidbody>();
    if (engine::GameObject* plane = Plane.Get(); plane && !planeAudio)
        planeAudio = plane->GetComponentInChildren<engine::AudioSource>(true);
}

void DropShip::ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
    for (const auto& object : objects) UI::SetShown(object.Get(), shown);
}

void DropShip::ShowAll(const std::vector<engine::Ref<engine::CanvasGroup>>& groups, bool shown) {
    for (const auto& group : groups)
        if (engine::CanvasGroup* g = group.Get()) g->SetEnabled(!shown);
}

void DropShip::StartDropFlight(Character::Player& playerScript, const engine::Vector3& startPos,
                               const engine::Vector3& endPos) {
    TakeParts();
    UI::SetShown(Plane.Get(), true);
    landed = false;
    readyToReturn = false;
    returnTimer = 0.f;
    if (engine::AudioSource* audio = planeAudio.Get()) audio->volume = 1.f;
    const engine::Vector3 start{startPos.x, FlightAltitude, startPos.z};
    endPoint = engine::Vector3{endPos.x, FlightAltitude, endPos.z};
    transform().SetPosition(start);
    const engine::Vector3 course = endPoint - start;
    courseDirection = glm::length(course) > 0.f ? glm::normalize(course) : engine::Vector3(0.f);
    if (glm::length(course) > 0.f) transform().LookAt(endPoint);
    // The mini-map would follow the aircraft here once the mini-map exists.
    ShowAll(UIElementsForDisable, false);
    ShowAll(UIGroupsForDisable, false);
    UI::SetShown(ParachuteButton.Get(), true);
    UI::SetShown(MoveJoystick.Get(), false);
    TakeInThePlayer(playerScript);
    // A chord of no length has no course: the aircraft waits there and drops at once.
    if (engine::Rigidbody* body = rigidbody.Get()) body->SetVelocity(courseDirection * FlightVelocity);
}

void DropShip::TakeInThePlayer(Character::Player& playerScript) {
    engine::Transform& hold = CargoHold ? CargoHold->transform() : transform();
    engine::Transform& body = playerScript.transform();
    // A second start while he is still aboard keeps the parent he had before the first one, so
    // the drop never leaves him hanging under the hold.
    if (!carrying || player.Get() != &playerScript) playerParent = body.parent();
    player = playerScript;
    animationController = playerScript.GetComponent<Character::CharacterController::AnimationController>();
    carrying = true;
    playerScript.gameObject().SetActive(false);
    body.SetParent(&hold);
    body.SetPosition(hold.position());
}

void DropShip::Drop() {
    Character::Player* hero = player.Get();
    if (!carrying || !hero) return;
    carrying = false;
    LetOutThePlayer(*hero);
    SetPlayerDrag(kParachuteDrag);
    if (auto* driver = animationController.Get()) driver->UnderParachute = true;
    // The mini-map would follow the player again here once the mini-map exists.
    FollowWithTheCamera(*hero);
    UI::SetShown(ParachuteButton.Get(), false);
    UI::SetShown(MoveJoystick.Get(), true);
    UI::SetShown(Parachute.Get(), true);
    returnTimer = kSecondsToVanish;
    readyToReturn = true;
    if (isDebug) engine::Log::Info("первый пошел!");
}

void DropShip::LetOutThePlayer(Character::Player& hero) {
    engine::Transform& body = hero.transform();
    body.SetParent(playerParent.Get());
    body.SetPosition(DropPoint ? DropPoint->transform().position() : transform().position());
    // He stood on the street when he boarded: his last ground contact is from there, not from
    // the sky, so only a new one may end the fall.
    if (auto* driver = animationController.Get()) driver->AnimOnGround = false;
    hero.gameObject().SetActive(true);
}

void DropShip::FollowWithTheCamera(Character::Player& hero) {
    Character::CameraManager* camera = Character::CameraManager::TryInstance();
    if (!camera) return;
    camera->SetCameraTarget(&hero.transform());
    camera->SetMode(Character::Modes::Type::ThirdPerson, false);
    camera->ActivateModeOnStart = ThirdPersonCameraMode;
}

void DropShip::SetPlayerDrag(float drag) {
    Character::Player* hero = player.Get();
    engine::Rigidbody* body = hero ? hero->rigidbody.Get() : nullptr;
    if (!body && hero) body = hero->GetComponent<engine::Rigidbody>();
    if (body) body->SetDrag(drag);
}

void DropShip::OnPhysicsStep() {
    if (returnTimer > 0.f) returnTimer -= engine::Time::FixedDeltaTime();
    if (readyToReturn) {
        if (engine::Rigidbody* body = rigidbody.Get()) body->SetVelocity(body->velocity() * 1.002f);
        if (engine::AudioSource* audio = planeAudio.Get())
            audio->volume = audio->volume <= 0.05f ? 0.f : audio->volume * 0.99f;
    } else if (carrying && ReachedTheEnd()) {
        Drop();
    }
}

bool DropShip::ReachedTheEnd() const {
    const engine::Vector3 remaining = endPoint - transform().position();
    return glm::length(remaining) < kDropDistance || glm::dot(remaining, courseDirection) <= 0.f;
}

void DropShip::OnFrame() {
    if (returnTimer <= 0.f && readyToReturn) {
        UI::SetShown(Plane.Get(), false);
        if (engine::Rigidbody* body = rigidbody.Get()) body->SetVelocity(engine::Vector3(0.f));
    }
    if (!readyToReturn || landed) return;
    if (HeroLanded()) Land();
}

bool DropShip::HeroLanded() const {
    const Character::Player* hero = player.Get();
    const auto* driver = animationController.Get();
    if (hero && hero->IsInWater) return true;
    // A hero who caught hold of a wall on the way down climbs on with his controls back: the
    // canopy and the reduced HUD would leave him hanging there with no way to jump off.
    return driver && (driver->AnimOnGround || driver->IsWallClimbing());
}

void DropShip::Land() {
    ShowAll(UIElementsForDisable, true);
    ShowAll(UIGroupsForDisable, true);
    SetPlayerDrag(0.f);
    if (auto* driver = animationController.Get()) driver->UnderParachute = false;
    UI::SetShown(Parachute.Get(), false);
    landed = true;
    if (isDebug) engine::Log::Info("приземлился");
}

}  // namespace Game::GlobalComponent
