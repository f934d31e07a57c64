#pragma once
#include <string>

#include "engine/storage/Json.h"

namespace Game::GlobalComponent {

/// The game's JSON converter: the tagged stored text of the profile, the camera parameter tables
/// and the touch layouts. Knows the game's stored types by tag: the scalars ("System.Int32", ...),
/// "Game.Vehicle.VehicleList", "SuicideAchievment+DethType", "Achievement+SaveLoadAchievmentStruct",
/// "Game.Shop.Loadout", the general list and maps, and the dictionaries text -> bool
/// ("Dictionary<System.String,System.Boolean>") and int -> int ("Dictionary<System.Int32,System.Int32>").
class TeskaSerializier {
  public:
    /// The text of obj written as the general object type (the outermost value carries its tag).
    template <class T>
    static std::string JSONSerialize(const T& obj) {
        RegisterTypes();
        return engine::Json::Write(obj);
    }
    /// Parses str and builds the value of the type named by the outermost tag.
    /// Throws engine::JsonError for empty or malformed text; a value that does not fit its type
    /// comes back as far as it was built (possibly null).
    static engine::JsonValue JSONDeserialize(const std::string& str);
    /// Parses str and reads it as T; tags are needed only where an actual type differs from the
    /// declared one. Throws engine::JsonError for empty or malformed text.
    template <class T>
    static T JSONDeserialize(const std::string& str) {
        RegisterTypes();
        return engine::Json::ReadAs<T>(str);
    }

    /// Registers the general containers with the JSON registry; runs once, on first use. The
    /// subsystems register their own stored types through their registration functions.
    static void RegisterTypes();
};

}  // namespace Game::GlobalComponent
