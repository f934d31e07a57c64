/*
 * Switches lists of particle systems, trails and scene objects on and off as an effect starts and
 * ends. The particle classes build on each other: each override calls its base first and then
 * handles its own list, so a trailed effect also plays the looped and one-shot particles. Empty
 * references in the lists are skipped.
 */
#include "weapons/ComboVFX.h"

#include "core/GameManager.h"
#include "engine/base/Log.h"

namespace Game::Weapons {

namespace {

// A line is logged only when both the class's own flag and the game-wide debug switch are on.
void Trace(bool own, const engine::Component& fx, const char* what) {
    if (own && GameManager::ShowDebugs) engine::Log::Debug(fx.gameObject().name() + " " + what);
}

}  // namespace

void BaseParticlesVFX::ActivateFX() {
    Trace(DebugLog_BaseParticlesVFX, *this, "particles on");
    for (const auto& ref : ParticleEffects)
        if (engine::ParticleSystem* system = ref.Get()) system->Play();
}

void BaseParticlesVFX::DeactivateFX() {
    Trace(DebugLog_BaseParticlesVFX, *this, "particles off");
    for (const auto& ref : ParticleEffects)
        if (engine::ParticleSystem* system = ref.Get()) system->Stop();
}

// The one-shot systems have no counterpart on deactivation: the inherited DeactivateFX stops just
// the ParticleEffects list.
void BaseComboVFX::ActivateFX() {
    BaseParticlesVFX::ActivateFX();
    Trace(DebugLog_BaseComboVFX, *this, "one-shot particles");
    for (const auto& ref : OneshotParticles)
        if (engine::ParticleSystem* system = ref.Get()) system->Emit(1);
}

void TrailedComboVFX::ShowTrails(bool show) const {
    Trace(DebugLog_TrailedComboVFX, *this, show ? "trails shown" : "trails hidden");
    for (const auto& ref : Trails)
        if (engine::LineRenderer* trail = ref.Get()) trail->SetEnabled(show);
}

void TrailedComboVFX::ActivateFX() {
    BaseComboVFX::ActivateFX();
    ShowTrails(true);
}

void TrailedComboVFX::DeactivateFX() {
    BaseComboVFX::DeactivateFX();
    ShowTrails(false);
}

void BaseObjectsVFX::ShowObjects(bool show) const {
    Trace(DebugLog_BaseObjectsVFX, *this, show ? "objects shown" : "objects hidden");
    for (const auto& ref : Objects)
        if (engine::GameObject* object = ref.Get()) object->SetActive(show);
}

void BaseObjectsVFX::ActivateFX() {
    ShowObjects(true);
}

void BaseObjectsVFX::DeactivateFX() {
    ShowObjects(false);
}

}  // namespace Game::Weapons
