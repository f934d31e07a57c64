#include "engine/scene/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    HandleTable& t = Table();
    if (t.free.empty()) {
        index_ = std::uint32_t(t.slots.size());
        t.slots.push_back(Slot{});
    } else {
        index_ = t.free.back();
        t.free.pop_back();
    }
    t.slots[index_].object = this;
    generation_ = t.slots[index_].generation;
    ++t.live;
}

Object::~Object() {
    HandleTable& t = Table();
    Slot& slot = t.slots[index_];
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    t.free.push_back(index_);
    --t.live;
}

Object* Object::Lookup(std::uint32_t index, std::uint32_t generation) {
    HandleTable& t = Table();
    if (index == 0 || index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() {
    return Table().live;
}

std::string TypeName(const Object& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace engine
