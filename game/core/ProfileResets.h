#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/EnumNames.h"

namespace Game::Core {

/// The two resets of the profile.
enum class ProfileReset {
    /// The match end's reset (BaseProfile::ClearBaseProfileWithoutSystemSettingsAndXP).
    Soft,
    /// The menu's reset (BaseProfile::ClearBaseProfileWithoutSystemSettingsWhithAchiv).
    Hard,
};

/// When in a reset a participant runs. Within a stage, participants run in the order they were
/// added, which is the declared order of the subsystems' registration.
enum class ResetStage {
    /// Families of plain stored keys.
    StoredKeys = 0,
    /// Profiles kept by other classes (hints, purchases, loadout, standing).
    DependentProfiles = 1,
    /// The progress values, rebuilt from what the earlier stages left.
    ProgressValues = 2,
    /// What marks the reset as done.
    Finish = 3,
};

/// The participants of the profile resets. Each subsystem adds its own from its registration
/// function, so the profile store never needs to know the subsystems above it.
class ProfileResets {
  public:
    using Clear = std::function<void()>;

    /// Adds a participant, or replaces the one of the same name (so registering twice is harmless).
    static void Add(const std::string& name, ResetStage stage, std::vector<ProfileReset> resets, Clear clear);
    /// Runs every participant of the reset, stage by stage.
    static void Run(ProfileReset reset);
    /// The names of the reset's participants in the order Run calls them.
    static std::vector<std::string> Participants(ProfileReset reset);

    /// A participant that deletes the key of every member of the enumeration E.
    template <class E>
    static Clear ClearMemberKeys() {
        return [] {
            for (const engine::EnumMember<E>& member : engine::EnumNames<E>::Members())
                ClearKey(std::string(member.name));
        };
    }

  private:
    static void ClearKey(const std::string& key);
};

}  // namespace Game::Core
