/*
 * Plays short sounds at world positions and tracks the objects that carry them. The public play
 * calls choose a clip, a volume and a template, then meet in PlaySound, which takes an object,
 * sets up its source and adds it to playing_. OnFrame scans that list and gives back the objects
 * whose sound has ended. These paths share currentVolume, which the handler added in OnCreate
 * keeps up to date.
 */
#include "core/PointSoundManager.h"

#include <stdexcept>

#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/World.h"

std::span<const engine::EnumMember<TypeOfSound>> engine::EnumNames<TypeOfSound>::Members() {
    static constexpr engine::EnumMember<TypeOfSound> kMembers[] = {
        {"None", TypeOfSound::None},
        {"Explosion", TypeOfSound::Explosion},
        {"hit", TypeOfSound::hit},
        {"CarHit", TypeOfSound::CarHit},
        {"CarHitHuman", TypeOfSound::CarHitHuman},
        {"CarHitCar", TypeOfSound::CarHitCar},
        {"Klaxon", TypeOfSound::Klaxon},
        {"StrongCarHit", TypeOfSound::StrongCarHit},
        {"KickHumen", TypeOfSound::KickHumen},
        {"KickCar", TypeOfSound::KickCar},
        {"KickObj", TypeOfSound::KickObj},
        {"NormalLanding", TypeOfSound::NormalLanding},
        {"HardLanding", TypeOfSound::HardLanding},
        {"RopeShoot", TypeOfSound::RopeShoot},
        {"Mech", TypeOfSound::Mech},
        {"TransformationMain", TypeOfSound::TransformationMain},
        {"GetAchievment", TypeOfSound::GetAchievment},
        {"GetCollectionItem", TypeOfSound::GetCollectionItem},
        {"LevelUp", TypeOfSound::LevelUp},
    };
    return kMembers;
}

PointSoundManager* PointSoundManager::TryInstance() {
    // The Singleton:: qualifier reaches the base lookup; an unqualified call here would recurse.
    PointSoundManager* live = Singleton::TryInstance();
    if (!live) engine::Log::Error(NotInitializedText);
    return live;
}

void PointSoundManager::OnCreate() {
    RegisterInstance(*this);
    SoundManager& manager = SoundManager::instance();
    currentVolume = Volume * manager.AudibleSoundValue(SoundManager::SoundType::GameSound);
    // The handler captures a Ref instead of this, so a call after the manager is destroyed finds
    // null and does nothing.
    engine::Ref<PointSoundManager> self(this);
    // The value given is the new volume (0 while paused): it alone scales the manager, not the
    // product with the value stored before the change.
    manager.GameSoundChanged.Add([self](float value) {
        // With Volume 0.5 a new value of 0.8 gives 0.4 and a later 0 gives 0; multiplying into the
        // old currentVolume would then stay at 0 for good.
        if (self) self->currentVolume = self->Volume * value;
    });
}

void PointSoundManager::OnStart() {
    // Looked up once: the scene's pool, when it has one; without it copies are made and destroyed.
    pool_ = PoolManager::TryInstance();
}

void PointSoundManager::OnDestroy() {
    UnregisterInstance(*this);
}

void PointSoundManager::OnFrame() {
    // The index advances only past entries still playing: with A, B, C and B ended, erasing B
    // moves C to index 1, where the next pass tests it.
    for (std::size_t i = 0; i < playing_.size();) {
        Playing& p = playing_[i];
        bool done = !p.object || !p.source || !p.source->isPlaying();
        if (!done) {
            ++i;
            continue;
        }
        GiveBack(p);
        playing_.erase(playing_.begin() + std::ptrdiff_t(i));
    }
}

void PointSoundManager::GiveBack(Playing& playing) {
    if (!playing.object) return;
    // ReturnToPool answers false for an object the pool does not know, which then falls through to
    // Destroy, as do copies made without a pool.
    if (playing.pooled && pool_ && pool_->ReturnToPool(playing.object.Get())) return;
    engine::Destroy(*playing.object);
}

