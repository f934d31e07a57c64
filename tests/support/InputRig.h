#pragma once
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualInput.h"
#include "support/TestWorld.h"

namespace testing_support {

/// A test world with scripted input: queue events on `script`, then run a frame to see them.
struct InputRig {
    TestWorld world;
    engine::ScriptedInput script;
    engine::Input input{world, script};
    engine::VirtualInput virtuals;
};

}  // namespace testing_support
