#pragma once
#include <string>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Game::UI {

/// The single pulsing warning panel with a message: outside the safe zone, flying too high, a
/// drowning vehicle. The first message stays until the warning is cleared.
class DangerIndicator
    : public engine::Component,
      public Game::Core::SceneSingleton<DangerIndicator, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "DangerIndicator";

    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> Text;
    /// Opacity change per frame.
    float Duration = 0.01f;
    float MaxAlpha = 1.f;
    float MinAlpha = 0.f;

    bool IsActive() const { return active; }
    /// Shows `message` unless a warning shows already.
    void Activate(const std::string& message);
    void Deactivate();

    void OnCreate() override;
    void OnDestroy() override;

  private:
    /// One pulse step at the end of every frame while active.
    engine::Routine Pulsate();
    void PulseStep(engine::Image& image);

    bool active = false;
    engine::RoutineHandle pulsation;
    engine::Ref<engine::Image> panelImage;
    bool increase = true;
};

}  // namespace Game::UI
