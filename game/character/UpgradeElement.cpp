#include "character/UpgradeElement.h"

#include "character/StatsManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Game::Character {

void UpgradeElement::OnStart() {
    if (engine::Slider* bar = progressBar.Get()) bar->SetValue(float(StatsManager::GetStat(stat)));
}

void UpgradeElement::Upgrade() {
    UpgradeManager::Instance().Upgrade(*this);
    UpdateButtonImage();
}

void UpgradeElement::SwitchButton() {
    UpgradeManager::Instance().SwitchBackground(panel);
}

void UpgradeElement::UpdateButtonImage() {
    engine::Image* image = ButtonImage.Get();
    UpgradeManager* manager = UpgradeManager::TryInstance();
    if (!image || !manager) return;
    image->color =
        manager->EnoughLevelForStatUping(*this) ? engine::Color{} : engine::Color{1.f, 1.f, 1.f, 0.3f};
    // Hidden once nothing is left to buy. Comparing with the lock table's length instead would
    // hide every button of a screen without locks, and show a button past a short table.
    if (StatsManager::GetStat(stat) >= StatsMas::MaxLevel) image->color = engine::Color{1.f, 1.f, 1.f, 0.f};
}

}  // namespace Game::Character
