/*
 * Pairs each profile key of the quest status with its text name.
 */
#include "quests/QwestProfileList.h"

using Game::GlobalComponent::Qwest::QwestProfileList;

std::span<const engine::EnumMember<QwestProfileList>> engine::EnumNames<QwestProfileList>::Members() {
    static constexpr engine::EnumMember<QwestProfileList> kMembers[] = {
        {"QwestStatus", QwestProfileList::QwestStatus},
        {"QwestArrow", QwestProfileList::QwestArrow},
    };
    // The span only points at the table, which has static storage and so outlives the call.
    return kMembers;
}
