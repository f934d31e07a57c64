/*
 * Decides how seldom an NPC at a given place steps, trying the cheap tests first: the setting and
 * the hero, then the distance, then a projection into the camera's clip space. All of them work on
 * values that Refresh caches for the frame, so many NPCs can ask for the price of one lookup.
 */
#include "npc/NpcDistanceLevels.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "player/Player.h"
#include "player/PlayerManager.h"

namespace Game::Enemy {

int NpcDistanceLevels::StepEveryAt(const engine::Vector3& position) {
    Refresh();
    const int far = std::max(1, Levels.FarStepEvery);
    if (far == 1 || !hasHero) return 1;
    const engine::Vector3 offset = position - heroPosition;
    // Squares are compared to save a root: with NearDistance 40, offsets of 30 and 20 give 1300,
    // which is within 1600.
    if (glm::dot(offset, offset) <= Levels.NearDistance * Levels.NearDistance) return 1;
    return OnScreen(position) ? 1 : far;
}

void NpcDistanceLevels::Refresh() {
    const std::int64_t frame = engine::Time::FrameCount();
    if (frame == refreshedFrame) return;
    refreshedFrame = frame;
    const auto* players = GlobalComponent::PlayerManager::TryInstance();
    const Character::Player* hero = players ? players->Player.Get() : nullptr;
    hasHero = hero != nullptr;
    if (hero) heroPosition = hero->transform().position();
    const engine::Camera* view = ViewCamera();
    hasView = view != nullptr;
    if (view) viewProjection = view->projectionMatrix() * view->worldToCameraMatrix();
}

engine::Camera* NpcDistanceLevels::ViewCamera() {
    engine::Camera* view = camera.Get();
    if (view && view->gameObject().activeInHierarchy()) return view;
    const float now = engine::Time::GameTime();
    if (now < nextCameraSearch) return nullptr;
    nextCameraSearch = now + CameraSearchPeriod;
    view = engine::Camera::main();
    camera = view;
    return view;
}

bool NpcDistanceLevels::OnScreen(const engine::Vector3& position) const {
    // Without a camera nobody sees anyone: distance alone decides.
    if (!hasView) return false;
    // The body's middle, about a metre above its feet.
    const glm::vec4 clip = viewProjection * glm::vec4(position + engine::Vector3(0.f, 1.f, 0.f), 1.f);
    if (clip.w <= 0.f) return false;
    // The limit is scaled by w instead of dividing by it: with w 10 and a margin of 0.15 the reach
    // is 11.5, so an x of 11 still counts as on screen.
    const float reach = clip.w * (1.f + Levels.ScreenMargin);
    return std::abs(clip.x) <= reach && std::abs(clip.y) <= reach && clip.z <= clip.w;
}

}  // namespace Game::Enemy
