/*
 * Both functions have empty bodies, so calling them changes nothing.
 */
#include "content/Arsenal.h"

namespace content {

void BuildArsenal(engine::World&) {}

void ArmTheHero(engine::World&, engine::GameObject&) {}

}  // namespace content
