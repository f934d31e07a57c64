/*
 * Handles the 3D vector parameter: list conversion, blending, copying and cloning. The list holds
 * the kind's name, x, y and z, hence the minimum length of 4.
 */
#include "camera/config/Vector3Param.h"

#include "camera/config/ParamList.h"
#include "camera/utils/Interpolation.h"

namespace Game::Character::Config {

engine::JsonList Vector3Param::Serialize() const {
    return {engine::JsonValue("Vector3"), engine::JsonValue(value.x), engine::JsonValue(value.y),
            engine::JsonValue(value.z)};
}

void Vector3Param::Deserialize(const engine::JsonList& list) {
    ParamList in(list, Kind, 4);
    // Builds the whole vector first, so a failing element leaves value as it was.
    engine::Vector3 v(in.Float(1), in.Float(2), in.Float(3));
    value = v;
}

void Vector3Param::Interpolate(const Param& p0, const Param& p1, float t) {
    // Both casts come before the assignment; a parameter of another kind throws and leaves value
    // unchanged.
    value =
        Utils::Interpolation::LerpS2(ParamCast<Vector3Param>(p0).value, ParamCast<Vector3Param>(p1).value, t);
}

void Vector3Param::Set(const Param& p) {
    value = ParamCast<Vector3Param>(p).value;
}

std::unique_ptr<Param> Vector3Param::Clone() const {
    return std::make_unique<Vector3Param>(*this);
}

}  // namespace Game::Character::Config
