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
    if (std::size_t(StatsManager::GetStat(stat)) == manager->LevelPerStatLevel.size())
        image->color = engine::Color{1.f, 1.f, 1.f, 0.f};
}

}  // namespace Game::Character
