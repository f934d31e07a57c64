#pragma once
#include <functional>
#include <span>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/storage/EnumNames.h"

namespace Game::Shop {

/// The kinds of help the game offers the player in trouble.
enum class HelpfullAdsType {
    None = 0,
    Heal = 1,
    Time = 2,
    Stamina = 3,
    VehicleRepair = 4,
    Money = 5,
    Ammo = 6,
    FreeMoney = 7,
    FreeGems = 8,
    Experience = 9,
};

/// One kind of help, on the manager's object or below it; the kinds themselves say what
/// accepting grants.
class HelpfulAds : public engine::Component {
  public:
    /// The offer text.
    std::string Message;

    virtual HelpfullAdsType HelpType() const { return HelpfullAdsType::None; }
    virtual void HelpAccepted() {}
};

/// Offers the player help in trouble, one offer at a time, with one cool-down shared by all
/// offers that restarts at every answer. An offer is asked on the scene's yes/no panel; in a
/// scene without one it is only logged and stays pending until SelectionChoosed answers it.
/// Needs: the yes/no panel, the main-thread queue.
class HelpfullAdsManager : public engine::Component, public Game::Core::SceneSingleton<HelpfullAdsManager> {
  public:
    static constexpr const char* ClassName = "HelpfullAdsManager";
    using HelpCallback = std::function<void(bool granted)>;

    /// Seconds from an answer to the next possible offer.
    float HelpTimerLength = 60.f;
    /// The helps on this object and below, collected when it is created.
    std::vector<engine::Ref<HelpfulAds>> helps;
    /// Game time of the last answered offer.
    float lastHelpTime = 0.f;
    /// The caller of the offer being shown.
    HelpCallback lastCallback;
    /// The help being offered.
    engine::Ref<HelpfulAds> lastHelpfulAds;
    /// Raised when an offer is shown, with its kind.
    engine::Event<void(HelpfullAdsType)> OfferShownEvent;

    /// The registered manager; logs "HelpfullAdsManager is not initialized" and answers null
    /// without one. TryInstance() asks quietly.
    static HelpfullAdsManager* Instance();
    /// The cool-down since the last answer has passed.
    bool IsReady() const;
    /// An offer was shown and not answered yet.
    bool HasPendingOffer() const { return pending; }
    /// Offers help of that kind; the callback (may be empty) hears true when the help was
    /// granted, false when it was declined or not offered. Throws std::logic_error when no
    /// help of that kind is there (a wiring error of the scene).
    void OfferAssistance(HelpfullAdsType helpType, HelpCallback helpCallback);
    /// The first help of that kind, or null.
    HelpfulAds* GetAdsByType(HelpfullAdsType helpType) const;
    /// The player's answer to the pending offer; the cool-down restarts either way.
    void SelectionChoosed(bool accepted);

    void OnCreate() override;
    void OnDestroy() override { UnregisterInstance(*this); }

  private:
    /// Asks the offer on the yes/no panel, whose answer comes back to SelectionChoosed.
    void ShowOffer(const HelpfulAds& help);
    /// Grants the help and tells the caller; queued so it runs in a later frame on the main
    /// thread, where an advertisement's answer also lands.
    void ResolveAccepted();

    bool pending = false;
    /// Some offer was answered, so the cool-down counts.
    bool answered = false;
};

}  // namespace Game::Shop

template <>
struct engine::EnumNames<Game::Shop::HelpfullAdsType> {
    static std::span<const engine::EnumMember<Game::Shop::HelpfullAdsType>> Members();
};
