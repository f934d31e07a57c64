#pragma once
// The "Game" scene as the executable runs it, for the benchmarks that time parts of it.
#include <time.h>

#include <chrono>
#include <functional>

#include "GameRegistration.h"
#include "camera/CameraManager.h"
#include "content/Scenes.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"

namespace bench_support {

using Clock = std::chrono::steady_clock;

/// CPU time of the calling thread, microseconds: a frame's own cost, whatever else the machine
/// runs.
inline double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

inline double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

/// The city, camera and controls with the game's subsystems registered, input, a profile in
/// memory and the interface's events.
struct GameScene {
    /// Loads "Game" without its match, lets `prepare` add to it, then runs `settleFrames` frames.
    explicit GameScene(int settleFrames = 10, const std::function<void(engine::World&)>& prepare = {}) {
        engine::Log::SetLevel(engine::LogLevel::Error);
        Game::Register();
        engine::PlayerPrefs::SetStore(&store);
        content::RegisterScenes(world.sceneRegistry());
        world.LoadSceneNow("Game");
        // The city alone: the match is switched off before it starts, so the hero stays put.
        for (const char* name : {"GameplayFlowManager", "Zone", "DropShip", "BotSpawnManager"})
            if (engine::GameObject* part = world.Find(name)) part->SetActive(false);
        // Without the match's air drop the camera starts at once.
        if (auto* camera = Game::Character::CameraManager::TryInstance()) camera->OuterTrigger();
        if (prepare) prepare(world);
        for (int i = 0; i < settleFrames; ++i) world.Frame(0.02f);
    }
    ~GameScene() { engine::PlayerPrefs::SetStore(nullptr); }
    GameScene(const GameScene&) = delete;

    /// Switches `object` off and times frames of the scene without it: the base the cost of the
    /// object's own components is measured against; microseconds a frame.
    double FrameMicrosWithout(engine::GameObject& object, int frames = 2000) {
        object.SetActive(false);
        const auto t0 = Clock::now();
        for (int i = 0; i < frames; ++i) world.Frame(0.02f);
        return Micros(Clock::now() - t0) / frames;
    }
    GameScene& operator=(const GameScene&) = delete;

    engine::MemoryPreferenceStore store;
    engine::World world;
    engine::ScriptedInput source;
    engine::Input input{world, source};
    engine::VirtualInput virtuals;
    engine::EventSystem events{world, input};
};

}  // namespace bench_support
