#pragma once
// Base of everything a handle can point to: nodes and their parts.

#include <cstdint>

namespace engine {

/// Index + generation of a live object; a destroyed object's id never matches again.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never live
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

    /// The live object with this id, or nullptr once it is destroyed.
    static Object* Lookup(ObjectId id);
    /// Number of live objects (tests and leak checks).
    static int LiveCount();
    /// Goes up with every object destroyed: lists of handles need compacting only when it moved.
    static std::uint64_t DestroyedCount();

private:
    ObjectId id_;
};

}  // namespace engine
