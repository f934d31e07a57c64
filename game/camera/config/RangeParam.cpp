/*
 * Stores, reads and blends a float together with its two slider bounds, in the list order kind
 * name, value, min, max. Access to another parameter goes through ParamCast, which rejects other
 * kinds before a field is written.
 */
#include "camera/config/RangeParam.h"

#include "camera/config/ParamList.h"
#include "camera/utils/Interpolation.h"

namespace Game::Character::Config {

using Utils::Interpolation;

engine::JsonList RangeParam::Serialize() const {
    return {engine::JsonValue("Range"), engine::JsonValue(value), engine::JsonValue(min),
            engine::JsonValue(max)};
}

void RangeParam::Deserialize(const engine::JsonList& list) {
    ParamList in(list, Kind, 4);
    // All three numbers are read into locals first, so a bad third number cannot leave the
    // parameter half changed.
    float v = in.Float(1), lo = in.Float(2), hi = in.Float(3);
    value = v, min = lo, max = hi;
}

void RangeParam::Interpolate(const Param& p0, const Param& p1, float t) {
    const RangeParam& a = ParamCast<RangeParam>(p0);
    const RangeParam& b = ParamCast<RangeParam>(p1);
    value = Interpolation::LerpS2(a.value, b.value, t);
    min = Interpolation::LerpS2(a.min, b.min, t);
    max = Interpolation::LerpS2(a.max, b.max, t);
}

void RangeParam::Set(const Param& p) {
    const RangeParam& other = ParamCast<RangeParam>(p);
    value = other.value, min = other.min, max = other.max;
}

std::unique_ptr<Param> RangeParam::Clone() const {
    return std::make_unique<RangeParam>(*this);
}

}  // namespace Game::Character::Config
