#pragma once
#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"

/// The city's traffic: for now only its registration and the density limits that the quality
/// settings write; spawning belongs to the traffic itself. Instance() is the registered manager
/// (the newest) and throws std::logic_error("TrafficManager is not initialized") without one.
class TrafficManager : public engine::Component, public Game::Core::SceneSingleton<TrafficManager> {
  public:
    static constexpr const char* ClassName = "TrafficManager";

    /// The most pedestrians the traffic keeps.
    int MaxCountPedestrians = 5;
    /// The most vehicles the traffic keeps.
    int MaxCountVehicles = 5;

    void OnCreate() override { RegisterInstance(*this); }
    void OnDestroy() override { UnregisterInstance(*this); }
};
