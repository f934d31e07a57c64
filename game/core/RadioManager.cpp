/*
 * Runs the vehicle radio on a music source borrowed from BackgroundMusic. Getting in calls
 * EnableRadio, which picks a random station, and EnableStation then resumes its clip or draws
 * another. DisableStation notes the time and clip position that EnableStation later computes from,
 * so it has to run before the station index moves or the source stops. While the radio is on,
 * OnFrame turns axis releases into station changes and OnPhysicsStep starts a new clip once the
 * source falls silent.
 */
#include "core/RadioManager.h"

#include <algorithm>

#include "core/BackgroundMusic.h"
#include "engine/base/Random.h"
#include "engine/input/VirtualInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void RadioManager::OnCreate() {
    RegisterInstance(*this);
}

void RadioManager::OnDestroy() {
    UnregisterInstance(*this);
}

float RadioManager::ReadRadioAxis() {
    // The same registry the on-screen controls write and the named-input facade reads.
    auto* input = engine::VirtualInput::TryCurrent();
    return input ? input->GetAxis("Radio") : 0.f;
}

RadioManager::RadioStation* RadioManager::Current() {
    if (RadioStations.empty()) return nullptr;
    // The clamped index is written back, so an index left too high by a shortened station list is
    // corrected for later callers too.
    currentRadioIndex = std::clamp(currentRadioIndex, 0, int(RadioStations.size()) - 1);
    return &RadioStations[std::size_t(currentRadioIndex)];
}

void RadioManager::PlayerGotIn(bool hasRadio) {
    PlayerInRadioVehicle = hasRadio;
    if (hasRadio) EnableRadio();
}

void RadioManager::PlayerGotOut() {
    PlayerInRadioVehicle = false;
    DisableRadio();
}

int RadioManager::GetRandomIndex(int start, int end, int exclusion) {
    // With fewer than two values to draw from, the loop below might never find one that differs
    // from the exclusion. With three clips and exclusion 1 it yields 0 or 2.
    if (end == start || end == start + 1) return 0;
    int index = exclusion;
    while (index == exclusion) index = engine::Random::Range(start, end);
    return index;
}

void RadioManager::TurnClipFromPlace(float timeOffset, bool isStop) {
    engine::AudioSource* source = audioSource_.Get();
    RadioStation* station = Current();
    if (!source || !station) return;
    if (isStop) {
        if (source->isPlaying()) source->Stop();
        return;
    }
    // Needs a non-empty clip list and a valid CurrentClipIndex; EnableStation ensures both before
    // calling.
    const engine::ClipRef& clip = station->AudioClips[std::size_t(station->CurrentClipIndex)];
    // A clip shorter than the offset leaves no range: it starts from its beginning.
    float latest = std::max(0.f, clip->length() - ClipOffset);
    // An offset of 0 means no position to resume, so a random one is drawn: for a 180 s clip,
    // between 0 and 178.5 s.
    float start =
        timeOffset == 0.f ? engine::Random::Range(0.f, latest) : std::clamp(timeOffset, 0.f, latest);
    source->clip = clip;
    source->loop = false;
    if (!source->isPlaying()) source->Play();
    source->SetTime(start);
}

void RadioManager::EnableRadio() {
    if (BlockRadio) return;
    if (RadioPanel) RadioPanel->SetActive(true);
    isPlay = true;
    BackgroundMusic* music = BackgroundMusic::instance();
    audioSource_ = music ? music->GetAudioSource() : nullptr;
    if (RadioStations.empty()) return;
    currentRadioIndex = engine::Random::Range(0, int(RadioStations.size()));
    EnableStation();
}

void RadioManager::DisableRadio() {
    // PlayerGotOut calls this even after a ride without a radio; going on would then overwrite the
    // saved position and could stop the background music.
    if (!isPlay) return;
    // The station is left as when switching away, so coming back resumes it where it would be.
    DisableStation();
    if (RadioPanel) RadioPanel->SetActive(false);
    isPlay = false;
    if (engine::AudioSource* source = audioSource_.Get(); source && source->isPlaying()) source->Stop();
}

