/*
 * Counts down frame time from each enabling and, once the delay has run out, deactivates its
 * object.
 */
#include "weapons/DelayedDisableObject.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Game::Weapons {

void DelayedDisableObject::OnFrame() {
    delayTimer -= engine::Time::DeltaTime();
    if (delayTimer <= 0.f) gameObject().SetActive(false);
}

}  // namespace Game::Weapons
