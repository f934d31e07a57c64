#pragma once
#include <map>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Items {

class GameItem;

/// The item registry of a scene: every item on the holder's object and the active objects below
/// it, by ID. It holds the items weakly: they are scene objects and die with the scene.
class ItemsManager : public engine::Component {
  public:
    /// Logs the registration and every lookup's view of the registry.
    bool ShowDebug = false;
    /// ID -> item, built by Init.
    std::map<int, engine::Ref<GameItem>> Items;

    /// The registered registry; else the first one in the loaded scenes (then kept); else null.
    static ItemsManager* TryInstance();

    /// Builds the registry once: registers every item in scene order and runs its Init.
    void Init();
    bool Inited() const { return inited; }
    /// The live item with that ID; null when none is registered or it is gone.
    GameItem* GetItem(int id) const;
    /// Registers every item below the holder in scene order (running each Init) into a fresh map.
    std::map<int, engine::Ref<GameItem>> AssembleGameitems();
    /// Registers one item; a taken ID is replaced once by the object's instance identifier, and
    /// a second collision leaves the item out (false).
    bool AddItem(GameItem& item);
    /// Writes the item's object's instance identifier into its ID and returns it.
    static int GenerateID(GameItem& item);

    void OnDestroy() override;

  private:
    static inline engine::Ref<ItemsManager> instance;
    bool inited = false;
};

}  // namespace Game::Items
