#pragma once
// The hero's model playing his controller, on its own (no body, no physics), with the clips'
// events recorded.
#include <string>
#include <vector>

#include "content/character/HumanoidModel.h"
#include "content/player/HeroAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "support/TestWorld.h"

namespace content_test {

/// Records the clips' events by name, in the order they arrive.
class EventLog : public engine::Component {
  public:
    void OnCreate() override {
        for (const char* name : {"Smash", "StartTweak", "ExitAnimStart", "ExitAnimEnd", "ClimbStart",
                                 "ClimbEnd", "RopeFlyReshoot"})
            ExposeMethod(name, [this, name] { calls.emplace_back(name); });
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& c : calls) n += c == name;
        return n;
    }
    std::vector<std::string> calls;
};

struct AnimatedHero {
    testing_support::TestWorld world;
    engine::GameObject& model = world.CreateObject("Model");
    engine::GameObject& metarig = content::BuildHumanoidModel(model);
    EventLog& events = model.AddComponent<EventLog>();
    engine::Animator& animator = model.AddComponent<engine::Animator>(content::MakeHeroAnimatorController());

    /// Frames of 0.02 s, the animator advancing once a frame.
    void Run(float seconds) { world.RunFor(seconds); }
    bool In(const char* state, int layer = 0) const {
        return animator.GetCurrentAnimatorStateInfo(layer).IsName(state);
    }
    engine::Transform& Bone(const std::string& name) const {
        return *engine::FindBone(model.transform(), name);
    }
};

}  // namespace content_test
