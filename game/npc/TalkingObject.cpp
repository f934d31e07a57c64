#include "npc/TalkingObject.h"

#include "npc/BaseNPC.h"

namespace Game::Enemy {

void TalkingObject::OnCreate() {}
void TalkingObject::TalkPhraseOfType(PhraseType /*type*/) {}
bool TalkingObject::IsGreetingAvaible() {
    return false;
}
BaseNPC* TalkingObject::ParentNPC() {
    return parentNPC.Get();
}

}  // namespace Game::Enemy
