/*
 * Carries an offer of help from the request to the reward. OfferAssistance checks the cool-down,
 * looks up the help, remembers it together with the caller's callback and passes its text to the
 * yes/no panel, whose buttons lead to SelectionChoosed. A refusal is reported right there; an
 * acceptance goes through the main-thread queue, if there is one, to ResolveAccepted. Between
 * these steps the offer lives in lastHelpfulAds and lastCallback. OnCreate has to run before the
 * first offer, because it fills the list that offers are looked up in.
 */
#include "shop/HelpfullAdsManager.h"

#include <stdexcept>
#include <string>

#include "core/MainThreadExecuter.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "hud/UniversalYesNoPanel.h"

using Game::Shop::HelpfullAdsType;

std::span<const engine::EnumMember<HelpfullAdsType>> engine::EnumNames<HelpfullAdsType>::Members() {
    static constexpr engine::EnumMember<HelpfullAdsType> kMembers[] = {
        {"None", HelpfullAdsType::None},
        {"Heal", HelpfullAdsType::Heal},
        {"Time", HelpfullAdsType::Time},
        {"Stamina", HelpfullAdsType::Stamina},
        {"VehicleRepair", HelpfullAdsType::VehicleRepair},
        {"Money", HelpfullAdsType::Money},
        {"Ammo", HelpfullAdsType::Ammo},
        {"FreeMoney", HelpfullAdsType::FreeMoney},
        {"FreeGems", HelpfullAdsType::FreeGems},
        {"Experience", HelpfullAdsType::Experience},
    };
    return kMembers;
}

namespace Game::Shop {

HelpfullAdsManager* HelpfullAdsManager::Instance() {
    HelpfullAdsManager* live = TryInstance();
    if (!live) engine::Log::Error("HelpfullAdsManager is not initialized");
    return live;
}

void HelpfullAdsManager::OnCreate() {
    RegisterInstance(*this);
    helps.clear();
    for (HelpfulAds* help : gameObject().GetComponentsInChildren<HelpfulAds>(true)) helps.emplace_back(*help);
    lastHelpTime = engine::Time::GameTime() - HelpTimerLength;
    answered = false;
}

// The comparison is strict: with an answer at game time 100 and a length of 60, the manager is
// still not ready at 160, but is just after it.
bool HelpfullAdsManager::IsReady() const {
    // Before the first answer an offer is possible at once, even in the frame the manager
    // was made in.
    return !answered || engine::Time::GameTime() > lastHelpTime + HelpTimerLength;
}

HelpfulAds* HelpfullAdsManager::GetAdsByType(HelpfullAdsType helpType) const {
    for (const auto& ref : helps)
        if (HelpfulAds* help = ref.Get(); help && help->HelpType() == helpType) return help;
    return nullptr;
}

void HelpfullAdsManager::OfferAssistance(HelpfullAdsType helpType, HelpCallback helpCallback) {
    if (!IsReady()) {
        if (helpCallback) helpCallback(false);
        return;
    }
    HelpfulAds* help = GetAdsByType(helpType);
    // Thrown before the offer's fields are touched, so an earlier offer still waiting for its
    // answer survives a request for a missing kind.
    if (!help)
        throw std::logic_error("HelpfullAds for " + std::string(engine::EnumName(helpType)) +
                               " type not found!");
    // A newer offer replaces one still waiting for its answer.
    lastHelpfulAds = help;
    lastCallback = std::move(helpCallback);
    pending = true;
    engine::Log::Info("Help offer (" + std::string(engine::EnumName(helpType)) + "): " + help->Message);
    ShowOffer(*help);
    OfferShownEvent(helpType);
}

void HelpfullAdsManager::ShowOffer(const HelpfulAds& help) {
    UI::UniversalYesNoPanel* panel = UI::UniversalYesNoPanel::TryInstance();
    if (!panel) return;
    // The panel may outlive this manager, so the buttons hold a weak reference and an answer that
    // comes too late does nothing.
    engine::Ref<HelpfullAdsManager> self(*this);
    auto answer = [self](bool accepted) {
        return [self, accepted] {
            if (HelpfullAdsManager* manager = self.Get()) manager->SelectionChoosed(accepted);
        };
    };
    panel->DisplayOffer("", help.Message, answer(true), answer(false), false);
}

void HelpfullAdsManager::SelectionChoosed(bool accepted) {
    lastHelpTime = engine::Time::GameTime();
    answered = true;
    pending = false;
    if (!accepted) {
        // The callback is moved out before it is called: a second answer can't call it again, and
        // a callback stored during the call isn't wiped afterwards.
        if (HelpCallback callback = std::exchange(lastCallback, {})) callback(false);
        return;
    }
    MainThreadExecuter* queue = MainThreadExecuter::TryInstance();
    if (!queue) {
        ResolveAccepted();
        return;
    }
    engine::Ref<HelpfullAdsManager> self(*this);
    queue->Run([self] {
        if (HelpfullAdsManager* manager = self.Get()) manager->ResolveAccepted();
    });
}

void HelpfullAdsManager::ResolveAccepted() {
    // The help may have gone while the call was queued. The caller is told true even then, and
    // otherwise hears it after the help has taken effect.
    if (HelpfulAds* help = lastHelpfulAds.Get()) help->HelpAccepted();
    if (HelpCallback callback = std::exchange(lastCallback, {})) callback(true);
}

}  // namespace Game::Shop
