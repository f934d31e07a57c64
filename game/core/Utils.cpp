/*
 * Copies local placement down two hierarchies in step, recursing only into pairs that MatchOf
 * finds. The walk follows ethalon, so extra children of subject keep their placement.
 */
#include "core/Utils.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game::GlobalComponent {

namespace {

const std::string& NameOf(const engine::Transform& t) {
    return t.gameObject().name();
}

/// Subject's counterpart of ethalon's child at `index`, or null.
engine::Transform* MatchOf(const engine::Transform& child, int index, const engine::Transform& subject) {
    // Trying the same index first pairs siblings that share a name one to one while the orders
    // agree. If ethalon has A, B and subject has B, A, index 0 fails on the name and the search
    // below finds A.
    if (index < subject.childCount()) {
        engine::Transform* same = subject.GetChild(index);
        if (same && NameOf(*same) == NameOf(child)) return same;
    }
    for (engine::Transform* candidate : subject.children())
        if (NameOf(*candidate) == NameOf(child)) return candidate;
    return nullptr;
}

}  // namespace

void Utils::CopyTransforms(const engine::Transform& ethalon, engine::Transform& subject) {
    subject.SetLocalPosition(ethalon.localPosition());
    subject.SetLocalRotation(ethalon.localRotation());
    subject.SetLocalScale(ethalon.localScale());
    for (int i = 0; i < ethalon.childCount(); ++i) {
        const engine::Transform& child = *ethalon.GetChild(i);
        if (engine::Transform* match = MatchOf(child, i, subject)) CopyTransforms(child, *match);
    }
}

}  // namespace Game::GlobalComponent
