/*
 * Takes knock-down immunity on the player for a combo and gives it back when the combo clears. The
 * two hold flags record what was taken, so further stacks add nothing and a clear without holds
 * changes nothing.
 */
#include "weapons/ImuneToFallCombo.h"

#include "player/Player.h"
#include "player/PlayerManager.h"

namespace Game::Weapons {

void ImuneToFallCombo::AddStackEffect() {
    // The player is looked up only while nothing is held, so that holds are given back to the
    // player they were taken on.
    if (!holdsCollision && !holdsExplosion) {
        auto* players = GlobalComponent::PlayerManager::TryInstance();
        player = players ? players->Player.Get() : nullptr;
        if (Character::Player* target = player.Get()) {
            savedCollisionInvul = target->RDCollInvul();
            savedExplosionInvul = target->RDExpInvul();
        }
    }
    Character::Player* target = player.Get();
    if (!target) return;
    if (CollisionInvul && !holdsCollision) target->SetRDCollInvul(true), holdsCollision = true;
    if (ExplosionInvul && !holdsExplosion) target->SetRDExpInvul(true), holdsExplosion = true;
}

void ImuneToFallCombo::ClearStacksEffects() {
    if (Character::Player* target = player.Get()) {
        if (holdsCollision) target->SetRDCollInvul(false);
        if (holdsExplosion) target->SetRDExpInvul(false);
    }
    holdsCollision = holdsExplosion = false;
}

}  // namespace Game::Weapons
