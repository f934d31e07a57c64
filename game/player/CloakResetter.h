#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Character {

/// The cloth of a cape: its simulation runs while the component is enabled. The engine has no
/// cloth solver yet; this is the switch the cape's code turns, and the solver will read it.
class Cloth : public engine::Component {};

/// Pauses a cape's cloth for `Frames` frames each time the model is enabled again, so the cape
/// does not fling itself across the distance the model moved while it was hidden.
class CloakResetter : public engine::Component {
  public:
    bool DebugLog = false;
    /// The cape's cloth; taken from this object at start when not set.
    engine::Ref<Cloth> cloak;
    /// Frames the cloth stays paused after an enabling.
    int Frames = 1;

    bool Reseted() const { return reseted; }

    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;

  private:
    int framesToWait = 0;
    bool reseted = false;
};

}  // namespace Game::Character
