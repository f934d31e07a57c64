/*
 * Logging helpers for the camera code, and operations on scene objects that accept a null pointer.
 * The class holds no state: each call goes straight to the engine, so a caller can pass on a
 * lookup result without testing it. Hiding and collider switching act on components and leave the
 * objects' active flags alone.
 */
#include "camera/utils/Debug.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Game::Character::Utils {

void Debug::Assert(bool condition, const std::string& message) {
    if (!condition) engine::Log::Error("Assert! " + message);
}

void Debug::Log(std::string_view format, std::initializer_list<std::string_view> args) {
    engine::Log::Info(engine::Format(format, args));
}

engine::Vector3 Debug::GetCentroid(const engine::GameObject* obj) {
    if (!obj) return engine::Vector3(0.f);
    std::vector<engine::MeshRenderer*> renderers = obj->GetComponentsInChildren<engine::MeshRenderer>();
    if (renderers.empty()) return obj->transform().position();
    // Each renderer counts once, whatever its size: centres at x = 0 and x = 4 give 2 even if one
    // mesh is far larger.
    engine::Vector3 sum(0.f);
    for (const engine::MeshRenderer* renderer : renderers) sum += renderer->bounds().center;
    return sum / float(renderers.size());
}

void Debug::SetVisible(engine::GameObject* obj, bool status, bool includeInactive) {
    if (!obj) return;
    for (engine::Renderer* renderer : obj->GetComponentsInChildren<engine::Renderer>(includeInactive))
        renderer->SetEnabled(status);
}

bool Debug::IsActive(const engine::GameObject* obj) {
    return obj && obj->activeSelf();
}

void Debug::SetActive(engine::GameObject* obj, bool status) {
    if (obj) obj->SetActive(status);
}

// Sets the active flag on every object of the subtree, so children that had their own differing
// flags lose them.
void Debug::SetActiveRecursively(engine::GameObject* obj, bool status) {
    if (!obj) return;
    engine::Transform& transform = obj->transform();
    for (int i = 0; i < transform.childCount(); ++i)
        SetActiveRecursively(&transform.GetChild(i)->gameObject(), status);
    obj->SetActive(status);
}

void Debug::EnableCollider(engine::GameObject* obj, bool status) {
    if (!obj) return;
    // Inactive children are included, so activating one later does not bring back a collider with
    // its old setting.
    for (engine::Collider* collider : obj->GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(status);
}

void Debug::Destroy(engine::GameObject* obj, bool /*allowDestroyingAssets*/) {
    if (obj) engine::World::Current().Destroy(*obj);
}

}  // namespace Game::Character::Utils
