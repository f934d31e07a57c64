#include "character/AnimationController.h"
#include "content/HeroAbilities.h"
#include "engine/scene/GameObject.h"

namespace content {

void AddHeroKick(engine::GameObject& /*hero*/, HeroDriver& /*driver*/) {}

void WireKickButton(engine::World& /*world*/, engine::GameObject& /*hero*/) {}

}  // namespace content
