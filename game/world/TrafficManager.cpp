#include "world/TrafficManager.h"

#include <stdexcept>

TrafficManager& TrafficManager::Instance() {
    if (!instance) throw std::logic_error("TrafficManager is not initialized");
    return *instance;
}

void TrafficManager::OnCreate() {
    instance = this;
}

void TrafficManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
