#pragma once
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "quests/IEvent.h"

namespace Game::GlobalComponent::Qwest {

/// The scene's game-event hub: senders call Instance().Event(), which hands every event on at
/// once to each receiver (the quest tasks and achievements), in the order they were added.
class GameEventManager : public engine::Component, public Game::Core::SceneSingleton<GameEventManager> {
  public:
    static constexpr const char* ClassName = "GameEventManager";

    /// The dispatcher behind Event().
    class GameEvent : public IEvent {
      public:
        explicit GameEvent(GameEventManager& manager) : manager(manager) {}
        void NpcKilledEvent(const engine::Vector3& position, Character::Faction npcFaction,
                            Character::HitEntity* victim, Character::HitEntity* killer) override;

      private:
        GameEventManager& manager;
    };

    /// The receiver senders call.
    IEvent& Event() { return event; }
    /// Adds a receiver of every event; it must stay alive while added.
    void AddReceiver(IEvent& receiver) { receivers.push_back(&receiver); }
    void RemoveReceiver(IEvent& receiver) { std::erase(receivers, &receiver); }

    void OnCreate() override;
    void OnDestroy() override;

  private:
    GameEvent event{*this};
    std::vector<IEvent*> receivers;
};

}  // namespace Game::GlobalComponent::Qwest
