/*
 * Holds callbacks in a queue and runs a limited number of them per frame from the one registered
 * instance, which is kept across scene loads.
 */
#include "core/MainThreadExecuter.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void MainThreadExecuter::Run(Runnable runnable) {
    runnables.push_back(std::move(runnable));
}

void MainThreadExecuter::OnCreate() {
    if (!RegisterInstance(*this)) {
        world().Destroy(gameObject());
        return;
    }
    world().DontDestroyOnLoad(gameObject());
}

void MainThreadExecuter::OnDestroy() {
    UnregisterInstance(*this);
}

void MainThreadExecuter::OnFrame() {
    // A duplicate that failed to register runs nothing, even if a frame reaches it before its
    // object is gone.
    if (!IsInstance(*this)) return;
    for (std::int32_t run = 0; run < RunsPerFrame && !runnables.empty(); ++run) {
        // Taken off the queue before the call, so a callback may queue more work while it runs,
        // and one that throws is not tried again.
        Runnable next = std::move(runnables.front());
        runnables.pop_front();
        // A failing callback ends this frame's run; the ones behind it wait for the next frame.
        try {
            next();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("MainThreadExecuter: a queued callback failed: ") + e.what());
            return;
        } catch (...) {
            engine::Log::Error("MainThreadExecuter: a queued callback failed");
            return;
        }
    }
}
