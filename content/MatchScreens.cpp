/*
 * Creates no objects and returns a value-initialised `MatchScreens`, leaving the world untouched.
 */
#include "content/MatchScreens.h"

namespace content {

MatchScreens BuildMatchScreens(engine::World&) {
    return {};
}

}  // namespace content
