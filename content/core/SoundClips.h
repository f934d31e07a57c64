#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

/// Sample rate of every synthesised clip: mono at 22050 Hz keeps start-up and tests fast.
inline constexpr int kSoundRate = 22050;

/// The game's clip of that name, synthesised on first use and kept for the run; null for a name
/// the game has no clip for. There are no recordings: every clip is made here.
engine::ClipRef SoundClip(const std::string& name);
/// Every clip name the game knows, in table order.
std::vector<std::string> SoundClipNames();

/// The menu playlist.
std::vector<engine::ClipRef> MenuPlaylist();
/// The clips of the radio station at `index` (0..RadioStationCount() - 1).
std::vector<engine::ClipRef> RadioStationClips(int index);
int RadioStationCount();
/// The station's name as the radio shows it.
std::string RadioStationName(int index);

/// The aircraft's engine and propellers: a loopable drone of two close low tones with a flutter.
engine::ClipRef AircraftEngineClip();

}  // namespace content
