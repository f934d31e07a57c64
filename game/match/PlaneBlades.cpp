/*
 * Rotates the blades on each physics step and starts the sound again whenever it is found stopped.
 */
#include "match/PlaneBlades.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Game::GlobalComponent {

void PlaneBlades::OnStart() {
    audioSource = GetComponent<engine::AudioSource>();
}

void PlaneBlades::OnPhysicsStep() {
    // Slow motion also shortens the turn of each step: a speed of 30 at time scale 0.5 gives 15
    // degrees.
    const float degrees = BladesRotateSpeed * engine::Time::TimeScale();
    for (const auto& blade : Blades)
        if (engine::GameObject* b = blade.Get()) b->transform().Rotate({degrees, 0.f, 0.f});
    if (engine::AudioSource* audio = audioSource.Get(); audio && !audio->isPlaying()) audio->Play();
}

}  // namespace Game::GlobalComponent
