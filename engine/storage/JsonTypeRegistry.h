#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/storage/JsonType.h"

namespace engine {

template <class T>
class JsonRecordBuilder;

/// The types the JSON reader can build by tag: tag name -> build and write functions.
/// Built in: "System.Int32", "System.Int64", "System.Single", "System.Double", "System.Boolean",
/// "System.String", the general list "List<System.Object>", the general map
/// "Dictionary<System.String,System.Object>" and the map of floats "Dictionary<System.String,System.Single>".
/// Container tags are made from their element tags: "List<E>" for a list, "Dictionary<K,V>" for a map.
/// Main thread only; register before the first read that needs the type.
class JsonTypeRegistry {
  public:
    static JsonTypeRegistry& Instance();

    /// Registers a struct or class written as an object of its fields under tag; add the fields in
    /// declaration order with Field(name, &T::member) (defined in JsonCodec.h).
    template <class T>
    JsonRecordBuilder<T> Record(std::string tag);
    /// Registers an enumeration written by member name; the names come from EnumNames<E>.
    template <class E>
    void Enum(std::string tag);
    /// Registers a container type (std::vector, OrderedMap, ...) under the tag its codec makes.
    template <class T>
    void Register();

    const JsonType* FindByTag(std::string_view tag) const;
    const JsonType* FindByType(std::type_index type) const;
    /// As FindByType; throws std::logic_error naming the type when it was never registered.
    const JsonType& Require(std::type_index type) const;
    /// Adds or replaces a type; returns the stored entry (its address stays valid).
    JsonType& Add(JsonType type);

  private:
    JsonTypeRegistry();

    std::unordered_map<std::string, std::unique_ptr<JsonType>> byTag_;
    std::unordered_map<std::type_index, JsonType*> byType_;
};

}  // namespace engine
