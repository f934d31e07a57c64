/*
 * Plays an NPC's phrases with a silence after each attempt. A request must pass the silence check,
 * then find a record of its type, then a random clip, and last the chance roll.
 * nextAvaibleTalkTime is one gate for all phrase types, so a greeting also delays the others.
 */
#include "npc/TalkingObject.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "npc/BaseNPC.h"

namespace Game::Enemy {

void TalkingObject::OnCreate() {
    audioSource = GetComponent<engine::AudioSource>();
}

const TalkingObject::Phrase* TalkingObject::FindPhrase(PhraseType type) const {
    auto found =
        std::find_if(Phrases.begin(), Phrases.end(), [type](const Phrase& p) { return p.Type == type; });
    return found == Phrases.end() ? nullptr : &*found;
}

void TalkingObject::TalkPhraseOfType(PhraseType type) {
    float now = engine::Time::GameTime();
    if (now < nextAvaibleTalkTime) return;
    const Phrase* phrase = FindPhrase(type);
    if (!phrase || phrase->Clips.empty()) return;
    const engine::ClipRef& clip =
        phrase->Clips[std::size_t(engine::Random::Range(0, int(phrase->Clips.size())))];
    if (!clip) return;
    float cooldown = clip->length();
    if (engine::Random::Value() <= phrase->ChanceToProc) {
        if (engine::AudioSource* source = audioSource.Get()) {
            source->clip = clip;
            source->loop = false;
            source->Play();
        }
        cooldown = float(SuccessfulPhraseCooldownCounter) * clip->length();
    }
    // Set after a failed roll too, or the next call could roll again at once. With the counter at
    // 2, a 3 s clip blocks for 6 s when its roll succeeds and 3 s when it fails; a failed 0.4 s
    // clip blocks for 1 s.
    nextAvaibleTalkTime = now + std::max(cooldown, MinimumCooldown);
}

bool TalkingObject::IsGreetingAvaible() {
    BaseNPC* npc = ParentNPC();
    return npc && npc->CurrentControllerType() == NPCControllerType::Simple;
}

BaseNPC* TalkingObject::ParentNPC() {
    if (!parentNPC) parentNPC = GetComponentInParent<BaseNPC>();
    return parentNPC.Get();
}

}  // namespace Game::Enemy
