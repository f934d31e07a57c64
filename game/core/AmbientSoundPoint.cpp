/*
 * Runs an ambient sound zone from a repeating check and a per-frame fade. After a first wait,
 * SetUp creates the sources, then Detect runs every DetectTimeOut seconds to find the player,
 * start or stop a sphere zone and decide whether the sound should be muted. A box zone is started
 * and stopped by its trigger callbacks instead. IsPlaing links the two sides: OnFrame fades only
 * while it is set, and after a box is left SoftStop carries the fade to its end.
 */
#include "core/AmbientSoundPoint.h"

#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "player/PlayerManager.h"

void AmbientSoundPoint::OnStart() {
    ambiantSoundLayer = engine::Layers::IndexOf(AmbiantSoundLayerName);
    SoundManager& manager = SoundManager::instance();
    currentVolume = manager.AudibleSoundValue(SoundManager::SoundType::GameSound);
    // The handler stays with the sound manager, so it holds a Ref and tests it before touching the
    // zone, which may be gone by then.
    engine::Ref<AmbientSoundPoint> self(this);
    // The value given is the new in-game volume (0 while paused); it alone scales the zone.
    manager.GameSoundChanged.Add([self](float value) {
        if (self) self->currentVolume = value;
    });
    StartRoutine(Run());
}

engine::Routine AmbientSoundPoint::Run() {
    co_await engine::Wait(DetectTimeOut);
    SetUp();
    for (;;) {
        Detect();
        co_await engine::Wait(DetectTimeOut);
    }
}

void AmbientSoundPoint::SetUp() {
    player = CurrentPlayer();
    if (!player)
        if (engine::GameObject* tagged = world().FindWithTag("Player")) player = tagged->transform();
    engine::Transform* parent = transform().root().Find(PointsParetName);
    pointsParent = parent ? parent : &transform();
    ambientSoundPoints.clear();
    // The list can include this zone itself, which OtherZonePlaying skips.
    for (AmbientSoundPoint* zone : gameObject().GetComponentsInChildren<AmbientSoundPoint>(true))
        ambientSoundPoints.emplace_back(zone);
    if (ambiantSoundLayer >= 0) gameObject().SetLayer(ambiantSoundLayer);
    auto* pool = PoolManager::TryInstance();
    for (std::size_t i = 0; i < AmbientPoints.size(); ++i) {
        AmbientPoint& point = AmbientPoints[i];
        // Without a template no sources are made, but the rest of the setup still runs.
        if (!AmbiantPointPrefab) break;
        engine::GameObject& object =
            pool ? pool->GetFromPool(*AmbiantPointPrefab, transform().position(), engine::Identity())
                 : world().Instantiate(*AmbiantPointPrefab, transform().position());
        object.transform().SetParent(pointsParent.Get());
        object.transform().SetPosition(transform().position());
        object.SetName(gameObject().name() + "_" + std::to_string(i));
        point.AudioSource = object.GetComponent<engine::AudioSource>();
        // Starting at the low level makes the first PlayAll begin quietly and rise from there.
        point.CurrentVolume = point.MinVolume;
        if (!point.AudioSource) continue;
        engine::AudioSource& source = *point.AudioSource;
        source.clip = point.AmbientSound;
        source.loop = true;
        source.spatial = true;
        source.group = &SoundManager::Group(SoundManager::GameSoundGroup);
        source.volume = point.CurrentVolume * currentVolume;
        source.maxDistance = SwitchingDistance;
        point.AudioMixer = source.group;
    }
    if (CurrZoneType == ZoneType::Box) {
        auto& box = gameObject().AddComponent<engine::BoxCollider>();
        box.SetSize(BoxRect);
        box.SetTrigger(true);
        BoxTrigger = &box;
        gameObject().AddComponent<ActivateOnTriggerStayHack>();
        // A box of 10 by 20 by 30 gets a distance of 20, which Detect then uses for enabling the
        // trigger and for muting.
        SwitchingDistance = (BoxRect.x + BoxRect.y + BoxRect.z) / 3.f;
    }
    setUp_ = true;
}

