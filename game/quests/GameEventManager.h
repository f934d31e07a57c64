#pragma once
#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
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
        void PlayerDeadEvent(SuicideAchievment::DethType cause) override;
        void NpcKilledEvent(const engine::Vector3& position, Character::Faction npcFaction,
                            Character::HitEntity* victim, Character::HitEntity* killer) override;
        void GetLevelEvent(int level) override;

      private:
        GameEventManager& manager;
    };

    /// The receiver senders call.
    IEvent& Event() { return event; }
    /// Adds a receiver of every event. A receiver that is a scene object or component is held
    /// weakly: once destroyed it is skipped.
    void AddReceiver(IEvent& receiver) {
        deadReceivers.Add(&receiver, &IEvent::PlayerDeadEvent);
        receivers.Add(&receiver, &IEvent::NpcKilledEvent);
        levelReceivers.Add(&receiver, &IEvent::GetLevelEvent);
    }
    /// As AddReceiver, skipped once `owner` is destroyed (for a receiver owned by a component).
    void AddReceiver(IEvent& receiver, const engine::Object& owner) {
        deadReceivers.Add(owner, &receiver, &IEvent::PlayerDeadEvent);
        receivers.Add(owner, &receiver, &IEvent::NpcKilledEvent);
        levelReceivers.Add(owner, &receiver, &IEvent::GetLevelEvent);
    }
    void RemoveReceiver(IEvent& receiver) {
        while (deadReceivers.Contains(&receiver, &IEvent::PlayerDeadEvent))
            deadReceivers.Remove(&receiver, &IEvent::PlayerDeadEvent);
        while (receivers.Contains(&receiver, &IEvent::NpcKilledEvent))
            receivers.Remove(&receiver, &IEvent::NpcKilledEvent);
        while (levelReceivers.Contains(&receiver, &IEvent::GetLevelEvent))
            levelReceivers.Remove(&receiver, &IEvent::GetLevelEvent);
    }

    void OnCreate() override;
    void OnDestroy() override;

  private:
    GameEvent event{*this};
    engine::Event<void(SuicideAchievment::DethType)> deadReceivers;
    engine::Event<void(const engine::Vector3&, Character::Faction, Character::HitEntity*,
                       Character::HitEntity*)>
        receivers;
    engine::Event<void(int)> levelReceivers;
};

}  // namespace Game::GlobalComponent::Qwest
