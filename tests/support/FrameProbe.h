#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Time.h"

namespace testing_support {

/// Reads a flag in every physics step and in every frame and keeps, per frame (index = frame
/// number - 1), how many steps ran, in how many the flag was true, and its value in OnFrame.
class FrameProbe : public engine::Component {
  public:
    std::function<bool()> read;
    std::vector<int> steps;
    std::vector<int> trueSteps;
    std::vector<bool> inFrame;

    void OnPhysicsStep() override {
        Grow();
        ++steps.back();
        if (read()) ++trueSteps.back();
    }
    void OnFrame() override {
        Grow();
        inFrame.back() = read();
    }

  private:
    void Grow() {
        while (steps.size() < std::size_t(engine::Time::FrameCount())) {
            steps.push_back(0);
            trueSteps.push_back(0);
            inFrame.push_back(false);
        }
    }
};

}  // namespace testing_support
