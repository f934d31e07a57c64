#pragma once
// A finger tapping the interface the way a player does: down on the centre of an object's
// rectangle for one frame, up the next.
#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

/// The centre, in screen pixels, of an interface object's rectangle.
inline engine::Vector2 ScreenCentre(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.transform()).screenRect().center();
}

/// Taps `object` with `finger`: pressed for one frame of `step` seconds, released the next.
inline void Tap(engine::World& world, engine::ScriptedInput& script, engine::GameObject& object,
                float step = 0.02f, int finger = 9) {
    script.PressFinger(finger, ScreenCentre(object));
    world.Frame(step);
    script.ReleaseFinger(finger);
    world.Frame(step);
}

/// Taps the active object at `path` ("UI/Canvas/Menu/Play"); false when there is none.
inline bool TapPath(engine::World& world, engine::ScriptedInput& script, const std::string& path,
                    float step = 0.02f) {
    engine::GameObject* object = world.Find(path);
    if (!object) return false;
    Tap(world, script, *object, step);
    return true;
}

}  // namespace testing_support
