#include "engine/scene/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {

Object::Object() {
    if (slots_.empty()) slots_.push_back(Slot{});  // slot 0: the null handle
    if (freeSlots_.empty()) {
        index_ = std::uint32_t(slots_.size());
        slots_.push_back(Slot{});
    } else {
        index_ = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[index_].object = this;
    generation_ = slots_[index_].generation;
    ++liveCount_;
}

Object::~Object() {
    Slot& slot = slots_[index_];
    slot.object = nullptr;
    // A slot whose generation has run through every value is retired rather than reused, so an
    // old handle still held somewhere can never match a new object in it.
    if (++slot.generation != 0) freeSlots_.push_back(index_);
    --liveCount_;
}

std::size_t Object::LiveCount() {
    return liveCount_;
}

std::string TypeName(const Object& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace engine
