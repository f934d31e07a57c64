/*
 * Gives the truth-value parameter its stored form, a two-element list of kind name and value, and
 * its copy and blend rules.
 */
#include "camera/config/BoolParam.h"

#include "camera/config/ParamList.h"

namespace Game::Character::Config {

engine::JsonList BoolParam::Serialize() const {
    return {engine::JsonValue("Bool"), engine::JsonValue(value)};
}

void BoolParam::Deserialize(const engine::JsonList& list) {
    value = ParamList(list, Kind, 2).Bool(1);
}

// Ignores t, so the target's value holds from the first blended frame, even at t = 0.
void BoolParam::Interpolate(const Param& /*p0*/, const Param& p1, float /*t*/) {
    value = ParamCast<BoolParam>(p1).value;
}

void BoolParam::Set(const Param& p) {
    value = ParamCast<BoolParam>(p).value;
}

std::unique_ptr<Param> BoolParam::Clone() const {
    return std::make_unique<BoolParam>(*this);
}

}  // namespace Game::Character::Config
