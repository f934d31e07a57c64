/*
 * Switches the cloth off when the model is enabled and lets OnFrame count down to switching it on:
 * with `Frames` = 1 the first frame only lowers the counter, the second starts the cloth.
 */
#include "player/CloakResetter.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace Game::Character {

void CloakResetter::OnStart() {
    if (!cloak) cloak = GetComponent<Cloth>();
}

void CloakResetter::OnEnable() {
    Cloth* cloth = cloak.Get();
    if (!cloth) return;
    cloth->SetEnabled(false);
    reseted = false;
    framesToWait = Frames;
}

void CloakResetter::OnFrame() {
    if (reseted) return;
    Cloth* cloth = cloak.Get();
    if (!cloth) return;
    if (framesToWait > 0) {
        --framesToWait;
        return;
    }
    cloth->SetEnabled(true);
    reseted = true;
    if (DebugLog) engine::Log::Info("Cloak reseted");
}

}  // namespace Game::Character
