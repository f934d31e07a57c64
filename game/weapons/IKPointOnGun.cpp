/*
 * Ties the left hand of a character to this point while the object is enabled. OnEnable finds a
 * handler and takes the hand, OnFrame moves the handler's hand target here, and OnDisable gives
 * the hand back to that same handler.
 */
#include "weapons/IKPointOnGun.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "weapons/ShootinIKHandler.h"

namespace IKanimations {

void IKPointOnGun::OnEnable() {
    // The character holding the gun first; a gun lying in the world uses the scene's handler.
    Game::Weapons::ShootinIKHandler* handler = GetComponentInParent<Game::Weapons::ShootinIKHandler>();
    if (!handler) handler = Game::Weapons::ShootinIKHandler::TryInstance();
    // Stored even when null, so that OnDisable cannot release a hand on a handler from an earlier
    // enable.
    IKHandler = handler;
    if (!handler) return;
    handler->TakeHand(*this);
    LeftHandTargetOnPlayer = handler->leftIKHandTarget;
    LeftHandHintOnPlayer = handler->leftIKHandHint;
}

void IKPointOnGun::OnDisable() {
    if (Game::Weapons::ShootinIKHandler* handler = IKHandler.Get()) handler->ReleaseHand(*this);
}

void IKPointOnGun::OnFrame() {
    const Game::Weapons::ShootinIKHandler* handler = IKHandler.Get();
    if (!handler) return;
    // Read from the handler each frame, so a target replaced after OnEnable is followed.
    if (engine::Transform* target = handler->leftIKHandTarget.Get()) {
        target->SetPosition(transform().position());
        return;
    }
    engine::Transform* playerHint = LeftHandHintOnPlayer.Get();
    const engine::Transform* gunHint = LeftHandHintOnWeapon.Get();
    if (playerHint && gunHint) playerHint->SetPosition(gunHint->position());
}

}  // namespace IKanimations
