/*
 * Starts moves and turns and advances them in OnPhysicsStep, which alone removes them from the
 * list. MoveTo and RotateTo capture the starting value at the call and queue a tween. Two tweens
 * on one transform both run, and the one started later writes last in each step.
 */
#include "core/Tweener.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

float Tweener::Tween::Factor() const {
    // The negated test also catches a NaN duration, and it keeps zero out of the division below.
    // With Time 2 and Timeout 0.5 the factor is 0.25; a last step that overshoots is clamped to 1,
    // so the transform lands on its target.
    if (!(Time > 0.f)) return 1.f;
    return std::clamp(Timeout / Time, 0.f, 1.f);
}

void Tweener::TweenPos::Update(float step) {
    Timeout += step;
    if (engine::Transform* t = Transform.Get()) t->SetPosition(glm::mix(StartPos, TargetPos, Factor()));
}

void Tweener::TweenRot::Update(float step) {
    Timeout += step;
    if (engine::Transform* t = Transform.Get()) t->SetRotation(glm::slerp(StartRot, TargetRot, Factor()));
}

Tweener& Tweener::MakeInstance() {
    return engine::World::Current().CreateObject(ClassName).AddComponent<Tweener>();
}

void Tweener::OnCreate() {
    RegisterInstance(*this);
}

void Tweener::OnDestroy() {
    UnregisterInstance(*this);
}

void Tweener::MoveTo(engine::Transform& transform, const engine::Vector3& targetPos, float time,
                     OnFinish onFinish) {
    auto tween = std::make_unique<TweenPos>();
    tween->StartPos = transform.position();
    tween->TargetPos = targetPos;
    Start(std::move(tween), transform, time, std::move(onFinish));
}

void Tweener::RotateTo(engine::Transform& transform, const engine::Quaternion& rot, float time,
                       OnFinish onFinish) {
    auto tween = std::make_unique<TweenRot>();
    tween->StartRot = transform.rotation();
    tween->TargetRot = rot;
    Start(std::move(tween), transform, time, std::move(onFinish));
}

void Tweener::Start(std::unique_ptr<Tween> tween, engine::Transform& transform, float time,
                    OnFinish onFinish) {
    tween->Transform = &transform;
    tween->Time = time;
    tween->callback = std::move(onFinish);
    tweens.push_back(std::move(tween));
}

void Tweener::OnPhysicsStep() {
    const float step = engine::Time::DeltaTime();
    // Tweens a callback starts run from the next step on; the list may grow while it is walked.
    const std::size_t running = tweens.size();
    for (std::size_t i = 0; i < running; ++i) {
        // This refers to the tween itself, not to its slot in the vector, so it stays valid when a
        // callback starts another tween and the vector reallocates.
        Tween& tween = *tweens[i];
        if (!tween.Transform) {
            // Its transform is gone: it ends without a callback, whose owner may be gone too.
            finishedTweens.push_back(&tween);
            continue;
        }
        tween.Update(step);
        // Equality ends the tween: with Time 0.5 and steps of 0.25 it finishes in the second step,
        // after the target was written.
        if (tween.Time > tween.Timeout) continue;
        finishedTweens.push_back(&tween);
        if (tween.callback) tween.callback();
    }
    // Removal waits until the walk is over, so the indices above stay right, and the remaining
    // tweens keep their order.
    std::erase_if(tweens, [this](const std::unique_ptr<Tween>& t) {
        return std::find(finishedTweens.begin(), finishedTweens.end(), t.get()) != finishedTweens.end();
    });
    finishedTweens.clear();
}
