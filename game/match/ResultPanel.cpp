#include "match/ResultPanel.h"

#include "engine/ui/Text.h"

namespace Game::UI {

void ResultPanel::SetResult(int, int, int, int, int, int, int) {}

void ResultPanel::OnEnable() {}

}  // namespace Game::UI
