/*
 * Passes setup and teardown on to the base body, and lets a smash run only while the current
 * controller is a SmartHumanoidController that has an animation controller; with any other brain
 * Smash does nothing.
 */
#include "npc/HumanoidNPC.h"

#include <vector>

#include "npc/BaseStatusNPC.h"
#include "npc/SmartHumanoidAnimationController.h"
#include "npc/SmartHumanoidController.h"

namespace Game::Enemy {

void HumanoidNPC::Init() {
    BaseNPC::Init();
}

void HumanoidNPC::DeInit() {
    BaseNPC::DeInit();
}

void HumanoidNPC::Smash() {
    auto* smart = dynamic_cast<SmartHumanoidController*>(CurrentController());
    SmartHumanoidAnimationController* animation = smart ? smart->AnimationController.Get() : nullptr;
    if (!animation) return;
    const std::vector<engine::GameObject*> ignored{&gameObject()};
    animation->Smash(StatusNpc.Get(), ignored);
}

}  // namespace Game::Enemy
