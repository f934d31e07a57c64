#pragma once
#include <string>

namespace Quelmark::Analytics {

/// Where the game's analytics events go.
class IAnalyticsManager {
  public:
    virtual ~IAnalyticsManager() = default;
    /// An event carrying one named int value.
    virtual void SendIntEvent(const std::string& eventName, const std::string& valueName, int value) = 0;
    /// An event without values.
    virtual void SendEvent(const std::string& eventName) = 0;
};

}  // namespace Quelmark::Analytics
