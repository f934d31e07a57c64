#include "core/ProfileResets.h"

#include <algorithm>
#include <utility>

#include "core/BaseProfile.h"

namespace Game::Core {
namespace {

struct Participant {
    std::string name;
    ResetStage stage;
    std::vector<ProfileReset> resets;
    ProfileResets::Clear clear;

    bool Takes(ProfileReset reset) const {
        return std::find(resets.begin(), resets.end(), reset) != resets.end();
    }
};

std::vector<Participant>& All() {
    static std::vector<Participant> participants;
    return participants;
}

/// The reset's participants in run order: by stage, then as added.
std::vector<const Participant*> Ordered(ProfileReset reset) {
    std::vector<const Participant*> out;
    for (const Participant& p : All())
        if (p.Takes(reset)) out.push_back(&p);
    std::stable_sort(out.begin(), out.end(),
                     [](const Participant* a, const Participant* b) { return a->stage < b->stage; });
    return out;
}

}  // namespace

void ProfileResets::Add(const std::string& name, ResetStage stage, std::vector<ProfileReset> resets,
                        Clear clear) {
    std::vector<Participant>& all = All();
    auto same = std::find_if(all.begin(), all.end(), [&](const Participant& p) { return p.name == name; });
    Participant entry{name, stage, std::move(resets), std::move(clear)};
    if (same != all.end())
        *same = std::move(entry);
    else
        all.push_back(std::move(entry));
}

void ProfileResets::Run(ProfileReset reset) {
    // A copy of the callbacks: a participant may register others while it runs.
    std::vector<Clear> clears;
    for (const Participant* p : Ordered(reset)) clears.push_back(p->clear);
    // A reset stopped half-way would leave a profile that no state of the game ever had.
    DeferredFlush together;
    for (const Clear& clear : clears)
        if (clear) clear();
    together.Commit();
}

std::vector<std::string> ProfileResets::Participants(ProfileReset reset) {
    std::vector<std::string> names;
    for (const Participant* p : Ordered(reset)) names.push_back(p->name);
    return names;
}

void ProfileResets::ClearKey(const std::string& key) {
    BaseProfile::ClearValue(key);
}

}  // namespace Game::Core
