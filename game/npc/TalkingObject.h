#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "npc/PhraseType.h"

namespace Game::Enemy {

class BaseNPC;

/// An NPC's voice: short phrases of a kind, each said with a chance, then silent for a while.
class TalkingObject : public engine::Component {
  public:
    using PhraseType = Enemy::PhraseType;
    struct Phrase {
        PhraseType Type = PhraseType::Greeting;
        std::vector<engine::ClipRef> Clips;
        /// 0 … 1.
        float ChanceToProc = 1.f;
    };
    /// A played clip keeps the voice silent this many times its length.
    static inline int SuccessfulPhraseCooldownCounter = 2;
    /// The shortest silence after any phrase, seconds: a clip of no length would otherwise let
    /// the voice start again every frame.
    static constexpr float MinimumCooldown = 1.f;

    std::vector<Phrase> Phrases;

    /// Takes the audio source on the same object.
    void OnCreate() override;
    /// Says a phrase of `type` unless the voice is still silent: a random clip of the first record
    /// of that type, with its chance; the silence lasts the clip's length, twice that when it
    /// played. A type without a record (or without clips) changes nothing.
    void TalkPhraseOfType(PhraseType type);
    /// True while the NPC's brain is the simple one.
    bool IsGreetingAvaible();
    float NextAvaibleTalkTime() const { return nextAvaibleTalkTime; }

  private:
    /// The body among the parents, looked up on first use and kept.
    BaseNPC* ParentNPC();
    const Phrase* FindPhrase(PhraseType type) const;

    float nextAvaibleTalkTime = 0.f;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<BaseNPC> parentNPC;
};

}  // namespace Game::Enemy
