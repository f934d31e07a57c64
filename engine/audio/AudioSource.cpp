#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSource::OnEnable() {
    system_ = &AudioSystem::Of(world());
    system_->AddSource(*this);
    position = transform().position();
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (system_) system_->RemoveSource(*this);
    system_ = nullptr;
}

AudioSource::~AudioSource() {
    // Systems outlive every object of their world, so the registration can still be dropped here.
    if (system_) system_->RemoveSource(*this);
}

}  // namespace engine
