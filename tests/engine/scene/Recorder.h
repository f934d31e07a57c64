/*
 * A component that logs its life cycle hooks to one journal, so tests can compare the order of
 * calls across objects. Step and frame hooks are counted, and enter the journal only on request.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace scene_test {

/// Shared journal of hook calls: "name.Hook".
inline std::vector<std::string>& Journal() {
    // One list for the whole test program; it keeps its entries until a test clears it.
    static std::vector<std::string> journal;
    return journal;
}

/// Writes every hook it receives into the journal under its object's name.
class Recorder : public engine::Component {
  public:
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnPhysicsStep() override {
        ++physicsSteps;
        if (journalSteps) Note("OnPhysicsStep");
    }
    void OnFrame() override {
        ++frames;
        if (journalSteps) Note("OnFrame");
    }
    // Counted but not journalled, even with journalSteps set.
    void OnLateFrame() override { ++lateFrames; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int physicsSteps = 0;
    int frames = 0;
    int lateFrames = 0;
    bool journalSteps = false;

  private:
    void Note(const char* hook) { Journal().push_back(gameObject().name() + "." + hook); }
};

}  // namespace scene_test
