#pragma once
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "npc/BaseControllerNPC.h"
#include "npc/BaseNPC.h"

namespace Game::Enemy {

/// True when `other` belongs to the NPC `brain` drives: its body and everything under it, the
/// brain's own sensors and triggers included (the brain rides on the body while it drives it).
/// A brain that drives nobody owns only its own object's subtree. Cheap: two weak handles and a
/// walk up `other`'s parents.
inline bool IsOwnCollider(const BaseControllerNPC* brain, const engine::Collider& other) {
    if (!brain) return false;
    const BaseNPC* body = brain->CurrentControlledNpc.Get();
    const engine::Transform& root = body ? body->transform() : brain->transform();
    return other.transform().IsChildOf(root);
}

}  // namespace Game::Enemy
