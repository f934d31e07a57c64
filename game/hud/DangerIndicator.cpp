#include "hud/DangerIndicator.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::UI {

void DangerIndicator::Activate(const std::string&) {}
void DangerIndicator::Deactivate() {}

void DangerIndicator::OnCreate() {
    RegisterInstance(*this);
}

void DangerIndicator::OnDestroy() {
    UnregisterInstance(*this);
}

}  // namespace Game::UI
