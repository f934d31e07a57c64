#include "match/Zone.h"

#include <algorithm>
#include <numbers>

#include "character/DamageType.h"
#include "character/HitEntity.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "match/GameplayFlowManager.h"
#include "player/Player.h"

namespace Game::GlobalComponent {

namespace {
constexpr float kDamageTickSeconds = 1.f;
}

void Zone::Activate() {
    IsActive = true;
    if (engine::GameObject* model = ZoneModel.Get()) model->SetActive(true);
}

void Zone::Deactivate() {
    IsActive = false;
    if (engine::GameObject* model = ZoneModel.Get()) model->SetActive(false);
}

void Zone::Restart() {
    CurrentZoneCenter = nextZoneCenter = StartZoneCenter;
    CurrentZoneRadius = NextZoneRadius = StartZoneRadius;
    IsReducing = true;
    ModelFollows();
    NextState();
}

bool Zone::ArePointInCircle(const engine::Vector3& position) const {
    return glm::distance(position, CurrentZoneCenter) <= CurrentZoneRadius;
}

float Zone::DistanceToCurrentZoneCenter(const engine::GameObject& object) const {
    return glm::distance(object.transform().position(), CurrentZoneCenter);
}

float Zone::DistanceToNextZoneCenter(const engine::GameObject& object) const {
    return glm::distance(object.transform().position(), nextZoneCenter);
}

engine::Vector3 Zone::NearestPointOnCircle(const engine::Vector3& from, const engine::Vector3& centre,
                                           float radius) {
    const engine::Vector3 toCentre = centre - from;
    const float distance = glm::length(toCentre);
    if (distance <= 0.f) return centre + engine::Vector3(radius, 0.f, 0.f);
    return from + toCentre / distance * (distance - radius);
}

void Zone::NextState() {
    if (IsReducing)
        StartPause();
    else
        StartShrink();
}

void Zone::StartPause() {
    CurrentZoneCenter = nextZoneCenter;
    CurrentZoneRadius = NextZoneRadius;
    NextZoneRadius = CurrentZoneRadius * 0.5f;
    const float angle = engine::Random::Range(0.f, 2.f) * std::numbers::pi_v<float>;
    const float shift = engine::Random::Range(0.f, CurrentZoneRadius - NextZoneRadius);
    nextZoneCenter += shift * engine::Vector3(std::sin(angle), 0.f, std::cos(angle));
    // A shrink of no length or at no speed has no steps to spread the move over.
    const float steps =
        speedOfZoneReduction > 0.f ? (CurrentZoneRadius - NextZoneRadius) / speedOfZoneReduction : 0.f;
    offsetOfZone = steps > 0.f ? (nextZoneCenter - CurrentZoneCenter) / steps : engine::Vector3(0.f);
    zoneTimer = DefaultPauseTime;
    IsReducing = false;
    ModelFollows();
}

void Zone::StartShrink() {
    const float fixedStep = engine::Time::FixedDeltaTime();
    const float length = CurrentZoneRadius - NextZoneRadius;
    if (speedOfZoneReduction <= 0.f || length <= 0.f || fixedStep <= 0.f) {
        // A zone that cannot shrink stays in its pause instead of shrinking for ever or never.
        zoneTimer = DefaultPauseTime;
        return;
    }
    zoneTimer = length / (speedOfZoneReduction / fixedStep);
    IsReducing = true;
}

void Zone::ShrinkOneStep() {
    // The last step of a shrink may be a part step: the circle stops on the next circle even
    // when the frame that ends the shrink comes after several physics steps.
    const float left = CurrentZoneRadius - NextZoneRadius;
    if (left <= 0.f || speedOfZoneReduction <= 0.f) return;
    if (left <= speedOfZoneReduction) {
        CurrentZoneRadius = NextZoneRadius;
        CurrentZoneCenter = nextZoneCenter;
    } else {
        CurrentZoneRadius -= speedOfZoneReduction;
        CurrentZoneCenter += offsetOfZone;
    }
    ModelFollows();
}

void Zone::ModelFollows() {
    engine::GameObject* model = ZoneModel.Get();
    if (!model) return;
    model->transform().SetLocalScale(engine::Vector3(CurrentZoneRadius));
    model->transform().SetPosition(CurrentZoneCenter);
}

void Zone::OnCreate() {
    RegisterInstance(*this);
    slowUpdate = std::make_unique<::SlowUpdateProc>([this] { SlowUpdate(); }, kDamageTickSeconds);
    if (engine::GameObject* model = ZoneModel.Get()) model->SetActive(IsActive);
}

void Zone::OnStart() {
    Restart();
}

void Zone::OnFrame() {
    if (IsActive && zoneTimer <= 0.f) NextState();
}

void Zone::OnPhysicsStep() {
    if (!IsActive) return;
    slowUpdate->ProceedOnFixedUpdate();
    zoneTimer -= engine::Time::FixedDeltaTime();
    if (IsReducing) ShrinkOneStep();
}

void Zone::SlowUpdate() {
    HurtPlayer();
    HurtBots();
}

void Zone::HurtPlayer() {
    Character::Player* player = Player.Get();
    if (!player) return;
    if (DistanceToCurrentZoneCenter(player->gameObject()) < CurrentZoneRadius) return;
    // Without the proportional setting the player takes the flat value, as the bots do, so that
    // a zone set to flat damage still hurts him.
    zoneDamage = DamageValueIsProportional ? ZoneDamageValue / 100.f * player->Health.Max : ZoneDamageValue;
    // The hit would go to the driver of the player's last vehicle once vehicles carry drivers.
    player->OnHit(Character::DamageType::Instant, nullptr, zoneDamage, transform().position(),
                  engine::Vec3::Up, 0.f);
}

void Zone::HurtBots() {
    GameplayFlowManager* match = GameplayFlowManager::TryInstance();
    if (!match) return;
    // A copy: a bot killed by this tick leaves the match's list while it is walked.
    const std::vector<engine::Ref<Character::HitEntity>> bots = match->HitEntities;
    for (const engine::Ref<Character::HitEntity>& ref : bots) {
        Character::HitEntity* bot = ref.Get();
        if (!bot || DistanceToCurrentZoneCenter(bot->gameObject()) <= CurrentZoneRadius) continue;
        bot->OnHit(Character::DamageType::Instant, nullptr, ZoneDamageValue, transform().position(),
                   engine::Vec3::Up, 0.f);
    }
}

void Zone::OnDestroy() {
    UnregisterInstance(*this);
}

}  // namespace Game::GlobalComponent
