/*
 * Keeps the chosen level and the menu request in file-level variables, which no scene owns. The
 * accessors call instance() first, so the one-time setup is done before a value is read or
 * written.
 */
#include "match/MApplication.h"

#include "engine/base/Log.h"
#include "engine/base/Platform.h"

namespace Game {
namespace {
int currentLevel = 1;
Constants::MenuState menuState = Constants::MenuState::None;
}  // namespace

MApplication::MApplication() {
    currentLevel = 1;
    engine::Platform::KeepScreenOn();
    engine::Log::Info("MApplication initialization performed.");
}

MApplication& MApplication::instance() {
    static MApplication made;
    return made;
}

int MApplication::CurrentLevel() {
    instance();
    return currentLevel;
}

void MApplication::SetCurrentLevel(int level) {
    // Has to precede the assignment: the constructor sets currentLevel to 1 and would overwrite a
    // level stored ahead of it.
    instance();
    currentLevel = level;
}

Constants::MenuState MApplication::MenuState() {
    instance();
    return menuState;
}

void MApplication::SetMenuState(Constants::MenuState state) {
    instance();
    menuState = state;
}

}  // namespace Game
