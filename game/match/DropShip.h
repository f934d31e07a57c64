#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class CanvasGroup;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Game::Character {
class Player;
namespace CharacterController {
class AnimationController;
}
namespace Modes {
class CameraMode;
}
}  // namespace Game::Character

namespace Game::GlobalComponent {

/// The aircraft of the air drop: it carries the hidden player at a fixed altitude along a chord
/// across the zone's start circle and lets him out with the parachute open at the chord's end (or
/// earlier, through Drop); he lands with the normal controls; the aircraft flies on, fades its
/// engine and vanishes 10 s after the drop.
class DropShip : public engine::Component {
  public:
    // ---- Scene settings ----
    float FlightVelocity = 40.f;
    float FlightAltitude = 150.f;
    engine::Ref<engine::GameObject> CargoHold;
    engine::Ref<engine::GameObject> Plane;
    engine::Ref<engine::GameObject> Parachute;
    engine::Ref<engine::GameObject> DropPoint;
    /// HUD parts hidden during the flight, shown again on landing.
    std::vector<engine::Ref<engine::GameObject>> UIElementsForDisable;
    /// HUD parts the hero switches on and off himself by his state (his ability buttons come back
    /// on their own in the air), so hiding them would not hold: their groups, off otherwise, are
    /// switched on from the flight's start until landing to make them unseen and let touches through.
    std::vector<engine::Ref<engine::CanvasGroup>> UIGroupsForDisable;
    /// Shown during the flight.
    engine::Ref<engine::GameObject> ParachuteButton;
    /// Hidden during the flight, shown at the drop.
    engine::Ref<engine::GameObject> MoveJoystick;
    /// The mode the camera manager activates on its next start after the drop.
    engine::Ref<Character::Modes::CameraMode> ThirdPersonCameraMode;
    bool isDebug = false;

    /// Set on landing; the match clock waits for it.
    bool Landed() const { return landed; }
    /// The player rides in the hold: from the flight's start until the drop.
    bool CarriesPlayer() const { return carrying; }

    /// Starts the flight with the player hidden in the hold.
    void StartDropFlight(Character::Player& playerScript, const engine::Vector3& startPos,
                         const engine::Vector3& endPos);
    /// Lets the player out at the drop point with the parachute open (once per flight).
    void Drop();

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

  private:
    void TakeParts();
    void TakeInThePlayer(Character::Player& playerScript);
    void LetOutThePlayer(Character::Player& hero);
    void FollowWithTheCamera(Character::Player& hero);
    void Land();
    void SetPlayerDrag(float drag);
    /// On the street, in water or holding onto a wall: the canopy has done its work.
    bool HeroLanded() const;
    /// Near the end point, or past it: a fast aircraft covers more than the drop distance in a
    /// step and would otherwise fly on with him aboard.
    bool ReachedTheEnd() const;
    static void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown);
    static void ShowAll(const std::vector<engine::Ref<engine::CanvasGroup>>& groups, bool shown);

    bool landed = false;
    /// The player rides in the hold: from the flight's start until the drop.
    bool carrying = false;
    engine::Ref<Character::Player> player;
    engine::Ref<engine::Transform> playerParent;
    engine::Ref<Character::CharacterController::AnimationController> animationController;
    engine::Vector3 endPoint{0.f};
    /// Unit direction of the flight from the start to the end point; zero for a chord of no length.
    engine::Vector3 courseDirection{0.f};
    engine::Ref<engine::Rigidbody> rigidbody;
    float returnTimer = 0.f;
    bool readyToReturn = false;
    engine::Ref<engine::AudioSource> planeAudio;
};

}  // namespace Game::GlobalComponent
