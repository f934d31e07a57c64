#pragma once
#include <span>
#include <vector>

#include "content/npc/Npcs.h"
#include "engine/audio/AudioClip.h"
#include "npc/TalkingObject.h"

namespace content {

/// Every kind of phrase a voice says, in PhraseType order.
std::span<const Game::Enemy::PhraseType> NpcPhraseTypes();

/// The clips of one kind of phrase in the voice of one kind of townsperson: a few short
/// synthesised utterances (a lilting hello, sharp shouts, a falling scream, a low bark), in the
/// kind's own pitch. Made on first use and kept for the run; each is named kind + "_" + phrase +
/// "_" + number ("Thug_Attack_2").
std::vector<engine::ClipRef> NpcPhraseClips(NpcKind kind, Game::Enemy::PhraseType type);

/// The four phrase records of a voice of that kind, with their chances.
std::vector<Game::Enemy::TalkingObject::Phrase> NpcPhrases(NpcKind kind);

}  // namespace content
