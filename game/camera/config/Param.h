#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/storage/JsonValue.h"
#include "engine/storage/OrderedMap.h"

namespace Game::Character::Config {

/// The kinds of table parameters. The member names are written as the first element of a
/// parameter's value list in the table text.
enum class ConfigValue { Bool = 0, Range = 1, Vector3 = 2, Vector2 = 3, String = 4, Selection = 5 };

/// The member name of a kind ("Bool", "Range", ...).
const char* ConfigValueName(ConfigValue kind);
/// The kind whose member name equals `name` exactly (case-sensitive); none for any other text.
std::optional<ConfigValue> ConfigValueFromName(const std::string& name);

/// A parameter read, written or blended as another kind than it holds.
class ParamKindError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

/// A value list of the table text that does not fit its kind (too short, wrong element types).
class ParamFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// One typed value of a parameter set. Every map owns its parameters; copies go through Clone
/// or Set, never by sharing.
class Param {
  public:
    virtual ~Param() = default;
    /// The kind of this parameter.
    virtual ConfigValue Type() const = 0;
    /// The value list of the table text: the kind's name, then the payload.
    virtual engine::JsonList Serialize() const = 0;
    /// Takes the payload from a value list (element 0 is the kind's name and is not checked).
    /// Throws ParamFormatError when the list is too short or an element has the wrong type;
    /// this parameter is then unchanged.
    virtual void Deserialize(const engine::JsonList& list) = 0;
    /// Sets this parameter to the blend of p0 toward p1 at factor t (0..1) along the table's
    /// easing curve; kinds without a blend take p1's value. ParamKindError for other kinds.
    virtual void Interpolate(const Param& p0, const Param& p1, float t) = 0;
    /// Copies p's payload into this parameter (a selection copies only its index).
    /// ParamKindError when p is another kind.
    virtual void Set(const Param& p) = 0;
    /// A new parameter of the same kind with the same payload.
    virtual std::unique_ptr<Param> Clone() const = 0;

    /// A new parameter of `kind` with an empty payload.
    static std::unique_ptr<Param> Create(ConfigValue kind);
};

/// `p` as the kind class T; ParamKindError when it holds another kind.
template <class T>
const T& ParamCast(const Param& p) {
    if (const T* typed = dynamic_cast<const T*>(&p)) return *typed;
    throw ParamKindError(std::string("camera parameter is a ") + ConfigValueName(p.Type()) + ", not a " +
                         ConfigValueName(T::Kind));
}
template <class T>
T& ParamCast(Param& p) {
    return const_cast<T&>(ParamCast<T>(static_cast<const Param&>(p)));
}

/// A parameter set: key -> parameter, in insertion order.
using ParamSet = engine::OrderedMap<std::string, std::unique_ptr<Param>>;
/// The sets of a table: set name -> set, in insertion order ("Default" first).
using ParamSets = engine::OrderedMap<std::string, ParamSet>;

}  // namespace Game::Character::Config
