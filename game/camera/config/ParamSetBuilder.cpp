/*
 * Fills an ordered set with newly allocated parameters through chained calls, then helps to derive
 * further sets from a finished one. Build moves the set out of the builder; Sets, Copy and
 * SetRangeValue work on such finished sets. Copying goes parameter by parameter through Clone,
 * because a unique_ptr cannot be copied.
 */
#include "camera/config/ParamSetBuilder.h"

#include <stdexcept>

#include "camera/config/BoolParam.h"
#include "camera/config/RangeParam.h"
#include "camera/config/SelectionParam.h"
#include "camera/config/StringParam.h"
#include "camera/config/Vector2Param.h"
#include "camera/config/Vector3Param.h"

namespace Game::Character::Config {

// Stores value as given, without holding it to min and max.
ParamSetBuilder& ParamSetBuilder::Range(const std::string& key, float value, float min, float max) {
    set_.Set(key, std::make_unique<RangeParam>(value, min, max));
    return *this;
}
ParamSetBuilder& ParamSetBuilder::Bool(const std::string& key, bool value) {
    set_.Set(key, std::make_unique<BoolParam>(value));
    return *this;
}
ParamSetBuilder& ParamSetBuilder::Vector3(const std::string& key, const engine::Vector3& value) {
    set_.Set(key, std::make_unique<Vector3Param>(value));
    return *this;
}
ParamSetBuilder& ParamSetBuilder::Vector2(const std::string& key, const engine::Vector2& value) {
    set_.Set(key, std::make_unique<Vector2Param>(value));
    return *this;
}
ParamSetBuilder& ParamSetBuilder::String(const std::string& key, const std::string& value) {
    set_.Set(key, std::make_unique<StringParam>(value));
    return *this;
}
ParamSetBuilder& ParamSetBuilder::Selection(const std::string& key, int index,
                                            std::vector<std::string> options) {
    set_.Set(key, std::make_unique<SelectionParam>(index, std::move(options)));
    return *this;
}

// Clones defaults once for each name, so a later change to one set leaves the others alone. With
// further = {"Interior"} the result is "Default", then "Interior".
ParamSets ParamSetBuilder::Sets(const ParamSet& defaults, std::initializer_list<const char*> further) {
    ParamSets sets;
    sets.Set("Default", Copy(defaults));
    for (const char* name : further) sets.Set(name, Copy(defaults));
    return sets;
}

ParamSet ParamSetBuilder::Copy(const ParamSet& set) {
    ParamSet copy;
    for (const auto& entry : set) copy.Set(entry.key, entry.value->Clone());
    return copy;
}

void ParamSetBuilder::SetRangeValue(ParamSet& set, const std::string& key, float value) {
    std::unique_ptr<Param>* p = set.Find(key);
    if (!p) throw std::out_of_range("no camera parameter \"" + key + "\" in the set");
    // Changes value only; the slider bounds stay. A key that holds another kind ends in
    // ParamKindError, not out_of_range.
    ParamCast<RangeParam>(**p).value = value;
}

}  // namespace Game::Character::Config
