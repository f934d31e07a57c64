#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameplayUtils.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "support/Profile.h"
#include "support/TestWorld.h"

namespace sound_rig {

/// A steady tone of `seconds`, amplitude 0.5.
inline engine::ClipRef Tone(float seconds, float hertz = 220.f, const std::string& name = "tone") {
    std::vector<float> samples(std::size_t(seconds * 22050.f));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(float(i) * 2.f * 3.14159265f * hertz / 22050.f);
    return engine::AudioClip::FromFloats(name, samples, 22050);
}

/// A world over an in-memory profile that outlives it, so a test can restart the game.
struct SoundTest : ::testing::Test {
    testing_support::Profile profile;
    std::unique_ptr<testing_support::TestWorld> world;

    void SetUp() override { Restart(); }
    void TearDown() override {
        if (world && GameplayUtils::OnPause()) GameplayUtils::ResumeGame();
        world.reset();
    }
    /// Ends the world and starts a new one over the same profile.
    void Restart() {
        world.reset();
        world = std::make_unique<testing_support::TestWorld>();
    }
    engine::AudioSystem& audio() { return engine::AudioSystem::Of(*world); }
    /// The level of the mix after a few frames, past the mixer's start-up ramp.
    float SettledLevel(int frames = 3) {
        world->Step(frames);
        return audio().lastLevel();
    }
    /// A looping source of a tone, not yet playing.
    engine::AudioSource& LoopingSource(const std::string& name, engine::GameObject*& object) {
        object = &world->CreateObject(name);
        auto& source = object->AddComponent<engine::AudioSource>();
        source.clip = Tone(2.f);
        source.loop = true;
        return source;
    }
    /// Builds objects the way a scene does: every field is set before any OnCreate runs.
    void BuildScene(std::function<void(engine::World&)> recipe) {
        std::string name = "Built" + std::to_string(++built_);
        world->sceneRegistry().Add(name, [recipe](engine::World& w, engine::Scene&) { recipe(w); });
        world->LoadSceneNow(name, engine::LoadSceneMode::Additive);
    }
    /// The view camera, where the listener stands.
    engine::GameObject& ViewCamera(engine::Vector3 at) {
        engine::GameObject& camera = world->CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        camera.transform().SetPosition(at);
        return camera;
    }

  private:
    int built_ = 0;
};

}  // namespace sound_rig
