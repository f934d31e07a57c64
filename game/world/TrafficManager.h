#pragma once
#include "engine/scene/Component.h"

/// The city's traffic: for now only its registration and the density limits that the quality
/// settings write; spawning belongs to the traffic itself.
class TrafficManager : public engine::Component {
  public:
    /// The registered manager; throws std::logic_error("TrafficManager is not initialized").
    static TrafficManager& Instance();
    static TrafficManager* TryInstance() { return instance; }

    /// The most pedestrians the traffic keeps.
    int MaxCountPedestrians = 5;
    /// The most vehicles the traffic keeps.
    int MaxCountVehicles = 5;

    void OnCreate() override;
    void OnDestroy() override;

  private:
    static inline TrafficManager* instance = nullptr;
};
