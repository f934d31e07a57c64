#pragma once
#include <cstdint>
#include <string>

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
    static Object* Lookup(std::uint32_t index, std::uint32_t generation);
    /// Number of live objects (for tests and leak checks).
    static std::size_t LiveCount();

  private:
    std::uint32_t index_;
    std::uint32_t generation_;
};

/// Readable class name of an object's dynamic type (for log lines).
std::string TypeName(const Object& object);

}  // namespace engine
