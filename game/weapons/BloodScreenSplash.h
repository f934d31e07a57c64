#pragma once
#include <string>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"

namespace Game::Weapons {

/// Blood over the whole screen after a hit, fading out over FadeoutTimer.
class BloodScreenSplash : public engine::Component, public Game::Core::SceneSingleton<BloodScreenSplash> {
  public:
    static constexpr const char* ClassName = "BloodScreenSplash";

    /// Seconds the splash takes to fade.
    float FadeoutTimer = 1.f;
    float MaxAlpha = 0.5f;
    /// Name of the overlay texture.
    std::string bloodTexture;
    /// Seconds of fade left.
    float timeout = 0.f;

    /// Shows the splash at full strength.
    void Hit() { timeout = FadeoutTimer; }
    /// The overlay's alpha this frame.
    float Alpha() const { return alpha; }

    void OnCreate() override { RegisterInstance(*this); }
    void OnDestroy() override { UnregisterInstance(*this); }
    void OnFrame() override;
    void OnGui() override;

  private:
    float alpha = 0.f;
};

}  // namespace Game::Weapons
