/*
 * Hangs this object under the combo manager's transform at start; in a scene without a manager it
 * logs a warning and stays where it is.
 */
#include "weapons/CombosPlaceholder.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "weapons/ComboManager.h"

namespace Game::Weapons {

void CombosPlaceholder::OnStart() {
    ComboManager* manager = ComboManager::Instance();
    if (!manager) {
        engine::Log::Warning("CombosPlaceholder: the scene has no combo manager to hold the combo effects");
        return;
    }
    transform().SetParent(&manager->transform());
}

}  // namespace Game::Weapons
