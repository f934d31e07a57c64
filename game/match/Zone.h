#pragma once
#include <memory>

#include "core/SceneSingleton.h"
#include "core/SlowUpdateProc.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Character {
class Player;
}

namespace Game::GlobalComponent {

/// The shrinking safe area of a match: a circle that alternates between a pause and a shrink to
/// half its radius toward a new centre inside it, and that hurts the player and the match bots
/// outside it once a second while active. Instance() is the first zone created while it lives;
/// a later zone does not replace it.
class Zone : public engine::Component,
             public Game::Core::SceneSingleton<Zone, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "Zone";

    // ---- Scene settings ----
    float StartZoneRadius = 200.f;
    engine::Vector3 StartZoneCenter{0.f};
    /// The visible zone body, built with radius 1: its uniform scale is the radius, its
    /// position the centre; shown only while active.
    engine::Ref<engine::GameObject> ZoneModel;
    engine::Ref<Character::Player> Player;
    /// Seconds of each pause.
    float DefaultPauseTime = 30.f;
    /// Damage per second outside: percent of the player's maximum health when proportional,
    /// flat for the bots.
    float ZoneDamageValue = 5.f;
    bool DamageValueIsProportional = true;
    /// Radius lost per physics step while shrinking; at 0 or below the zone never shrinks and
    /// stays in its pause.
    float speedOfZoneReduction = 2.f;

    // ---- Run-time ----
    bool IsActive = false;
    bool IsReducing = false;
    engine::Vector3 CurrentZoneCenter{0.f};
    float CurrentZoneRadius = 0.f;
    float NextZoneRadius = 0.f;
    const engine::Vector3& NextZoneCenter() const { return nextZoneCenter; }

    /// The first zone created, or null.
    static Zone* Instance() { return TryInstance(); }

    void Activate();
    void Deactivate();
    /// Back to the start circle, then into the first pause.
    void Restart();
    /// The 3D distance from the current centre is at most the current radius.
    bool ArePointInCircle(const engine::Vector3& position) const;
    float DistanceToCurrentZoneCenter(const engine::GameObject& object) const;
    float DistanceToNextZoneCenter(const engine::GameObject& object) const;
    /// The point of the circle of `radius` around `centre` nearest to `from`, from inside as from
    /// outside; at the centre itself, where every point is as near, the one along +x.
    static engine::Vector3 NearestPointOnCircle(const engine::Vector3& from, const engine::Vector3& centre,
                                                float radius);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

  protected:
    /// The damage tick, once a second while active.
    virtual void SlowUpdate();

  private:
    void NextState();
    void StartPause();
    void StartShrink();
    void ShrinkOneStep();
    void ModelFollows();
    void HurtPlayer();
    void HurtBots();

    engine::Vector3 nextZoneCenter{0.f};

    float zoneTimer = 0.f;
    engine::Vector3 offsetOfZone{0.f};
    float zoneDamage = 0.f;
    std::unique_ptr<::SlowUpdateProc> slowUpdate;
};

}  // namespace Game::GlobalComponent
