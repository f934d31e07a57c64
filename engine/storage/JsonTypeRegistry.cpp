/*
 * Keeps the known types in two indexes: byTag_ owns the entries and byType_ points at them for
 * lookup by C++ type. The first call of Instance runs the constructor, which registers the
 * built-in types, and Add updates both indexes together.
 */
#include "engine/storage/JsonTypeRegistry.h"

#include <stdexcept>

#include "engine/storage/JsonCodec.h"

namespace engine {

JsonTypeRegistry& JsonTypeRegistry::Instance() {
    static JsonTypeRegistry registry;
    return registry;
}

JsonTypeRegistry::JsonTypeRegistry() {
    Register<std::int32_t>();
    Register<std::int64_t>();
    Register<float>();
    Register<double>();
    Register<bool>();
    Register<std::string>();
    Register<JsonList>();
    Register<JsonMap>();
    Register<OrderedMap<std::string, float>>();
}

const JsonType* JsonTypeRegistry::FindByTag(std::string_view tag) const {
    auto it = byTag_.find(std::string(tag));
    return it == byTag_.end() ? nullptr : it->second.get();
}

const JsonType* JsonTypeRegistry::FindByType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const JsonType& JsonTypeRegistry::Require(std::type_index type) const {
    const JsonType* found = FindByType(type);
    if (!found) throw std::logic_error(std::string("JSON type not registered: ") + type.name());
    return *found;
}

JsonType& JsonTypeRegistry::Add(JsonType type) {
    // A tag registered again is updated in place: general values keep pointers to their type.
    auto old = byTag_.find(type.tag);
    if (old != byTag_.end()) {
        // This must come before the move, which overwrites cppType; a tag that changes its C++
        // type would otherwise still be found under the former one.
        byType_.erase(old->second->cppType);
        *old->second = std::move(type);
        return *(byType_[old->second->cppType] = old->second.get());
    }
    // The entry lives on the heap, so its address survives a rehash of either map.
    auto owned = std::make_unique<JsonType>(std::move(type));
    JsonType* entry = owned.get();
    byType_[entry->cppType] = entry;
    byTag_[entry->tag] = std::move(owned);
    return *entry;
}

}  // namespace engine
