#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::UI {

/// The stars of a won level: all hidden when created, the first few shown on a win.
class WinnerStarsController : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> Stars;

    /// Shows the first `starsCount` stars (all of them when the count exceeds the list) and hides
    /// the others.
    void SetStarts(int starsCount);

    void OnCreate() override;
};

}  // namespace Game::UI
