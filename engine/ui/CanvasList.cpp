#include "engine/ui/CanvasList.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

/// Where an object stands in the hierarchy: its scene's place, then the sibling index of each
/// level from the root down. Comparing two of them gives the pre-order walk of the world.
std::vector<int> HierarchyKey(const World& world, const GameObject& go) {
    std::vector<int> key;
    for (const Transform* t = &go.transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
    const std::vector<Scene*> scenes = world.loadedScenes();
    const auto scene = std::find(scenes.begin(), scenes.end(), go.scene());
    key.push_back(int(scene - scenes.begin()));  // the surviving objects' scene comes last
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

CanvasList& CanvasList::Of(World& world) {
    CanvasList* list = world.FindSystem<CanvasList>();
    if (!list) list = &world.AdoptSystem(std::make_unique<CanvasList>(), {});
    list->world_ = &world;
    return *list;
}

void CanvasList::Add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvases_.push_back(&canvas);
    dirty_ = true;
}

void CanvasList::Remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    dirty_ = true;
}

const std::vector<Canvas*>& CanvasList::BackToFront() const {
    if (dirty_) Sort();
    return sorted_;
}

void CanvasList::Sort() const {
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) keyed.emplace_back(HierarchyKey(*world_, c->gameObject()), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder() != b.second->sortingOrder())
            return a.second->sortingOrder() < b.second->sortingOrder();
        return a.first < b.first;
    });
    sorted_.clear();
    for (auto& [key, canvas] : keyed) sorted_.push_back(canvas);
    dirty_ = false;
}

}  // namespace engine
