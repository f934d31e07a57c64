/*
 * Chooses the clips of the hero's footsteps from what he stands in or on. Each physics step asks
 * the sensor about water first, then about the nearest solid ground, whose material name gives the
 * surface. The player's list is replaced only when that surface changes or the list is empty.
 * AddHeroSounds fills the list with asphalt steps, matching the surface the component starts from.
 */
#include "content/player/HeroSounds.h"

#include <string>

#include "character/SurfaceSensor.h"
#include "content/core/SceneSounds.h"
#include "content/core/SoundClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "player/Player.h"

namespace content {

// Names match exactly and by case, except the facades, which match by prefix: "FacadeBrick" is
// metal, "OldFacade" falls through to asphalt.
FootstepSurface SurfaceOfMaterial(const std::string& materialName) {
    if (materialName == "Lawn") return FootstepSurface::Grass;
    if (materialName.rfind("Facade", 0) == 0) return FootstepSurface::Metal;
    if (materialName == "LakeBed" || materialName == "Water") return FootstepSurface::Water;
    return FootstepSurface::Asphalt;
}

std::vector<engine::ClipRef> FootstepClips(FootstepSurface surface) {
    switch (surface) {
        case FootstepSurface::Grass:
            return {SoundClip("Footstep_Grass"), SoundClip("Footstep_Grass2")};
        case FootstepSurface::Metal:
            return {SoundClip("Footstep_Metal"), SoundClip("Footstep_Metal2")};
        case FootstepSurface::Water:
            return {SoundClip("Footstep_Water"), SoundClip("Footstep_Water2")};
        case FootstepSurface::Asphalt:
            break;
    }
    return {SoundClip("Footstep_Asphalt"), SoundClip("Footstep_Asphalt2")};
}

FootstepSurface HeroFootsteps::GroundSurface() {
    // The nearest solid hit under his feet; the water's surface is a trigger and is told apart
    // by the sensor itself.
    engine::Collider* ground = nullptr;
    float nearest = 0.f;
    for (const engine::RaycastHit& hit : sensor->SurfaceRaycastHits()) {
        if (!hit.collider || hit.collider->isTrigger()) continue;
        // On equal distances the first hit stays: of 0.4, 0.2 and 0.2 the second wins.
        if (ground && hit.distance >= nearest) continue;
        ground = hit.collider;
        nearest = hit.distance;
    }
    // The material is looked up only when the collider changes; with no ground the surface goes
    // back to asphalt.
    if (ground == ground_.Get()) return groundSurface_;
    ground_ = ground;
    const auto* renderer = ground ? ground->GetComponent<engine::Renderer>() : nullptr;
    const auto& material = renderer ? renderer->sharedMaterial() : nullptr;
    groundSurface_ = material ? SurfaceOfMaterial(material->name) : FootstepSurface::Asphalt;
    return groundSurface_;
}

void HeroFootsteps::OnPhysicsStep() {
    Game::Character::Player* hero = player.Get();
    if (!hero || !sensor) return;
    // In water the ground is not examined, so the remembered collider waits until he is out.
    const FootstepSurface now = sensor->InWater() ? FootstepSurface::Water : GroundSurface();
    if (now == surface_ && !hero->footsteps.empty()) return;
    surface_ = now;
    hero->footsteps = FootstepClips(now);
}

void AddHeroSounds(engine::GameObject& hero, Game::Character::Player& player) {
    engine::AudioSource& source = AddInGameSource(hero, kHeroSoundFullWithin, 60.f);
    player.AudioSource = &source;
    player.footsteps = FootstepClips(FootstepSurface::Asphalt);
    player.SwimSplashes = FootstepClips(FootstepSurface::Water);
    player.FlySounds = {SoundClip("Wind")};
}

// Until both references are set, the physics step does nothing.
void AddHeroFootsteps(engine::GameObject& hero, Game::Character::Player& player,
                      Game::Character::SurfaceSensor& sensor) {
    auto& steps = hero.AddComponent<HeroFootsteps>();
    steps.player = &player;
    steps.sensor = &sensor;
}

}  // namespace content
