#include "npc/NPCMeleeHitAssistant.h"

#include "npc/SmartHumanoidWeaponController.h"

namespace Game::Enemy {

void NPCMeleeHitAssistant::OnStateEnter(engine::Animator& /*animator*/,
                                        const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {}
void NPCMeleeHitAssistant::OnStateUpdate(engine::Animator& /*animator*/,
                                         const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {}

}  // namespace Game::Enemy
