/*
 * Follows an offer of help from being made to being answered, and checks when the help is granted,
 * when the asker hears back and when new offers are turned down. Offer stores the reply in answer,
 * which stays empty as long as none has come. SelectionChoosed plays the user's choice; an
 * accepted help takes effect in a later world step, and either choice starts the cool-down.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "core/MainThreadExecuter.h"
#include "engine/scene/GameObject.h"
#include "shop/HelpfullAdsManager.h"
#include "support/TestWorld.h"

namespace {

using Game::Shop::HelpfullAdsManager;
using Game::Shop::HelpfullAdsType;

class GrantedHelp : public Game::Shop::HelpfulAds {
  public:
    int granted = 0;
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Heal; }
    void HelpAccepted() override { ++granted; }
};

/// A help manager with a heal help and a 10 s cool-down; the main-thread queue runs accepted
/// helps in a later frame.
struct Helps {
    testing_support::TestWorld world;
    MainThreadExecuter& queue = world.CreateObject("Queue").AddComponent<MainThreadExecuter>();
    engine::GameObject& object = world.CreateObject("Helps");
    GrantedHelp& heal = object.CreateChild("Heal").AddComponent<GrantedHelp>();
    // Initialised after the queue, the object and the heal help, because members are set up in
    // order of declaration and MakeManager needs the object. Moving it up would break that.
    HelpfullAdsManager& manager = MakeManager();
    std::optional<bool> answer;

    HelpfullAdsManager& MakeManager() {
        auto& made = object.AddComponent<HelpfullAdsManager>();
        made.HelpTimerLength = 10.f;
        made.OnCreate();  // the cool-down length is a scene value, set before creation
        return made;
    }
    void Offer() {
        // Clears the reply to an earlier offer, so that a value found afterwards belongs to this
        // one.
        answer.reset();
        manager.OfferAssistance(HelpfullAdsType::Heal, [this](bool granted) { answer = granted; });
    }
};

TEST(HelpOffer, AnOfferIsPossibleAtOnceAndAnAcceptedOneIsGrantedInALaterFrame) {
    Helps helps;
    EXPECT_EQ(&helps.manager, HelpfullAdsManager::TryInstance());
    EXPECT_TRUE(helps.manager.IsReady());
    helps.Offer();
    EXPECT_TRUE(helps.manager.HasPendingOffer());
    EXPECT_FALSE(helps.answer.has_value());

    helps.manager.SelectionChoosed(true);
    // No step has run yet, so the help must still be waiting in the queue.
    EXPECT_EQ(0, helps.heal.granted);
    helps.world.Step();

    EXPECT_EQ(1, helps.heal.granted);
    EXPECT_EQ(std::optional<bool>(true), helps.answer);
    EXPECT_FALSE(helps.manager.HasPendingOffer());
}

TEST(HelpOffer, AnyAnswerStartsTheCoolDownDuringWhichOffersAreRefusedAtOnce) {
    for (bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "declined");
        Helps helps;
        helps.Offer();
        helps.manager.SelectionChoosed(accepted);
        helps.world.Step();
        if (!accepted) {
            EXPECT_EQ(std::optional<bool>(false), helps.answer);
        }

        // Halfway through the 10 s cool-down. The refusal is read without a step in between, so it
        // has to come from within the call.
        helps.world.RunFor(5.f);
        helps.Offer();
        EXPECT_EQ(std::optional<bool>(false), helps.answer);
        EXPECT_FALSE(helps.manager.HasPendingOffer());

        // Now about 10.5 s after the answer. The refused offer at 5 s must not have restarted the
        // cool-down, or it would last until 15 s.
        helps.world.RunFor(5.5f);
        helps.Offer();
        EXPECT_FALSE(helps.answer.has_value());
        EXPECT_TRUE(helps.manager.HasPendingOffer());
    }
}

TEST(HelpOffer, AKindWithoutAHelpIsAWiringErrorNamingTheKind) {
    Helps helps;
    // Caught by hand because the text matters as well as the type: it has to name the kind that
    // has no help.
    try {
        helps.manager.OfferAssistance(HelpfullAdsType::VehicleRepair, {});
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ("HelpfullAds for VehicleRepair type not found!", error.what());
    }
}

}  // namespace