void PointSoundManager::PlaySoundAtPoint(const engine::Vector3& position, TypeOfSound type) {
    std::vector<const AudioClipConfig*> kind;
    for (const AudioClipConfig& entry : AudioClips)
        if (entry.type == type) kind.push_back(&entry);
    if (kind.empty()) {
        engine::Log::Error("Wrong type");
        return;
    }
    // The empty check above must come first, and Range must exclude its upper bound: three matches
    // need an index from 0 to 2. A chosen entry without a clip plays nothing, since PlaySound
    // returns early.
    PlayEntry(position, *kind[std::size_t(engine::Random::Range(0, int(kind.size())))]);
}

void PointSoundManager::PlaySoundAtPoint(const engine::Vector3& position, const std::string& soundName) {
    const AudioClipConfig* found = nullptr;
    for (const AudioClipConfig& entry : AudioClips)
        if (entry.name == soundName) found = &entry;
    if (!found || !found->clip) {
        engine::Log::Error("Wrong sound name");
        return;
    }
    PlayEntry(position, *found);
}

void PointSoundManager::PlayEntry(const engine::Vector3& position, const AudioClipConfig& entry) {
    PlaySound(entry.clip, position, currentVolume * entry.volume, entry.specificPointSound.Get());
}

void PointSoundManager::PlaySoundAtPoint(const engine::Vector3& position, const engine::ClipRef& clip,
                                         float soundVolume) {
    PlaySound(clip, position, currentVolume * soundVolume, nullptr);
}

void PointSoundManager::PlayCustomClipAtPoint(const engine::Vector3& position, const engine::ClipRef& clip,
                                              const engine::GameObject* specificPointSound) {
    PlaySound(clip, position, currentVolume, specificPointSound);
}

void PointSoundManager::Play3DSoundOnPoint(const engine::Vector3& position, const engine::ClipRef& clip) {
    // An unset SamplePointSound3D is null here, so PlaySound falls back to pointSound.
    PlaySound(clip, position, currentVolume, SamplePointSound3D.Get());
}

engine::GameObject& PointSoundManager::Take(const engine::GameObject& prefab, const engine::Vector3& position,
                                            bool& pooled) {
    pooled = bool(pool_);
    if (pool_) return pool_->GetFromPool(prefab, position, engine::Identity());
    return world().Instantiate(prefab, position);
}

void PointSoundManager::PlaySound(const engine::ClipRef& clip, const engine::Vector3& position, float volume,
                                  const engine::GameObject* specificPointSound) {
    if (!clip) return;
    const engine::GameObject* prefab = specificPointSound ? specificPointSound : pointSound.Get();
    if (!prefab) {
        engine::Log::Error("PointSoundManager has no sound template");
        return;
    }
    bool pooled = false;
    engine::GameObject* taken = nullptr;
    // Only runtime_error is caught, which the pool throws at its maximum; a logic_error for a
    // wiring fault still reaches the caller.
    try {
        taken = &Take(*prefab, position, pooled);
    } catch (const std::runtime_error& full) {
        // A burst of hits can use every pooled source: that sound is dropped, the hit goes on.
        engine::Log::Warning(std::string("PointSoundManager: sound skipped: ") + full.what());
        return;
    }
    engine::GameObject& object = *taken;
    auto* source = object.GetComponent<engine::AudioSource>();
    // Tracked before the source test, so an object without an AudioSource is still given back by
    // the next OnFrame.
    playing_.push_back(Playing{object, source, pooled});
    if (!source) return;
    // A pooled copy may still hold the settings of its last sound, so they are written again
    // before Play.
    source->clip = clip;
    source->volume = volume;
    source->loop = false;
    source->group = &SoundManager::Group(SoundManager::GameSoundGroup);
    source->position = position;
    source->Play();
}
