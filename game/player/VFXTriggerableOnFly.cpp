#include "player/VFXTriggerableOnFly.h"

#include "player/Player.h"
#include "player/PlayerManager.h"

namespace Game::Character {

using Weapons::TriggerableVFX;

void VFXTriggerableOnFly::OnStart() {
    if (auto* registry = GlobalComponent::PlayerManager::TryInstance()) {
        player = registry->DefaulPlayer;
        driver = registry->DefaulAnimationController;
    }
    // Systems that play on their own from the start would show the flight effect on the street.
    if (Player* p = player.Get(); p && p->IsFlying())
        StartVFX();
    else
        StopVFX();
    SetTriggerEvent();
}

void VFXTriggerableOnFly::SetTriggerEvent() {
    // The events hold this component weakly, so a destroyed effect is never called.
    TriggerableVFX* self = this;
    if (auto* d = driver.Get()) {
        d->StartSuperFlyEvent.Add(self, &TriggerableVFX::StartVFX);
        d->StopSuperFlyEvent.Add(self, &TriggerableVFX::StopVFX);
    }
    if (Player* p = player.Get()) {
        p->PlayerDisableEvent.Add(self, &TriggerableVFX::StopVFX);
        p->PlayerEnableEvent.Add(self, &TriggerableVFX::StopVFX);
    }
}

void VFXTriggerableOnFly::UnsetTriggerEvent() {
    TriggerableVFX* self = this;
    if (auto* d = driver.Get()) {
        d->StartSuperFlyEvent.Remove(self, &TriggerableVFX::StartVFX);
        d->StopSuperFlyEvent.Remove(self, &TriggerableVFX::StopVFX);
    }
    if (Player* p = player.Get()) {
        p->PlayerDisableEvent.Remove(self, &TriggerableVFX::StopVFX);
        p->PlayerEnableEvent.Remove(self, &TriggerableVFX::StopVFX);
    }
}

}  // namespace Game::Character
