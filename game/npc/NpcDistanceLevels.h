#pragma once
#include <cstdint>

#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Game::Enemy {

/// How often townspeople far from the hero step: set by the scene.
struct DistanceLevelSettings {
    /// Within this many metres of the hero a person steps every frame, on screen or not.
    float NearDistance = 40.f;
    /// Beyond it and off screen the brain and the animator step every this many frames, with the
    /// frames between summed into the step (1: every frame).
    int FarStepEvery = 4;
    /// Share of the screen's half size added round its edges: a person just outside the view is
    /// counted on screen, so he is stepping in full by the time he walks into it.
    float ScreenMargin = 0.15f;
};

/// Tells a townsperson how often it steps where it stands: every frame near the hero or on the
/// main camera's screen, else every FarStepEvery frames. The hero and the camera are read once a
/// frame, on the first question of that frame.
class NpcDistanceLevels : public engine::Component, public Game::Core::SceneSingleton<NpcDistanceLevels> {
  public:
    static constexpr const char* ClassName = "NpcDistanceLevels";
    /// Seconds between two searches for a camera while none is known.
    static constexpr float CameraSearchPeriod = 1.f;

    DistanceLevelSettings Levels;

    void OnCreate() override { RegisterInstance(*this); }
    void OnDestroy() override { UnregisterInstance(*this); }

    /// Frames between two steps of a person standing at `position`: 1 near the hero, on screen
    /// or without a hero; FarStepEvery (at least 1) otherwise.
    int StepEveryAt(const engine::Vector3& position);

  private:
    void Refresh();
    engine::Camera* ViewCamera();
    bool OnScreen(const engine::Vector3& position) const;

    std::int64_t refreshedFrame = -1;
    bool hasHero = false;
    engine::Vector3 heroPosition{0.f};
    bool hasView = false;
    glm::mat4 viewProjection{1.f};
    engine::Ref<engine::Camera> camera;
    float nextCameraSearch = 0.f;
};

}  // namespace Game::Enemy