engine::Transform* AmbientSoundPoint::CurrentPlayer() {
    // The registry knows the hero even while he rides hidden in the drop ship, and knows the new
    // model after a switch, when the one taken before is gone.
    auto* registry = Game::GlobalComponent::PlayerManager::TryInstance();
    engine::GameObject* hero = registry ? registry->CurrentPlayerInstance() : nullptr;
    return hero ? &hero->transform() : nullptr;
}

bool AmbientSoundPoint::OtherZonePlaying() const {
    for (const auto& zone : ambientSoundPoints)
        if (zone && zone.Get() != this && zone->IsPlaing) return true;
    return false;
}

void AmbientSoundPoint::Detect() {
    // The reference turns null when the player model is destroyed, so a replacement model is
    // picked up at the next check.
    if (!player) player = CurrentPlayer();
    if (!player) {
        muting = false;
        return;
    }
    float d = glm::distance(transform().position(), player->position());
    if (CurrZoneType == ZoneType::Sphere) {
        // Both comparisons are strict, so at exactly SwitchingDistance the zone keeps its present
        // state.
        if (d < SwitchingDistance && !IsPlaing) {
            PlayAll();
            IsPlaing = true;
        }
        if (d > SwitchingDistance && IsPlaing) {
            StopAll();
            IsPlaing = false;
        }
    } else if (BoxTrigger) {
        // The box trigger is switched on only near the player: with a distance of 20 and the
        // offset of 20, within 40 metres of the zone's position.
        BoxTrigger->SetEnabled(d < SwitchingDistance + SwithOfset);
    }
    // Muting starts before the sphere's edge: with a distance of 10 the fade down begins beyond 9
    // metres, and the sources stop beyond 10. Another playing zone in the list also holds this one
    // at its low level.
    muting = d > MuteLerpSensitivity * SwitchingDistance || OtherZonePlaying();
}

void AmbientSoundPoint::PlayAll() {
    for (AmbientPoint& point : AmbientPoints)
        if (point.AudioSource) point.AudioSource->Play();
}

void AmbientSoundPoint::StopAll() {
    for (AmbientPoint& point : AmbientPoints)
        if (point.AudioSource) point.AudioSource->Stop();
}

bool AmbientSoundPoint::FadePass(bool towardsMin) {
    float t = engine::Time::DeltaTime() * MuteLerpSpeed;
    bool allArrived = true;
    // Every sound fades to its own level. Arrival is judged on the sound's own level, not on the
    // source volume: scaled by a low or paused sound volume that would look arrived at once.
    for (AmbientPoint& point : AmbientPoints) {
        float target = towardsMin ? point.MinVolume : point.MaxVolume;
        // Each pass covers a share of the remaining gap, so the change slows as it nears the
        // target. At 0.02 seconds per frame t is 0.01, and a level going from 0 to 1 moves to
        // 0.01, then 0.0199.
        point.CurrentVolume += (target - point.CurrentVolume) * t;
        if (point.AudioSource) point.AudioSource->volume = point.CurrentVolume * currentVolume;
        // The level approaches its target without quite reaching it, hence the margin: a fade up
        // to 1 counts as arrived from 0.999.
        bool arrived = towardsMin ? point.CurrentVolume <= point.MinVolume + 0.001f
                                  : point.CurrentVolume >= point.MaxVolume - 0.001f;
        allArrived = allArrived && arrived;
    }
    return allArrived;
}

void AmbientSoundPoint::OnFrame() {
    if (IsPlaing) FadePass(muting);
}

void AmbientSoundPoint::OnTriggerEnter(engine::Collider&) {
    if (IsPlaing) return;
    PlayAll();
    IsPlaing = true;
}

void AmbientSoundPoint::OnTriggerExit(engine::Collider&) {
    // Clearing the flag first stops the fade in OnFrame and hands it to SoftStop. The
    // softStopping_ test keeps a second exit during the fade from starting another routine, which
    // would fade twice per frame.
    IsPlaing = false;
    if (!softStopping_) StartRoutine(SoftStop());
}

engine::Routine AmbientSoundPoint::SoftStop() {
    softStopping_ = true;
    while (!FadePass(true)) co_await engine::NextFrame();
    softStopping_ = false;
    // Entered again while fading out: the zone keeps sounding.
    if (!IsPlaing) StopAll();
}
