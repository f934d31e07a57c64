/*
 * Handles the 2D vector parameter: list conversion, blending, copying and cloning. The list holds
 * the kind's name, x and y.
 */
#include "camera/config/Vector2Param.h"

#include "camera/config/ParamList.h"
#include "camera/utils/Interpolation.h"

namespace Game::Character::Config {

engine::JsonList Vector2Param::Serialize() const {
    return {engine::JsonValue("Vector2"), engine::JsonValue(value.x), engine::JsonValue(value.y)};
}

void Vector2Param::Deserialize(const engine::JsonList& list) {
    ParamList in(list, Kind, 3);
    // Both components are read before value is assigned, so a y that is not a number leaves the
    // old vector whole.
    engine::Vector2 v(in.Float(1), in.Float(2));
    value = v;
}

void Vector2Param::Interpolate(const Param& p0, const Param& p1, float t) {
    // Both ends must be Vector2 parameters, otherwise ParamCast throws and value stays.
    value =
        Utils::Interpolation::LerpS2(ParamCast<Vector2Param>(p0).value, ParamCast<Vector2Param>(p1).value, t);
}

void Vector2Param::Set(const Param& p) {
    value = ParamCast<Vector2Param>(p).value;
}

std::unique_ptr<Param> Vector2Param::Clone() const {
    return std::make_unique<Vector2Param>(*this);
}

}  // namespace Game::Character::Config
