/*
 * Runs a pooled body that borrows its behaviour from a separately pooled brain. Init takes the
 * quiet brain and OnAlarm asks for the combat one; both go through ChangeController, which finds
 * the template, releases the old brain, then takes and starts the new one. Each frame
 * StepsThisFrame tells whether the brain's turn has come, and StepEvery passes a changed rate on
 * to the animator and the brain. Physics steps drive a slow timer that sends the body back to its
 * pool once it stands outside the active sectors.
 */
#include "npc/BaseNPC.h"

#include <stdexcept>
#include <string>

#include "character/CharacterWaterSensor.h"
#include "character/FactionsManager.h"
#include "core/PoolManager.h"
#include "core/SectorManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "npc/BaseControllerNPC.h"
#include "npc/BaseStatusNPC.h"
#include "npc/NpcDistanceLevels.h"
#include "npc/SmartHumanoidController.h"
#include "npc/TalkingObject.h"

namespace Game::Enemy {

void BaseNPC::OnCreate() {
    static int createdBodies = 0;
    // A running number given once per body and kept through pool reuse.
    stepSlot = createdBodies++;
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, 1.f);
    if (!SpecificNpcLinks) SpecificNpcLinks = GetComponentInChildren<SpecificNPCLinks>(true);
    if (!WaterSensor) WaterSensor = GetComponentInChildren<Character::CharacterWaterSensor>(true);
    if (!StatusNpc) StatusNpc = GetComponent<BaseStatusNPC>();
}

void BaseNPC::OnPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void BaseNPC::Init() {
    // A reused body may still hold the lower rate of its last use.
    StepInFull();
    ChangeController(QuietControllerType);
    toCheckSectorTimer = ToCheckSectorTime;
}

void BaseNPC::DeInit() {
    // This also sets the kind back to None; otherwise the next Init could ask for the kind still
    // recorded and return early without taking a brain.
    DeInitCurrentController();
}

void BaseNPC::OnAlarm(Character::HitEntity* disturber) {
    // An alarm with no disturber passes this check and still brings the combat brain, only without
    // a personal target.
    if (disturber && IsFriendOf(*disturber)) return;
    ChangeController(NPCControllerType::Smart);
    // The swap may have failed and left another brain or none, so the cast decides whether there
    // is a combat brain to work with.
    auto* smart = dynamic_cast<SmartHumanoidController*>(CurrentController());
    if (!smart) return;
    if (disturber) smart->AddPersonalTarget(disturber);
    if (smart->IsInited && !smart->ChangeOnDummy()) smart->InitBackToDummyLogic();
}

bool BaseNPC::IsFriendOf(const Character::HitEntity& other) const {
    Character::FactionsManager* factions = Character::FactionsManager::TryInstance();
    const BaseStatusNPC* status = StatusNpc.Get();
    // Without factions or a status nobody counts as a friend, so the alarm goes ahead.
    if (!factions || !status) return false;
    return factions->GetRelations(other.Faction, status->Faction) == Character::Relations::Friendly;
}

void BaseNPC::ChangeController(NPCControllerType newControllerType) {
    BaseControllerNPC* controller = nullptr;
    ChangeController(newControllerType, controller);
}

BaseControllerNPC* BaseNPC::ChangeController(NPCControllerType newControllerType,
                                             BaseControllerNPC*& controller) {
    controller = CurrentController();
    if (currentControllerType == newControllerType) return controller;

    // The link is looked up before the current brain is let go: a body whose list lacks the kind
    // asked for keeps the brain it has rather than standing there with none.
    const BaseControllerNPC* brainTemplate = FindControllerTemplate(newControllerType);
    if (!brainTemplate) {
        engine::Log::Error(std::string("Controller type '") + NPCControllerTypeName(newControllerType) +
                           "' for NPC '" + gameObject().name() + "' not assigned!");
        return controller;
    }

    DeInitCurrentController();
    controller = TakeBrain(*brainTemplate);
    // The kind is already None here, so a later request for the same kind tries the pool again.
    if (!controller) return nullptr;
    engine::Transform& body = transform();
    controller->transform().SetParent(&body);
    // Stored before Init, so CurrentController already returns the new brain while that brain sets
    // itself up.
    currentNpcController = controller;
    StepInFull();
    controller->Init(*this);
    // Set only now: while the new brain sets itself up the body still reports no brain.
    currentControllerType = newControllerType;
    return controller;
}

