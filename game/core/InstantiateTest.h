#pragma once
#include <vector>

#include "core/PerformanceTest.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Game::GlobalComponent {

/// Makes many copies of the templates at the spawn points: after a first wait of
/// DetectingTime / InstantiateObjectsCount seconds, Counter copies every physics step, at most
/// MaxObjectOnScene alive at once (the oldest go), InstantiateObjectsCount in all. Each copy that
/// fails costs 10 points of Result, which starts from its scene value.
class InstantiateTest : public PerformanceTest {
  public:
    /// The templates copied (scene data).
    std::vector<engine::Ref<engine::GameObject>> InstantiateObjects;
    /// Where copies appear (scene data).
    std::vector<engine::Ref<engine::Transform>> InstantiatePoints;
    /// Most copies alive at once (scene data).
    float MaxObjectOnScene = 0.f;
    /// Copies to make in all (scene data).
    float InstantiateObjectsCount = 0.f;
    float timer = 0.f;
    /// The live copies, oldest first.
    std::vector<engine::Ref<engine::GameObject>> ObjectsInScene;
    /// Copies per physics step.
    float Counter = 1.f;
    /// Copies attempted so far.
    int count = 0;

    /// Points lost by each copy that fails.
    static constexpr float FailurePenalty = 10.f;

    void Init() override;
    void EndTesting() override;
    void OnPhysicsStep() override;

  private:
    /// One copy at a random point; false when it could not be made.
    bool MakeCopy();
};

}  // namespace Game::GlobalComponent
