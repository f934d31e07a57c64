#pragma once
#include <span>

#include "engine/storage/EnumNames.h"

namespace Game::GlobalComponent::Qwest {

/// The profile keys of the quest status: the resolved-quest map and the arrow switch.
enum class QwestProfileList { QwestStatus = 0, QwestArrow = 1 };

}  // namespace Game::GlobalComponent::Qwest

template <>
struct engine::EnumNames<Game::GlobalComponent::Qwest::QwestProfileList> {
    static std::span<const engine::EnumMember<Game::GlobalComponent::Qwest::QwestProfileList>> Members();
};
