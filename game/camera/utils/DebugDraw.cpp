/*
 * Shows short-lived marker spheres from a fixed pool. Sphere() takes a slot from FreeSlot(),
 * places its sphere and sets the timer; OnFrame() counts the timers down and deactivates expired
 * spheres, which is what makes their slots reusable. OnCreate() has to run first, because an empty
 * slot can only be filled under the debug root.
 */
#include "camera/utils/DebugDraw.h"

#include <algorithm>

#include "camera/CameraInstance.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game::Character::Utils {

DebugDraw& DebugDraw::MakeInstance() {
    return CameraInstance::CreateInstance<DebugDraw>("DebugDraw");
}

void DebugDraw::OnCreate() {
    RegisterInstance(*this);
    debugRoot = gameObject().CreateChild("DebugRoot");
}

void DebugDraw::OnDestroy() {
    UnregisterInstance(*this);
}

void DebugDraw::OnFrame() {
    if (engine::GameObject* root = debugRoot.Get()) root->SetActive(Enabled);
    for (DbgObject& slot : dbgObjects) {
        engine::GameObject* sphere = slot.obj.Get();
        if (!sphere) continue;
        // A time of 2 runs 1, 0, -1, so the sphere is deactivated on the third step.
        if (--slot.timer < 0) sphere->SetActive(false);
    }
}

DebugDraw::DbgObject& DebugDraw::FreeSlot() {
    for (DbgObject& slot : dbgObjects)
        if (slot.obj && !slot.obj->activeSelf()) return slot;
    DbgObject* empty = nullptr;
    // The loop does not stop at the first match, so the last empty slot is filled first.
    for (DbgObject& slot : dbgObjects)
        if (!slot.obj) empty = &slot;
    if (empty && debugRoot) {
        engine::GameObject& sphere = debugRoot->CreateChild("DebugSphere");
        sphere.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Sphere)
            .SetSharedMaterial(engine::Material::Create("VertexLit"));
        empty->obj = sphere;
        return *empty;
    }
    // Sorting brings the sphere closest to expiry to the front. It also reorders the pool, so an
    // index does not identify a sphere over time.
    std::sort(dbgObjects.begin(), dbgObjects.end(),
              [](const DbgObject& a, const DbgObject& b) { return a.timer < b.timer; });
    return dbgObjects.front();
}

void DebugDraw::Sphere(const engine::Vector3& position, float scale, const engine::Color& colour, int time) {
    DbgObject& slot = FreeSlot();
    engine::GameObject* sphere = slot.obj.Get();
    if (!sphere) return;
    sphere->SetActive(true);
    sphere->transform().SetPosition(position);
    sphere->transform().SetLocalScale(engine::Vector3(scale));
    slot.timer = time;
    if (auto* renderer = sphere->GetComponent<engine::MeshRenderer>()) renderer->material().color = colour;
}

}  // namespace Game::Character::Utils
