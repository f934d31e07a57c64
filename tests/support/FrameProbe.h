#pragma once
#include <functional>
#include <string>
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

    /// One letter a frame: '1' when the flag was true in OnFrame and in every step of the frame,
    /// '0' when it was false in all of them, 'x' when they disagreed.
    std::string Pattern() const {
        std::string out;
        for (std::size_t f = 0; f < steps.size(); ++f) {
            bool allTrue = inFrame[f] && trueSteps[f] == steps[f];
            bool allFalse = !inFrame[f] && trueSteps[f] == 0;
            out += allTrue ? '1' : allFalse ? '0' : 'x';
        }
        return out;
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

/// A frame length and the physics steps the first such frame runs: none, one, several.
struct StepCase {
    float frameSeconds;
    int stepsInFirstFrame;
};
inline std::vector<StepCase> StepCases() {
    return {{0.005f, 0}, {0.02f, 1}, {0.06f, 3}};
}

}  // namespace testing_support
