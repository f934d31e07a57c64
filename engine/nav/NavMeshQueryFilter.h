#pragma once

namespace engine {

/// The polygon flag of every walkable polygon; queries include only polygons that carry it.
inline constexpr unsigned short kNavWalkFlag = 0x01;

}  // namespace engine
