#pragma once
// A small humanoid-like rig and clip helpers shared by the animation tests.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/TestWorld.h"

namespace anim_test {

using namespace engine;

/// "Body" with metarig/hips/spine/{neck/head, arm}: bones are plain children.
struct Rig {
    explicit Rig(testing_support::TestWorld& world, const std::string& name = "Body") {
        body = &world.CreateObject(name);
        Transform* metarig = &world.CreateObject("metarig", &body->transform()).transform();
        hips = &world.CreateObject("hips", metarig).transform();
        spine = &world.CreateObject("spine", hips).transform();
        Transform* neck = &world.CreateObject("neck", spine).transform();
        head = &world.CreateObject("head", neck).transform();
        arm = &world.CreateObject("arm", spine).transform();
        neck->SetLocalPosition({0.f, 0.3f, 0.f});
        hips->SetLocalPosition({0.f, 1.f, 0.f});
    }
    GameObject* body;
    Transform* hips;
    Transform* spine;
    Transform* head;
    Transform* arm;
};

/// Rotation about y in degrees (for bones turned only about y).
inline float Yaw(const Quaternion& q) {
    float deg = glm::degrees(2.f * std::atan2(q.y, q.w));
    return deg > 180.f ? deg - 360.f : (deg < -180.f ? deg + 360.f : deg);
}

/// A clip holding `bone` at `degrees` about y for `length` seconds.
inline ClipPtr Hold(const std::string& name, const std::string& bone, float degrees, float length = 1.f) {
    auto clip = std::make_shared<AnimationClip>(name, length);
    clip->AddEulerKey(bone, 0.f, {0.f, degrees, 0.f});
    clip->AddEulerKey(bone, length, {0.f, degrees, 0.f});
    return clip;
}

/// A clip turning `bone` about y from `from` to `to` degrees over `length` seconds.
inline ClipPtr Sweep(const std::string& name, const std::string& bone, float from, float to,
                     float length = 1.f) {
    auto clip = std::make_shared<AnimationClip>(name, length);
    clip->AddEulerKey(bone, 0.f, {0.f, from, 0.f});
    clip->AddEulerKey(bone, length, {0.f, to, 0.f});
    return clip;
}

/// Records the calls by name it receives ("Step", "Hit") with their time of arrival.
class EventLog : public Component {
  public:
    void OnCreate() override {
        for (const char* name : {"Step", "Hit"}) {
            std::string n = name;
            ExposeMethod(n, [this, n](const MessageArg& arg) {
                calls.push_back(n);
                if (auto* v = std::get_if<int>(&arg)) ints.push_back(*v);
            });
        }
    }
    int CountOf(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c == name;
        return n;
    }
    std::vector<std::string> calls;
    std::vector<int> ints;
};

}  // namespace anim_test
