#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Base of everything a Ref can point at (game objects and components). Each object owns a slot
/// of the process-wide handle table: a 1-based index plus a generation that changes when the
/// object is deleted, so a stale handle never reaches a new object in the same slot.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t HandleIndex() const { return index_; }
    std::uint32_t HandleGeneration() const { return generation_; }
    /// A key that is never reused, even after the object is destroyed (handle index in the high
    /// half, generation in the low half), so maps keyed by it never confuse an old object with a
    /// new one in the same slot.
    std::uint64_t PooledObjectKey() const { return (std::uint64_t(index_) << 32) | generation_; }

    /// The live object behind a handle, or null when it was deleted (or the handle is null).
    /// Inline: every Ref read goes through here, many times a frame per character.
    static Object* Lookup(std::uint32_t index, std::uint32_t generation) {
        // Slot 0 is the null handle and never holds an object, so index 0 needs no test of its own.
        if (index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[index];
        return slot.generation == generation ? slot.object : nullptr;
    }
    /// Number of live objects (for tests and leak checks).
    static std::size_t LiveCount();

  private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // Constant-initialised, so it exists before the first object and outlives the last one.
    static inline std::vector<Slot> slots_;
    static inline std::vector<std::uint32_t> freeSlots_;
    static inline std::size_t liveCount_ = 0;

    std::uint32_t index_;
    std::uint32_t generation_;
};

/// Readable class name of an object's dynamic type (for log lines).
std::string TypeName(const Object& object);

}  // namespace engine
