#pragma once
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::UI {
enum class ControlsType;
}

namespace Game::Managers {

/// What grants the sign-in weapons: gives the shop item of the id (ammunition of its type when it
/// is owned already), equips it, shows the item message and plays the pick-up sound.
class IDayPickUp {
  public:
    virtual ~IDayPickUp() = default;
    virtual void DayTakePickUp(int id) = 0;
};

/// The game rules of a scene. When its scene starts it grants again the weapons the seven-day
/// sign-in unlocked: the day-7 weapon first, then the day-3 one. The sign-in never clears its
/// flags, so the grant repeats at every start of a scene holding the manager.
/// The first one created registers and stays registered until it is destroyed.
class GameManager : public engine::Component,
                    public Game::Core::SceneSingleton<GameManager, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "GameManager";
    /// Raw int keys the sign-in sets to 1: the seventh day taken, the third day taken.
    static constexpr const char* SeventhDayKey = "UZI";
    static constexpr const char* ThirdDayKey = "GOLK";
    /// Shop item ids of the sign-in weapons.
    static constexpr int SeventhDayWeaponId = -1488574;
    static constexpr int ThirdDayWeaponId = -192958;

    /// Gates the debug logs of many components; off by default and nothing switches it on.
    static inline bool ShowDebugs = false;

    /// The weapon gift the sign-in weapons go through (scene data).
    engine::Ref<IDayPickUp> get;
    /// Read by the NPC controllers when they drop their gun at death (scene data).
    bool IsTransformersGame = false;
    /// Scene data that no game code reads.
    std::vector<Game::UI::ControlsType> TransformationTypes;

    /// The registered manager; null when no scene holds one. Every manager registers when it is
    /// created, so a miss is answered without searching the scenes (the NPCs ask at each death).
    static GameManager* Instance() { return TryInstance(); }

    void OnCreate() override { RegisterInstance(*this); }
    void OnStart() override;
    void OnDestroy() override { UnregisterInstance(*this); }

  private:
    void GrantSignInWeapon(const char* flagKey, int itemId);
};

}  // namespace Game::Managers

// The debug switch is read all over the game as GameManager::ShowDebugs.
using Game::Managers::GameManager;
