#include "character/AnimationController.h"
#include "content/HeroAbilities.h"
#include "engine/scene/GameObject.h"

namespace content {

void AddHeroClimbing(engine::GameObject& /*hero*/, HeroDriver& /*driver*/) {}

void WireFlyButtons(engine::World& /*world*/, engine::GameObject& /*hero*/) {}

}  // namespace content