BaseControllerNPC* BaseNPC::TakeBrain(const BaseControllerNPC& brainTemplate) {
    const engine::Transform& body = transform();
    try {
        return PoolManager::Instance().GetFromPool(brainTemplate, body.position(), body.rotation());
    } catch (const std::runtime_error& full) {
        // A brain pool at its maximum is a content fault: the body stays without a brain.
        engine::Log::Error(std::string("No brain for NPC '") + gameObject().name() + "': " + full.what());
        return nullptr;
    }
}

const BaseControllerNPC* BaseNPC::FindControllerTemplate(NPCControllerType type) const {
    // The first link of the kind decides: if its template is empty, a later link of the same kind
    // is not tried.
    for (const NPCControllerLink& link : Controllers)
        if (link.ControllerType == type) return link.Controller.Get();
    return nullptr;
}

void BaseNPC::TryTalk(PhraseType type) {
    if (TalkingObject* phrases = NPCPhrases.Get()) phrases->TalkPhraseOfType(type);
}

void BaseNPC::DeInitCurrentController() {
    // The body forgets the brain before the brain's own DeInit runs, so a question or a second
    // release during it finds none; the local pointer keeps it for the return to the pool.
    BaseControllerNPC* controller = currentNpcController.Get();
    currentNpcController.Reset();
    currentControllerType = NPCControllerType::None;
    if (!controller) return;
    controller->DeInit();
    PoolManager* pool = PoolManager::TryInstance();
    if (!pool || !pool->ReturnToPool(&controller->gameObject())) {
        // A brain that never came from a pool must not stay on the body as a second brain.
        engine::Destroy(controller->gameObject());
    }
}

void BaseNPC::SlowUpdate() {
    // Init sets 1 s and the timer ticks once a second, so the first tick only brings it to 0 and
    // the next one makes the first check.
    if (toCheckSectorTimer > 0.f) {
        toCheckSectorTimer -= slowUpdateProc->UpdateTime();
        return;
    }
    CheckSector();
}

void BaseNPC::CheckSector() {
    // Without a sector grid the whole world counts as active.
    const GlobalComponent::SectorManager* sectors = GlobalComponent::SectorManager::TryInstance();
    if (!sectors || sectors->IsInActiveSector(transform().position())) return;
    if (PoolManager* pool = PoolManager::TryInstance()) pool->ReturnToPool(&gameObject());
}

int BaseNPC::StepEvery() {
    const std::int64_t frame = engine::Time::FrameCount();
    if (frame == stepEveryFrame) return stepEvery;
    // Marked before the work below, so a call made from StepRateChanged gets the stored rate
    // instead of starting over.
    stepEveryFrame = frame;
    int every = 1;
    NpcDistanceLevels* levels = NpcDistanceLevels::TryInstance();
    const BaseControllerNPC* brain = currentNpcController.Get();
    if (levels && brain && brain->MayStepAtLowerRate()) every = levels->StepEveryAt(transform().position());
    if (every != stepEvery) {
        stepEvery = every;
        // The animator steps on the same frames as the brain.
        if (engine::Animator* animator = NPCAnimator.Get()) animator->SetStepEvery(every, -stepSlot);
        if (BaseControllerNPC* current = currentNpcController.Get()) current->StepRateChanged(every);
    }
    return stepEvery;
}

bool BaseNPC::StepsThisFrame() {
    const int every = StepEvery();
    // At a rate of 3, slot 4 steps on frames 2, 5 and 8, and slot 5 on frames 1, 4 and 7.
    return every <= 1 || (engine::Time::FrameCount() + stepSlot) % every == 0;
}

void BaseNPC::StepInFull() {
    stepEvery = 1;
    // No frame has the number -1, so the next StepEvery works the rate out again even within the
    // same frame. If the result is not 1 it counts as a change, and the new brain is told.
    stepEveryFrame = -1;
    if (engine::Animator* animator = NPCAnimator.Get()) animator->SetStepEvery(1);
}

ActionType BaseNPC::SmartActionType() const {
    const SpecificNPCLinks* links = SpecificNpcLinks.Get();
    return links ? links->SmartActionType : ActionType::Neutral;
}

BaseControllerNPC* BaseNPC::CurrentController() const {
    return currentNpcController.Get();
}

}  // namespace Game::Enemy
