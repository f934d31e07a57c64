#include "npc/NPCShootingAssistant.h"

#include "npc/SmartHumanoidWeaponController.h"

namespace Game::Enemy {

SmartHumanoidWeaponController* FindNpcWeaponController(engine::Animator& /*animator*/) {
    return nullptr;
}
void NPCShootingAssistant::OnStateEnter(engine::Animator& /*animator*/,
                                        const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {}
void NPCShootingAssistant::OnStateUpdate(engine::Animator& /*animator*/,
                                         const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {}

}  // namespace Game::Enemy
