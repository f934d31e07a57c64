#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// A simple CPU particle system: particles leave the object's position in a cone around its
/// forward, move in a straight line under gravity and die after their lifetime. Drawn as
/// camera-facing squares, unlit, blended; their colour fades out over the last quarter of life.
/// Steps in OnFrame with the scaled frame time (a paused game freezes it).
class ParticleSystem : public Renderer {
  public:
    struct Particle {
        Vector3 position{0.f};
        Vector3 velocity{0.f};
        /// Seconds left, and seconds at birth.
        float remainingLifetime = 0.f;
        float startLifetime = 0.f;
        float size = 0.f;
        Color color;
    };

    /// Seconds a particle lives; default 1.
    float startLifetime = 1.f;
    /// World units per second; default 5.
    float startSpeed = 5.f;
    /// Edge of a particle's square, world units; default 0.2.
    float startSize = 0.2f;
    Color startColor;
    /// Particles emitted per second while playing; default 10.
    float rateOverTime = 10.f;
    /// Most particles alive at once; default 1000.
    int maxParticles = 1000;
    /// Times the world's gravity (9.81 down); default 0.
    float gravityModifier = 0.f;
    /// Half-angle of the emission cone, degrees; default 25.
    float coneAngle = 25.f;
    /// Seconds of emission in one cycle; default 5.
    float duration = 5.f;
    /// Starts a new cycle at the end of one; default on.
    bool loop = true;
    /// Plays before the first frame step; default on.
    bool playOnAwake = true;

    void Play();
    /// Stops emitting; live particles run out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    /// Advances by `seconds` (OnFrame does this with the frame time).
    void Simulate(float seconds);
    /// Emitting, or still has live particles after a Stop.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    Bounds bounds() const override;
    void Collect(CameraPass& pass) const override;
    void OnStart() override;
    void OnFrame() override;

  private:
    std::vector<Particle> particles_;
    float time_ = 0.f;
    float emitDebt_ = 0.f;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
