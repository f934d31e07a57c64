#pragma once
#include <string>

#include "core/IAnalyticsManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Quelmark::Analytics {

/// The analytics sink: no analytics service exists, so every event is only written to the log
/// ("Analytics: Dummy event hit. '...'") and nothing leaves the device. A persistent singleton:
/// the first one registers and survives scene loads, a later copy destroys its own object.
/// Sends "Quelmark-is-first-start" once per installation, when it first starts.
class BaseAnalyticsManager : public engine::Component, public IAnalyticsManager {
  public:
    /// Profile key of the first-start flag (bool, default true); the resets keep it.
    static constexpr const char* FirstStartKey = "Quelmark-is-first-start";

    /// The registered sink; null when none is alive.
    static IAnalyticsManager* Instance() { return instance.Get(); }

    void SendIntEvent(const std::string& eventName, const std::string& valueName, int value) override;
    void SendEvent(const std::string& eventName) override;

    void OnCreate() final;
    void OnStart() override;
    void OnDestroy() override;

  protected:
    /// Runs once when this object became the registered sink (a sink's own set-up).
    virtual void OnSinkCreated() {}

  private:
    static inline engine::Ref<BaseAnalyticsManager> instance;
};

}  // namespace Quelmark::Analytics
