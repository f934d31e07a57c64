/*
 * Translates parameter kinds to and from their text names and creates an empty parameter of a
 * given kind. Loading table text chains the two: the name gives the kind, and the kind picks the
 * class to fill.
 */
#include "camera/config/Param.h"

#include "camera/config/BoolParam.h"
#include "camera/config/RangeParam.h"
#include "camera/config/SelectionParam.h"
#include "camera/config/StringParam.h"
#include "camera/config/Vector2Param.h"
#include "camera/config/Vector3Param.h"

namespace Game::Character::Config {
namespace {

// Indexed by the numeric value of ConfigValue, so the order must match the enum.
constexpr const char* kNames[] = {"Bool", "Range", "Vector3", "Vector2", "String", "Selection"};

}  // namespace

const char* ConfigValueName(ConfigValue kind) {
    int i = int(kind);
    return i >= 0 && i < int(std::size(kNames)) ? kNames[i] : "?";
}

// The match is exact: "Range" gives the kind numbered 1, while "range" gives none.
std::optional<ConfigValue> ConfigValueFromName(const std::string& name) {
    for (int i = 0; i < int(std::size(kNames)); ++i)
        if (name == kNames[i]) return ConfigValue(i);
    return std::nullopt;
}

std::unique_ptr<Param> Param::Create(ConfigValue kind) {
    switch (kind) {
        case ConfigValue::Bool:
            return std::make_unique<BoolParam>();
        case ConfigValue::Range:
            return std::make_unique<RangeParam>();
        case ConfigValue::Vector3:
            return std::make_unique<Vector3Param>();
        case ConfigValue::Vector2:
            return std::make_unique<Vector2Param>();
        case ConfigValue::String:
            return std::make_unique<StringParam>();
        case ConfigValue::Selection:
            return std::make_unique<SelectionParam>();
    }
    // Reached only by a number cast to ConfigValue that names no kind.
    throw ParamKindError("unknown camera parameter kind");
}

}  // namespace Game::Character::Config
