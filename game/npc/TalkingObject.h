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

    std::vector<Phrase> Phrases;

    void OnCreate() override;
    void TalkPhraseOfType(PhraseType type);
    /// True while the NPC's brain is the simple one.
    bool IsGreetingAvaible();
    float NextAvaibleTalkTime() const { return nextAvaibleTalkTime; }

  private:
    BaseNPC* ParentNPC();

    float nextAvaibleTalkTime = 0.f;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<BaseNPC> parentNPC;
};

}  // namespace Game::Enemy
