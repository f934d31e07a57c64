#pragma once
#include "shop/HelpfullAdsManager.h"

namespace Game::Shop {

/// The stamina help: accepting it gives the current player back a share of his stamina.
/// Needs: the player registry.
class SecondBreathAds : public HelpfulAds {
  public:
    static constexpr const char* ClassName = "SecondBreathAds";

    /// The share of the maximum stamina given back, 0..1.
    float RecoveryProcent = 0.5f;

    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Stamina; }
    void HelpAccepted() override;
};

}  // namespace Game::Shop
