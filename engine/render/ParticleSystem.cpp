/*
 * Spawns, moves and ages particles, then draws each as a camera-facing square. OnStart may call
 * Play; OnFrame calls Simulate, which moves the live particles, removes the dead and calls Emit
 * for new ones. emitting_ controls spawning by rate, while playing_ lasts until Stop or Simulate
 * finds emission over and no particles left.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

void ParticleSystem::Play() {
    // Calling Play while already emitting keeps the current cycle's time.
    if (!emitting_) time_ = 0.f;
    playing_ = emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
    playing_ = !particles_.empty();
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    const float spread = glm::radians(std::clamp(coneAngle, 0.f, 180.f));
    // The square root spreads directions more evenly over the cone instead of bunching them at its
    // axis: a random 0.25 tilts by half the spread. Particles beyond maxParticles are dropped, not
    // postponed.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // A direction in the cone: tilt off forward by up to the half-angle, at a random heading.
        float tilt = spread * std::sqrt(Random::Value()), heading = Random::Range(0.f, 360.f);
        Vector3 local =
            AngleAxis(heading, Vec3::Forward) * (AngleAxis(glm::degrees(tilt), Vec3::Right) * Vec3::Forward);
        Particle p;
        // Position and velocity are in world space, so a particle does not follow the object after
        // birth.
        p.position = t.position();
        p.velocity = t.TransformDirection(local) * startSpeed;
        p.remainingLifetime = p.startLifetime = startLifetime;
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
    if (!particles_.empty()) playing_ = true;
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.f) return;
    const Vector3 gravity = Vector3(0.f, -9.81f, 0.f) * gravityModifier;
    for (Particle& p : particles_) {
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        p.remainingLifetime -= seconds;
    }
    // Removal comes before emission, so the dead free their places under maxParticles and new
    // particles are not aged by this step.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.f; });
    if (emitting_) {
        time_ += seconds;
        // Carries the fraction of a particle between steps: at rate 10 and steps of 0.0625 s the
        // debt is 0.625, then 1.25, which emits one and keeps 0.25.
        emitDebt_ += rateOverTime * seconds;
        int count = int(emitDebt_);
        emitDebt_ -= float(count);
        Emit(count);
        if (time_ >= duration) {
            // The remainder keeps the overshoot: 5.2 s in a 5 s cycle becomes 0.2. The floor
            // avoids a remainder by zero.
            if (loop)
                time_ = std::fmod(time_, std::max(duration, 1e-3f));
            else
                emitting_ = false;
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
    Bounds b(transform().position(), Vec3::Zero);
    for (const Particle& p : particles_) b.Encapsulate(p.position);
    // Half a square's diagonal is about 0.71 of its edge, so a full startSize covers particles
    // born at that size.
    b.extents += Vector3(startSize);
    return b;
}

void ParticleSystem::Collect(CameraPass& pass) const {
    const Color tint = materialColor();
    for (const Particle& p : particles_) {
        // With a lifetime of 2 s, fade is 1 until 0.5 s remain and 0.5 at 0.25 s. The floor avoids
        // dividing by a zero lifetime.
        float fade = std::clamp(p.remainingLifetime / (0.25f * std::max(p.startLifetime, 1e-3f)), 0.f, 1.f);
        Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a * fade};
        Vector3 r = pass.right * (p.size * 0.5f), u = pass.up * (p.size * 0.5f);
        Vector3 q = p.position;
        pass.overlay.insert(
            pass.overlay.end(),
            {{q - r - u, c}, {q - r + u, c}, {q + r + u, c}, {q - r - u, c}, {q + r + u, c}, {q + r - u, c}});
    }
}

void ParticleSystem::OnStart() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnFrame() {
    Simulate(Time::DeltaTime());
}

}  // namespace engine
