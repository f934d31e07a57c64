#pragma once
#include <string>
#include <vector>

#include "character/DamageType.h"
#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "quests/SuicideAchievment.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Game::UI {
class LoadSceneController;
class MenuPanelManager;
}  // namespace Game::UI

namespace Game::GlobalComponent {

class GameplayFlowManager;

/// The scene's handling of the player's death: the end of his run (the match result, the
/// experience, the death panel, the fades with the typed message, the soft reset and the scene
/// load), which ragdoll a body falls as for the damage that killed it, where the player may come
/// back, and the police forgetting the player.
/// Instance() throws std::logic_error("PlayerDieManager is not initialized") when the scene has
/// none; TryInstance() answers null instead.
class PlayerDieManager : public engine::Component, public Game::Core::SceneSingleton<PlayerDieManager> {
  public:
    static constexpr const char* ClassName = "PlayerDieManager";

    /// A ragdoll template used for deaths by one kind of damage.
    struct RagdolChanger {
        Character::DamageType LastHitDamageType = Character::DamageType::Instant;
        engine::Ref<engine::GameObject> ChangedRagdoll;
    };

    /// The death screen's parts, shared with the win of a match.
    struct UILinks {
        /// The switcher that opens DeadPanel.
        engine::Ref<Game::UI::MenuPanelManager> MenuManager;
        /// The death panel, named by the object that carries its animator.
        engine::Ref<engine::GameObject> DeadPanel;
        engine::Ref<engine::Image> BlackScreen;
        engine::Ref<engine::Text> DeadMessageText;
        engine::Ref<engine::Image> BlackScreen2;
    };

    /// Loads the next scene at the end of the run.
    engine::Ref<Game::UI::LoadSceneController> LoadSceneController;
    UILinks Links;
    /// Opacity the first black screen fades to (bounded to 0..1).
    float BlackScreenLevel = 0.8f;
    /// Opacity added per frame; the second black screen gets twice as much.
    float FadeSpeed = 0.1f;
    /// Typed on the screen letter by letter.
    std::string DeadMessage;
    /// Seconds per letter.
    float TextTypingDelay = 0.2f;
    /// Seconds of pause after the message.
    float WaitingTime = 1.f;
    bool LostWeaponAfterDead = true;
    /// How the player last died, as the scene's game-event hub was told (PlayerDeadEvent).
    SuicideAchievment::DethType LastDeathCause = SuicideAchievment::DethType::None;

    /// Death ragdolls by damage type; the first matching entry is used.
    std::vector<RagdolChanger> RagdolChangers;
    /// Places the player may come back at.
    std::vector<engine::Ref<engine::Transform>> RessurectPoints;
    /// Raised when the player comes back to life.
    engine::Event<void()> PlayerResurrectEvent;
    /// Raised once per death of the player, with the game time of the death.
    engine::Event<void(float)> PlayerDiedEvent;
    /// The player died in a vehicle.
    bool dieInCar = false;
    /// From the player's death until he lives again.
    bool deadEventTriggered = false;

    /// The ragdoll template of the first entry for `damageType`; null when none matches.
    engine::GameObject* GetSpecificRagdoll(Character::DamageType damageType) const;
    /// At the player's death, once until the sequence ends or he lives again: PlayerDiedEvent,
    /// the police and every faction friendly with them become neutral, and the death sequence.
    void OnPlayerDie();
    /// The cause reported for a death: in a vehicle, else by the last damage taken.
    static SuicideAchievment::DethType DeathCause(bool diedInCar, Character::DamageType lastDamage);
    /// The first black screen fully transparent, the death message empty.
    void ResetPanel();
    /// Opens DeadPanel through MenuManager; the panel that was open is remembered.
    void OpenDeadPanel();
    /// The panel that was open before DeadPanel; null when none was.
    engine::GameObject* PanelBeforeDeath() const { return panelBeforeDeath.Get(); }
    /// The profile's soft reset, then LoadSceneController's load.
    void ResetProfileAndLoad();
    /// Resurrects the player in place, then moves him to the nearest of RessurectPoints.
    void RessurectPlayer();
    /// The player lives again: his next death is handled anew, and a death sequence still
    /// running stops with its screens cleared and the panel open before it back.
    void OnPlayerResurrected();
    /// The match of the scene when it runs (its object active); null in the free city.
    static GameplayFlowManager* RunningMatch();

    void OnCreate() override;
    void OnDestroy() override;

  private:
    /// Clears deadEventTriggered when the current player comes back.
    void WatchResurrection();
    engine::Routine DeathSequence();
    /// Tells quests and achievements how the player died.
    void ReportDeathCause();
    engine::Transform* NearestRessurectPoint(const engine::Vector3& from) const;

    engine::Ref<engine::GameObject> panelBeforeDeath;
    engine::RoutineHandle deathSequence;
};

}  // namespace Game::GlobalComponent
