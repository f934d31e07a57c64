#pragma once
#include <span>

#include "engine/storage/EnumNames.h"

/// The kinds of one-shot sound; PointSoundManager picks one of the clips configured for a kind.
enum class TypeOfSound {
    None = -1,
    Explosion = 0,
    hit = 1,
    CarHit = 2,
    CarHitHuman = 3,
    CarHitCar = 4,
    Klaxon = 5,
    StrongCarHit = 6,
    KickHumen = 7,
    KickCar = 8,
    KickObj = 9,
    NormalLanding = 10,
    HardLanding = 11,
    RopeShoot = 12,
    Mech = 13,
    TransformationMain = 14,
    GetAchievment = 15,
    GetCollectionItem = 16,
    LevelUp = 17,
};

template <>
struct engine::EnumNames<TypeOfSound> {
    static std::span<const engine::EnumMember<TypeOfSound>> Members();
};
