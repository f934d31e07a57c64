#include "character/AnimationController.h"
#include "content/HeroAbilities.h"
#include "engine/scene/GameObject.h"

namespace content {

void AddHeroRope(engine::GameObject& /*hero*/, HeroDriver& /*driver*/) {}

void WireRopeButtons(engine::World& /*world*/, engine::GameObject& /*hero*/) {}

}  // namespace content
