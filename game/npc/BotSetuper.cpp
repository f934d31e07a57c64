/*
 * Puts one randomly picked shared material on the bot's skin renderer; the level passed in has no
 * influence.
 */
#include "npc/BotSetuper.h"

#include "engine/base/Random.h"

namespace Game::Enemy {

void BotSetuper::SetBotEquipment(float /*level*/) {
    engine::Renderer* renderer = SkinRenderer.Get();
    if (!renderer || Skins.empty()) return;
    const int index = engine::Random::Range(0, int(Skins.size()));
    renderer->SetSharedMaterial(Skins[std::size_t(index)]);
}

}  // namespace Game::Enemy
