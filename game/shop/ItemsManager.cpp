/*
 * Keeps a scene's items findable by ID. Init registers this object as the shared instance and has
 * AssembleGameitems fill the map through AddItem, which settles ID collisions. TryInstance may
 * find a registry by searching the world, but doesn't build it, so lookups stay empty until Init
 * has run.
 */
#include "shop/ItemsManager.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "shop/GameItem.h"

namespace Game::Items {

ItemsManager* ItemsManager::TryInstance() {
    if (!instance) {
        engine::World* world = engine::World::TryCurrent();
        if (ItemsManager* found = world ? world->FindObjectOfType<ItemsManager>() : nullptr) instance = found;
    }
    return instance.Get();
}

void ItemsManager::Init() {
    if (inited) return;
    // Set before the items are assembled, so an item whose Init asks TryInstance already gets this
    // registry.
    instance = this;
    AssembleGameitems();
    inited = true;
}

std::map<int, engine::Ref<GameItem>> ItemsManager::AssembleGameitems() {
    Items.clear();
    for (GameItem* item : gameObject().GetComponentsInChildren<GameItem>()) {
        AddItem(*item);
        // Runs after AddItem, when the item's ID is final, and whether or not the item was
        // accepted.
        item->Init();
    }
    return Items;
}

bool ItemsManager::AddItem(GameItem& item) {
    if (Items.count(item.ID)) {
        if (ShowDebug)
            engine::Log::Warning(item.ShopVariables.Name +
                                 " - предмет с таким ID уже сеществует. Пытаюсь переполучить ID.");
        GenerateID(item);
    }
    // Checked again because the generated ID can be taken too. If two items share ID 5 and the
    // second is given 231, it is stored under 231 unless that key exists.
    if (Items.count(item.ID)) {
        if (ShowDebug)
            engine::Log::Error(item.ShopVariables.Name + " не добавлен. Предмет с таким ID уже сеществует.");
        return false;
    }
    Items[item.ID] = &item;
    if (ShowDebug)
        engine::Log::Debug(
            engine::Format("{0} Added item name : {1}", {std::to_string(item.ID), item.gameObject().name()}));
    return true;
}

int ItemsManager::GenerateID(GameItem& item) {
    item.ID = int(item.gameObject().HandleIndex());
    return item.ID;
}

GameItem* ItemsManager::GetItem(int id) const {
    if (ShowDebug)
        for (const auto& [key, item] : Items)
            engine::Log::Debug(std::to_string(key) + " " +
                               (item ? item->gameObject().name() : std::string()) + " " +
                               (item ? "False" : "True"));
    auto it = Items.find(id);
    return it == Items.end() ? nullptr : it->second.Get();
}

void ItemsManager::OnDestroy() {
    // Another registry may have taken the place meanwhile; its registration must survive this
    // one's end.
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Game::Items
