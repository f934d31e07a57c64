/*
 * Loads the scene with copies of random templates at random points and takes points off the score
 * for failures. Init turns the wanted total and duration into a first wait and a number of copies
 * per step; the physics step then makes the copies until the total is reached and ends the test.
 * The attempt count drives both the loop and the end, while the list of live copies only limits
 * how many exist at once.
 */
#include "core/InstantiateTest.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace Game::GlobalComponent {
namespace {

constexpr float kMostCopiesPerStep = 100000.f;

}  // namespace

void InstantiateTest::Init() {
    IsEnd = false;
    float step = engine::Time::FixedDeltaTime();
    // With 100 copies over 10 seconds the wait is 0.1 s. A total of 0 gives no wait, and the first
    // physics step then ends the test without a copy.
    timer = InstantiateObjectsCount > 0.f ? DetectingTime / InstantiateObjectsCount : 0.f;
    Counter = 1.f;
    count = 0;
    // Never more per step than the whole run needs (a zero wait would ask for infinitely many).
    float most = std::clamp(InstantiateObjectsCount, 1.f, kMostCopiesPerStep);
    // A wait shorter than one step is made up for by several copies per step: a 0.02 s step and a
    // 0.005 s wait give 4.
    if (timer < step) Counter = timer > 0.f ? std::min(step / timer, most) : most;
}

void InstantiateTest::OnPhysicsStep() {
    if (IsEnd) return;
    // The timer is not set again after it runs out, so from then on each step makes copies.
    if (timer <= 0.f) {
        for (int i = 0, n = int(Counter); i < n && float(count) < InstantiateObjectsCount; ++i)
            if (!MakeCopy()) Result -= FailurePenalty;
    }
    timer -= engine::Time::FixedDeltaTime();
    if (float(count) >= InstantiateObjectsCount) EndTesting();
}

bool InstantiateTest::MakeCopy() {
    // A failed copy still counts toward the total, so a test with broken scene data ends.
    int number = count++;
    if (InstantiateObjects.empty() || InstantiatePoints.empty()) {
        engine::Log::Error("InstantiateTest: no templates or spawn points to copy");
        return false;
    }
    engine::Transform* point =
        InstantiatePoints[std::size_t(engine::Random::Range(0, int(InstantiatePoints.size())))].Get();
    engine::GameObject* original =
        InstantiateObjects[std::size_t(engine::Random::Range(0, int(InstantiateObjects.size())))].Get();
    if (!point || !original) {
        engine::Log::Error("InstantiateTest: a template or spawn point is gone");
        return false;
    }
    try {
        engine::GameObject& copy = world().Instantiate(*original, point->position(), point->rotation());
        copy.SetName(std::to_string(number));
        ObjectsInScene.emplace_back(copy);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("InstantiateTest: a copy failed: ") + error.what());
        return false;
    }
    // The new copy is already in the list here, so with a limit of 3 the fourth copy removes the
    // first. The entry is erased even if its object is already gone.
    if (float(ObjectsInScene.size()) > MaxObjectOnScene) {
        if (engine::GameObject* oldest = ObjectsInScene.front().Get()) world().Destroy(*oldest);
        ObjectsInScene.erase(ObjectsInScene.begin());
    }
    return true;
}

void InstantiateTest::EndTesting() {
    PerformanceTest::EndTesting();
    engine::Log::Info(gameObject().name() + " " + std::to_string(Result));
}

}  // namespace Game::GlobalComponent
