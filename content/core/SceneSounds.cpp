/*
 * Builds the audio objects of a scene. AddSceneSounds first adds the music and the local sound
 * manager, and goes on to point sounds, radio and wind only in the "Game" scene. The sources for
 * point sounds and wind are made as templates and registered with one keeper object, which
 * destroys them when it is destroyed itself. AddInGameSource stands apart from that path: callers
 * use it to put a 3D source on an object of their own.
 */
#include "content/core/SceneSounds.h"

#include <string>
#include <vector>

#include "content/core/SoundClips.h"
#include "core/AmbientSoundPoint.h"
#include "core/BackgroundMusic.h"
#include "core/BaseSoundController.h"
#include "core/LocalSoundManager.h"
#include "core/PointSoundManager.h"
#include "core/RadioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"

namespace content {
namespace {

/// Destroys the templates a scene made when the scene goes, so loading it again makes no copies.
class SceneTemplates : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> templates;
    void OnDestroy() override {
        // An empty reference is skipped, so Destroy is called only for a template that is still
        // there.
        for (auto& t : templates)
            if (t) world().Destroy(*t);
    }
};

/// A template of one 3D source, at full strength within `minDistance` metres and heard up to
/// `maxDistance` metres.
engine::GameObject& SourceTemplate(engine::World& world, SceneTemplates& keeper, const std::string& name,
                                   float minDistance, float maxDistance, engine::AudioRolloffMode rolloff) {
    engine::GameObject& t =
        world.CreateTemplate(name, [minDistance, maxDistance, rolloff](engine::GameObject& root) {
            auto& source = root.AddComponent<engine::AudioSource>();
            source.spatial = true;
            source.minDistance = minDistance;
            source.maxDistance = maxDistance;
            source.rolloffMode = rolloff;
        });
    // Each new template has to be registered here, or it would outlive the scene and add up with
    // each reload.
    keeper.templates.emplace_back(t);
    return t;
}

void AddMusic(engine::World& world) {
    engine::GameObject& music = world.CreateObject("BackgroundMusic");
    music.AddComponent<engine::AudioSource>();
    auto& background = music.AddComponent<BackgroundMusic>();
    // The source above gets no clip here; the playlist goes to BackgroundMusic instead.
    background.Clips = MenuPlaylist();
    background.TimeQuestClip = SoundClip("TimeQuestMusic");
    world.CreateObject("LocalSoundManager").AddComponent<LocalSoundManager>();
}

void AddPointSounds(engine::World& world, SceneTemplates& keeper) {
    auto& manager = world.CreateObject("PointSoundManager").AddComponent<PointSoundManager>();
    // Explosions, kicks and landings are heard at full strength around the hero.
    manager.pointSound =
        SourceTemplate(world, keeper, "PointSound", 6.f, 120.f, engine::AudioRolloffMode::Logarithmic);
    // Bullet and blow impacts: a thud that carries only close by, under the shots that made it.
    manager.SamplePointSound3D =
        SourceTemplate(world, keeper, "PointSound3D", 1.f, 40.f, engine::AudioRolloffMode::Logarithmic);
    // The member name serves as both table name and clip name. A member that has no clip recipe
    // still gets a row, with a null clip, because SoundClip returns null for an unknown name.
    for (const auto& member : engine::EnumNames<TypeOfSound>::Members()) {
        if (member.value == TypeOfSound::None) continue;
        std::string name(member.name);
        manager.AudioClips.push_back({name, nullptr, SoundClip(name), 1.f, member.value});
    }
    // These two are asked for by name and so have no kind. The clip lookup is case-sensitive:
    // "Hit" and "hit" are different sounds.
    for (const char* named : {"QwestFailed", "Hit"})
        manager.AudioClips.push_back({named, nullptr, SoundClip(named), 1.f, TypeOfSound::None});
}

void AddRadio(engine::World& world) {
    auto& radio = world.CreateObject("RadioManager").AddComponent<RadioManager>();
    for (int i = 0; i < RadioStationCount(); ++i) {
        RadioManager::RadioStation station;
        station.Name = RadioStationName(i);
        // The logo follows the index, not the station's name: station 0 shows Radio0, station 2
        // shows Radio2. Reordering the station table therefore pairs stations with other logos.
        station.LogoSprite = "Radio" + std::to_string(i);
        station.AudioClips = RadioStationClips(i);
        radio.RadioStations.push_back(std::move(station));
    }
}

void AddWind(engine::World& world, SceneTemplates& keeper) {
    engine::GameObject& zone = world.CreateObject("WindZone");
    zone.transform().SetPosition({0.f, 30.f, 0.f});
    auto& wind = zone.AddComponent<AmbientSoundPoint>();
    // The same 60 metres as the template's maxDistance below; keep the two equal when changing
    // either.
    wind.SwitchingDistance = 60.f;
    wind.AmbiantPointPrefab =
        SourceTemplate(world, keeper, "AmbientPoint", 1.f, 60.f, engine::AudioRolloffMode::Linear);
    wind.AmbientPoints.push_back({"Wind", nullptr, nullptr, 0.f, SoundClip("Wind"), 0.6f, 0.15f});
}

}  // namespace

// The source is returned without a clip, so choosing and playing one is left to the caller.
engine::AudioSource& AddInGameSource(engine::GameObject& object, float fullWithin, float maxDistance) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.spatial = true;
    source.minDistance = fullWithin;
    source.maxDistance = maxDistance;
    source.rolloffMode = engine::AudioRolloffMode::Logarithmic;
    object.AddComponent<BaseSoundController>().IsInGameSound = true;
    return source;
}

void AddSceneSounds(engine::World& world, engine::Scene& scene) {
    AddMusic(world);
    if (scene.name() != "Game") return;
    // The keeper must exist before the point sounds and the wind, as both register their templates
    // with it.
    auto& keeper = world.CreateObject("SoundTemplates").AddComponent<SceneTemplates>();
    AddPointSounds(world, keeper);
    AddRadio(world);
    AddWind(world, keeper);
}

}  // namespace content
