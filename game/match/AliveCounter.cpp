/*
 * Keeps two match counts and rewrites one label from both whenever either is set, being registered
 * as the scene's instance from creation to destruction.
 */
#include "match/AliveCounter.h"

#include "engine/ui/Text.h"

namespace Game::UI {

void AliveCounter::OnCreate() {
    RegisterInstance(*this);
}

void AliveCounter::OnDestroy() {
    UnregisterInstance(*this);
}

void AliveCounter::ChangeAliveCount(int curCount) {
    aliveNumber = curCount;
    Refresh();
}

void AliveCounter::ChangePlayerKillsCount(int curCount) {
    playterKills = curCount;
    Refresh();
}

void AliveCounter::Refresh() {
    // Without a label the counts are still stored.
    if (engine::Text* label = countText.Get())
        label->text = text + std::to_string(aliveNumber) + "   你击败了 " + std::to_string(playterKills);
}

}  // namespace Game::UI
