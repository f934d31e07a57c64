/*
 * Turns three quality-related moments into named events; the sink is looked up again at each call,
 * so an event raised before one registers or after it is gone is dropped, not queued.
 */
#include "core/Analytics.h"

#include "core/BaseAnalyticsManager.h"

namespace Game::GlobalComponent {

using Quelmark::Analytics::BaseAnalyticsManager;

void Analytics::InitialQualitySet(const std::string& qualityName, int qualityValue) {
    if (auto* sink = BaseAnalyticsManager::Instance())
        sink->SendIntEvent("set-initial-quality", qualityName, qualityValue);
}

void Analytics::PlayBonusGame() {
    if (auto* sink = BaseAnalyticsManager::Instance()) sink->SendEvent("play-bonus-game");
}

void Analytics::PlayOnSlowDevice() {
    if (auto* sink = BaseAnalyticsManager::Instance()) sink->SendEvent("play-on-slow-device");
}

}  // namespace Game::GlobalComponent
