/*
 * Pairs each cause of death with the name it is stored under; a new cause needs a row here besides
 * its enum value.
 */
#include "quests/SuicideAchievment.h"

using DethType = SuicideAchievment::DethType;

std::span<const engine::EnumMember<DethType>> engine::EnumNames<DethType>::Members() {
    static constexpr engine::EnumMember<DethType> kMembers[] = {
        {"None", DethType::None},
        {"Drowing", DethType::Drowing},
        {"Falling", DethType::Falling},
        {"Explosion", DethType::Explosion},
        {"CarAccident", DethType::CarAccident},
        {"Shooting", DethType::Shooting},
    };
    return kMembers;
}
