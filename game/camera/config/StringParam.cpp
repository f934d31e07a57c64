/*
 * Implements the text parameter: its value list is the kind's name and the text, and a blend
 * switches to p1's text whatever t is.
 */
#include "camera/config/StringParam.h"

#include "camera/config/ParamList.h"

namespace Game::Character::Config {

engine::JsonList StringParam::Serialize() const {
    return {engine::JsonValue("String"), engine::JsonValue(value)};
}

void StringParam::Deserialize(const engine::JsonList& list) {
    // Text returns a reference into list, not into the temporary reader.
    value = ParamList(list, Kind, 2).Text(1);
}

void StringParam::Interpolate(const Param& /*p0*/, const Param& p1, float /*t*/) {
    value = ParamCast<StringParam>(p1).value;
}

void StringParam::Set(const Param& p) {
    value = ParamCast<StringParam>(p).value;
}

std::unique_ptr<Param> StringParam::Clone() const {
    return std::make_unique<StringParam>(*this);
}

}  // namespace Game::Character::Config