void RadioManager::ShowStation(const RadioStation& station) {
    if (RadioLogoImage) RadioLogoImage->sprite = station.LogoSprite;
    if (RadioNameText) RadioNameText->text = station.Name;
}

void RadioManager::EnableStation() {
    RadioStation* station = Current();
    if (!station) return;
    ShowStation(*station);
    engine::AudioSource* source = audioSource_.Get();
    if (station->AudioClips.empty()) {
        // Otherwise the previous station's clip would play on under this station's name.
        if (source) source->Stop();
        return;
    }
    station->CurrentClipIndex = std::clamp(station->CurrentClipIndex, 0, int(station->AudioClips.size()) - 1);
    float elapsed = engine::Time::GameTime() - station->LastTime;
    float remaining =
        station->AudioClips[std::size_t(station->CurrentClipIndex)]->length() - station->LastClipTime;
    float offset = 0.f;
    // A 200 s clip left at 60 s has 140 s remaining. After 30 s away, 31.5 < 140 and it resumes at
    // 90 s; after 139 s, 140.5 is too much and another clip is drawn with offset 0.
    if (elapsed + ClipOffset < remaining) {
        offset = elapsed + station->LastClipTime;
        // On a first visit the saved times are still 0, so the offset is the game time itself. It
        // is kept for the newly drawn clip, where TurnClipFromPlace clamps it to that clip's
        // length.
        if (station->StationEnabled) {
            TurnClipFromPlace(offset, false);
            return;
        }
    }
    station->CurrentClipIndex = GetRandomIndex(0, int(station->AudioClips.size()), station->CurrentClipIndex);
    TurnClipFromPlace(offset, false);
    station->StationEnabled = true;
}

void RadioManager::DisableStation() {
    RadioStation* station = Current();
    if (!station) return;
    station->LastTime = engine::Time::GameTime();
    engine::AudioSource* source = audioSource_.Get();
    station->LastClipTime = source ? source->time() : 0.f;
}

void RadioManager::NextStation() {
    if (RadioStations.empty()) return;
    // Saves to the station that Current() names, hence before the index changes.
    DisableStation();
    currentRadioIndex = (currentRadioIndex + 1) % int(RadioStations.size());
    EnableStation();
}

void RadioManager::PrevStation() {
    if (RadioStations.empty()) return;
    DisableStation();
    int count = int(RadioStations.size());
    // Adding count keeps the remainder from going negative: with four stations, 0 leads to 3.
    currentRadioIndex = (currentRadioIndex - 1 + count) % count;
    EnableStation();
}

void RadioManager::NextClip() {
    RadioStation* station = Current();
    engine::AudioSource* source = audioSource_.Get();
    // Polled on each physics step while the radio is on, so a source that is still playing is left
    // alone. The clip's end shows only because looping is switched off.
    if (!station || !source || source->isPlaying() || station->AudioClips.empty()) return;
    station->CurrentClipIndex = GetRandomIndex(0, int(station->AudioClips.size()), station->CurrentClipIndex);
    source->clip = station->AudioClips[std::size_t(station->CurrentClipIndex)];
    source->loop = false;
    source->Play();
}

void RadioManager::OnPhysicsStep() {
    if (isPlay) NextClip();
}

void RadioManager::OnFrame() {
    if (!isPlay) return;
    float input = RadioAxis ? RadioAxis() : ReadRadioAxis();
    // Acts on release, so holding the axis changes station once: 0.8 then 0 goes to the next. A
    // swing from 0.8 straight to -0.5 and then 0 counts only as previous.
    if (input == 0.f && prevRadioInput > 0.f) NextStation();
    if (input == 0.f && prevRadioInput < 0.f) PrevStation();
    prevRadioInput = input;
}
