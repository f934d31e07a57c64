#pragma once
// The builders the townspeople and the match bots share: weapon sets, the fighting brains, the
// body on the humanoid model with its status and voice, its ragdoll, and the keeper that pools
// their templates once the scene's services are up.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "character/Faction.h"
#include "content/character/HumanoidModel.h"
#include "content/npc/Npcs.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "npc/ActionType.h"
#include "npc/NPCControllerType.h"
#include "weapons/WeaponNameList.h"

namespace engine {
class World;
}

namespace Game::Weapons {
class Weapon;
}

namespace content {

/// What tells one kind of body apart from another.
struct NpcLook {
    HumanoidLook look;
    Game::Character::Faction faction = Game::Character::Faction::Civilian;
    Game::Enemy::ActionType temperament = Game::Enemy::ActionType::Neutral;
    float sprintTime = 2.f;
    /// Shares of bullet and melee damage stopped.
    float bulletDefence = 0.f, meleeDefence = 0.f;
    /// Maximum health.
    float health = 100.f;
};

/// The layer's index by name; -1 when there is none.
int NpcLayer(const char* name);

/// Bare fists under the two hand placeholders: jabs and crosses with either hand.
void AddFists(engine::GameObject& right, engine::GameObject& left);
/// A weapon of the arsenal in the hand of `placeholder`; null (logged) when the arsenal lacks it.
Game::Weapons::Weapon* AddHandWeapon(engine::GameObject& placeholder, WeaponNameList kind, const char* name);
/// A weapon-set template `name` whose two hand placeholders `fill` arms.
engine::GameObject& NpcWeaponSetTemplate(
    engine::World& world, std::string name,
    std::function<void(engine::GameObject& right, engine::GameObject& left)> fill);

/// The two fighting brains: the townspeople's combat brain, fed by its sight sphere, and the
/// match-bot brain, which finds its targets in the match instead.
enum class FightingBrain { Combat, Bot };
/// A fighting brain template: animation and weapon controllers, a planning nav agent, the
/// auto-aim trigger, the three side triggers and, for the combat brain, the sight sphere.
engine::GameObject& FightingBrainTemplate(engine::World& world, std::string name, FightingBrain kind);
/// The townspeople's quiet brain template "NpcQuietBrain".
engine::GameObject& QuietBrainTemplate(engine::World& world);

/// What a body is made of besides its look.
struct NpcBodyParts {
    engine::Ref<engine::GameObject> weapons, ragdoll, wakeUper;
    /// Brain templates by kind.
    std::vector<std::pair<Game::Enemy::NPCControllerType, engine::Ref<engine::GameObject>>> brains;
    Game::Enemy::NPCControllerType quiet = Game::Enemy::NPCControllerType::Simple;
    /// Whose phrases the voice speaks.
    NpcKind voice = NpcKind::Citizen;
};
/// A body template on the humanoid model: rigid body, water sensor, HumanoidNPC with its brain
/// links, the model with its capsule, animator and links, the status and the voice. `extra` runs
/// last on the root.
engine::GameObject& NpcBodyTemplate(engine::World& world, std::string name, const NpcLook& look,
                                    const NpcBodyParts& parts,
                                    std::function<void(engine::GameObject& root)> extra = {});
/// A ragdoll template dressed in `look`.
engine::GameObject& NpcRagdollTemplate(engine::World& world, std::string name, const HumanoidLook& look);

/// Keeps the templates of the scene that made them and pools them once the scene's services are
/// up; the templates go with the scene.
class PooledTemplates : public engine::Component {
  public:
    /// Adds a template with its pool's start size and cap; returns it.
    engine::GameObject& Keep(engine::GameObject& templ, int atStart, int cap);
    /// Starts every pool with its cap; once.
    void Pool();
    void OnStart() override { Pool(); }
    void OnDestroy() override;

  private:
    struct Pooled {
        engine::Ref<engine::GameObject> templ;
        int atStart, cap;
    };
    std::vector<Pooled> made;
    bool pooled = false;
};

}  // namespace content
