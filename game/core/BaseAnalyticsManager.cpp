/*
 * Writes events to the log and keeps one registered sink. OnCreate either registers this object or
 * destroys its duplicate, and OnStart then reports the first start, using a profile flag to
 * remember it across runs.
 */
#include "core/BaseAnalyticsManager.h"

#include "core/BaseProfile.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Quelmark::Analytics {

void BaseAnalyticsManager::SendIntEvent(const std::string& eventName, const std::string& valueName,
                                        int value) {
    engine::Log::Info(engine::Format("Analytics: Dummy event hit. '{0}.{1} = {2}'",
                                     {eventName, valueName, std::to_string(value)}));
}

void BaseAnalyticsManager::SendEvent(const std::string& eventName) {
    engine::Log::Info(engine::Format("Analytics: Dummy event hit. '{0}'", {eventName}));
}

void BaseAnalyticsManager::OnCreate() {
    if (BaseAnalyticsManager* live = instance.Get(); live && live != this) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    if (!transform().parent()) world().DontDestroyOnLoad(gameObject());
    OnSinkCreated();
}

void BaseAnalyticsManager::OnStart() {
    if (instance.Get() != this) return;
    if (!BaseProfile::ResolveValue<bool>(FirstStartKey, true)) return;
    // Clearing the flag before sending means an interruption between the two loses the event
    // rather than repeating it at the next start.
    BaseProfile::StoreValue<bool>(false, FirstStartKey);
    SendEvent(FirstStartKey);
}

void BaseAnalyticsManager::OnDestroy() {
    // A destroyed duplicate also comes through here and must not clear the live sink.
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Quelmark::Analytics
