#pragma once
#include <string>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace Game::UI {

/// A text with the participants left and the player's kills. The match writes its own HUD line
/// and does not feed this one. Instance() throws "AliveCounter is not initialized" without one.
class AliveCounter : public engine::Component,
                     public Game::Core::SceneSingleton<AliveCounter, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "AliveCounter";

    engine::Ref<engine::Text> countText;
    std::string text = "剩余 ";
    int aliveNumber = 0;
    int playterKills = 0;

    void ChangeAliveCount(int curCount);
    void ChangePlayerKillsCount(int curCount);

    void OnCreate() override;
    void OnDestroy() override;

  private:
    void Refresh();
};

}  // namespace Game::UI
