#include "npc/SimpleHumanoidController.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "npc/BaseNPC.h"
#include "npc/BaseStatusNPC.h"
#include "npc/DummyNPCSensor.h"
#include "npc/SmartHumanoidController.h"

namespace Game::Enemy {

namespace {

/// Spherical interpolation of two unit directions; t in 0 … 1. Opposite directions turn about up.
engine::Vector3 SlerpDirection(const engine::Vector3& from, const engine::Vector3& to, float t) {
    float cosAngle = glm::clamp(glm::dot(from, to), -1.f, 1.f);
    float angle = std::acos(cosAngle);
    if (angle < 1e-6f) return to;
    engine::Vector3 axis = glm::cross(from, to);
    if (glm::dot(axis, axis) < 1e-12f) {
        axis = glm::cross(from, engine::Vec3::Up);
        axis = glm::dot(axis, axis) < 1e-12f ? engine::Vec3::Right : engine::Vec3::Up;
    }
    return glm::angleAxis(angle * t, glm::normalize(axis)) * from;
}

}  // namespace

void SimpleHumanoidController::Init(BaseNPC& controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    MovePoint = controlledNPC.transform().position();
    isMoving = false;
    SetObstacleSensing(true);
    SubscribeToHits(controlledNPC);
}

void SimpleHumanoidController::DeInit() {
    UnsubscribeFromHits();
    isMoving = false;
    // Back in the pool as it came out of it.
    SetObstacleSensing(true);
    BaseControllerNPC::DeInit();
}

void SimpleHumanoidController::SetObstacleSensing(bool on) {
    // The sensor's own object goes: off, it drops the way it held, so the walker is not left
    // waiting on a block it can no longer see clear.
    if (DummyNPCSensor* sensor = ObstacleSensor.Get(); sensor && sensor->gameObject().activeSelf() != on)
        sensor->gameObject().SetActive(on);
}

bool SimpleHumanoidController::SensesObstacles() const {
    const DummyNPCSensor* sensor = ObstacleSensor.Get();
    return sensor && sensor->gameObject().activeInHierarchy();
}

void SimpleHumanoidController::SubscribeToHits(BaseNPC& npc) {
    UnsubscribeFromHits();
    Character::HitEntity* status = npc.StatusNpc.Get();
    if (!status) return;
    hitSource = status;
    // The hit list runs over a snapshot, so a brain already handed back (even to another body)
    // may still be called for this hit: it reacts only while it drives the body that was hit.
    engine::Ref<BaseNPC> body(npc);
    hitToken = status->OnHitEvent.Add(*this, [this, body](Character::HitEntity* disturber) {
        BaseNPC* controlled = Npc();
        if (IsInited && controlled && controlled == body.Get()) BecomeSmartOnHit(disturber);
    });
}

void SimpleHumanoidController::UnsubscribeFromHits() {
    if (Character::HitEntity* status = hitSource.Get(); status && hitToken != 0)
        status->OnHitEvent.Remove(hitToken);
    hitSource.Reset();
    hitToken = 0;
}

void SimpleHumanoidController::MoveToPoint(const engine::Vector3& point) {
    MovePoint = point;
    if (BaseNPC* npc = Npc(); npc && npc->NPCAnimator) npc->NPCAnimator->SetBool("Walk", true);
}

void SimpleHumanoidController::StayOnPosition() {
    if (BaseNPC* npc = Npc(); npc && npc->NPCAnimator) npc->NPCAnimator->SetBool("Walk", false);
}

void SimpleHumanoidController::UpdateMoving() {
    BaseNPC* npc = Npc();
    const DummyNPCSensor* sensor = ObstacleSensor.Get();
    bool wayClear = !sensor || sensor->CanMove();
    isMoving = npc && glm::distance(npc->transform().position(), MovePoint) > StoppingDistance && wayClear;
}

void SimpleHumanoidController::FrameStep() {
    if (!IsInited || !Npc()) return;
    UpdateMoving();
    LerpLookToPoint(MovePoint);
    if (isMoving)
        MoveToPoint(MovePoint);
    else
        StayOnPosition();
}

void SimpleHumanoidController::LerpLookToPoint(const engine::Vector3& point) {
    BaseNPC* npc = Npc();
    if (!npc) return;
    engine::Transform& body = npc->transform();
    engine::Vector3 position = body.position();
    engine::Vector3 toPoint = engine::Vector3(point.x, position.y, point.z) - position;
    if (glm::dot(toPoint, toPoint) < 1e-12f) return;
    engine::Vector3 dir = glm::normalize(toPoint);
    engine::Vector3 forward = body.forward();
    float f = 0.5f - 0.5f * glm::dot(dir, forward);
    if (!(f > std::numeric_limits<float>::denorm_min())) return;
    float t = std::min(1.f, RotateSpeed * StepSeconds() / f);
    body.SetRotation(engine::LookRotation(SlerpDirection(forward, dir, t)));
}

void SimpleHumanoidController::BecomeSmartOnHit(Character::HitEntity* disturber) {
    BaseNPC* npc = Npc();
    if (!IsInited || !npc) return;
    // The switch de-initialises this brain and parks it in its pool: read what is needed first.
    bool logHit = DebugLog_SimpleHumanoidController && GameManager::ShowDebugs;
    BaseControllerNPC* controller = nullptr;
    try {
        npc->ChangeController(NPCControllerType::Smart, controller);
    } catch (const std::logic_error& error) {
        engine::Log::Error(error.what());
        return;
    }
    auto* smart = dynamic_cast<SmartHumanoidController*>(controller);
    if (!smart) return;
    smart->InitBackToDummyLogic();
    if (logHit)
        engine::Log::Debug(npc->gameObject().name() + " was hit by " +
                           (disturber ? disturber->gameObject().name() : std::string("nobody")));
    smart->AddPersonalTarget(disturber);
}

}  // namespace Game::Enemy
