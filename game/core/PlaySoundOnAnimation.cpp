/*
 * Starts a one-shot sound at the animator's position on state entry, by clip or by kind; with no
 * live PointSoundManager the null test skips the call, since TryInstance has already logged the
 * error.
 */
#include "core/PlaySoundOnAnimation.h"

#include "core/PointSoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"

void PlaySoundOnAnimation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (PointSoundManager* manager = PointSoundManager::TryInstance())
        manager->PlaySound(sound, animator.transform().position(), manager->currentVolume, nullptr);
}

void PlaySoundTypeOnAnimation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                            int) {
    if (PointSoundManager* manager = PointSoundManager::TryInstance())
        manager->PlaySoundAtPoint(animator.transform().position(), soundType);
}
