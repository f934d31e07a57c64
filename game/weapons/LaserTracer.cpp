/*
 * Draws a jagged beam for a ranged weapon's shots and blanks it again after a short time. The
 * weapon's after-attack event leads to ShootLaser, which computes the points and writes them into
 * a pooled line renderer. The frame step empties an expired line but keeps hold of it, so the next
 * shot reuses it; disabling the component hands it back. The twin-beam variant runs a second line
 * through the same helpers, and both lines share one shot time.
 */
#include "weapons/LaserTracer.h"

#include <cmath>

#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "weapons/FireEyes.h"
#include "weapons/RangedWeapon.h"

namespace Game::Weapons {

void LaserTracer::OnCreate() {
    BindWeapon(false);
}

void LaserTracer::OnStart() {
    BindWeapon(true);
}

void LaserTracer::BindWeapon(bool lastChance) {
    // Creation and start both come here; leaving once a weapon is bound keeps the handler from
    // being added twice, which would draw the beam twice per shot.
    if (currentRangedWeapon.Get()) return;
    // A recipe may add the tracer before the weapon: the start looks again.
    currentRangedWeapon = GetComponent<RangedWeapon>();
    if (RangedWeapon* weapon = currentRangedWeapon.Get())
        weapon->AfterAttackEvent.Add(this, &LaserTracer::AttackEvent);
    else if (lastChance)
        engine::Log::Error("LaserTracer on " + gameObject().name() + " has no ranged weapon beside it");
}

void LaserTracer::AttackEvent(Weapon*) {
    ShootLaser();
    lastLaserTime = engine::Time::GameTime();
}

// A 12 m beam with 5 m segments has 2.4 segments, so k runs over 1 and 2 and the points lie at 0,
// 5, 10 and 12 m. At exactly 10 m the strict comparison stops after k = 1, so no jagged point
// falls on the end point. Start and end are never scattered.
std::vector<engine::Vector3> LaserTracer::BeamPoints(const engine::Transform& muzzle,
                                                     const engine::Vector3& direction,
                                                     const engine::Vector3& hitPosition, float segmentLength,
                                                     float scatter) {
    const engine::Vector3 from = muzzle.position();
    const float directionLength = glm::length(direction);
    // The direction need not be normalised; a zero or non-finite one would spoil the division, so
    // the muzzle's forward replaces it.
    const engine::Vector3 along = std::isfinite(directionLength) && directionLength > 1e-6f
                                      ? direction / directionLength
                                      : muzzle.forward();
    const float length = hitPosition == engine::Vec3::Zero ? MissLength : glm::distance(from, hitPosition);

    std::vector<engine::Vector3> points{from};
    if (segmentLength > 0.f && std::isfinite(length)) {
        const engine::Vector3 right = muzzle.right(), up = muzzle.up();
        const float segments = length / segmentLength;
        // When the cap cuts in, the rest of the beam is one straight piece: 100 m in 0.1 m steps
        // is jagged up to 51.2 m.
        for (int k = 1; k < segments && k <= MaxInnerPoints; ++k) {
            const float r1 = engine::Random::Range(-scatter, scatter);
            const float r2 = engine::Random::Range(-scatter, scatter);
            points.push_back(from + along * (float(k) * segmentLength) + right * r1 + up * r2);
        }
    }
    points.push_back(from + along * (std::isfinite(length) ? length : MissLength));
    return points;
}

engine::LineRenderer* LaserTracer::TakeLine() {
    PoolManager* pool = PoolManager::TryInstance();
    const engine::GameObject* lineTemplate = LaserTemplate.Get();
    if (!pool || !lineTemplate) {
        engine::Log::Error("LaserTracer on " + gameObject().name() + " has no pool or no laser template");
        return nullptr;
    }
    engine::GameObject& copy = pool->GetFromPool(*lineTemplate, transform().position(), engine::Identity());
    auto* line = copy.GetComponent<engine::LineRenderer>();
    if (!line) {
        engine::Log::Error("The laser template " + lineTemplate->name() + " has no line renderer");
        // The copy is already out of the pool here, so it goes back before null is returned;
        // otherwise nobody would hold it.
        pool->ReturnToPool(&copy);
    }
    return line;
}

void LaserTracer::DrawBeam(engine::Ref<engine::LineRenderer>& line, const engine::Transform& muzzle) {
    RangedWeapon* weapon = currentRangedWeapon.Get();
    if (!weapon) return;
    if (!line.Get()) {
        engine::LineRenderer* taken = TakeLine();
        if (!taken) return;
        line = taken;
        // Whoever gives the line back (this tracer, a pool clean-up), this tracer lets go of it,
        // so it never draws into a line that another weapon has taken since.
        engine::Ref<engine::LineRenderer> held = taken;
        // The callback keeps a reference to the caller's Ref, so `line` must be a field of this
        // tracer; a local one would be gone when the pool calls. Comparing with `held` keeps a
        // callback for an earlier line from dropping a newer one.
        PoolManager::Instance().AddBeforeReturnEvent(
            taken, PoolManager::PoolEvent(*this, [&line, held](engine::GameObject&) {
                if (line.Get() == held.Get()) line.Reset();
            }));
    }
    line.Get()->SetPositions(BeamPoints(muzzle, weapon->LastHitDirectionVector, weapon->LastHitPosition,
                                        SegmentLength, LaserScatter));
}

void LaserTracer::ShootLaser() {
    // Weapon events can still arrive while the tracer is disabled; a line taken then would not be
    // given back until the next disable.
    if (!isActiveAndEnabled()) return;
    RangedWeapon* weapon = currentRangedWeapon.Get();
    if (!weapon) return;
    const engine::Transform* muzzle = weapon->Muzzle.Get();
    DrawBeam(currentLaser, muzzle ? *muzzle : weapon->transform());
}

void LaserTracer::ExpireBeam(const engine::Ref<engine::LineRenderer>& line) const {
    engine::LineRenderer* drawn = line.Get();
    // With a LifeTime of 0.5, a shot at 10.0 is blanked on the first frame at or after 10.5.
    if (drawn && engine::Time::GameTime() >= lastLaserTime + LifeTime) drawn->positions.clear();
}

void LaserTracer::ReleaseBeam(engine::Ref<engine::LineRenderer>& line) {
    engine::LineRenderer* drawn = line.Get();
    // The caller's reference is dropped before the return, so the before-return callback finds
    // nothing left to reset.
    line.Reset();
    if (!drawn) return;
    drawn->positions.clear();
    if (PoolManager* pool = PoolManager::TryInstance()) pool->ReturnToPool(drawn);
}

void LaserTracer::OnFrame() {
    ExpireBeam(currentLaser);
}

void LaserTracer::OnDisable() {
    ReleaseBeam(currentLaser);
}

void FireEyesTracer::ShootLaser() {
    LaserTracer::ShootLaser();
    // The base call returns silently when disabled, so the check is repeated before a second line
    // is taken.
    if (!isActiveAndEnabled()) return;
    auto* eyes = dynamic_cast<FireEyes*>(currentRangedWeapon.Get());
    if (const engine::Transform* second = eyes ? eyes->SecondMuzzle.Get() : nullptr)
        DrawBeam(secondLaser, *second);
}

void FireEyesTracer::OnFrame() {
    LaserTracer::OnFrame();
    ExpireBeam(secondLaser);
}

void FireEyesTracer::OnDisable() {
    LaserTracer::OnDisable();
    ReleaseBeam(secondLaser);
}

}  // namespace Game::Weapons
