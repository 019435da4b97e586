#pragma once
// Generation-checked handle: reads as empty once its object is destroyed, never dangles.

#include <cstddef>

#include "engine/core/object.h"

namespace engine {

class Node;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object != nullptr ? object->Id() : ObjectId{}) {}

    /// The object, or nullptr when empty or destroyed.
    T* Get() const { return static_cast<T*>(Object::Lookup(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { id_ = {}; }
    ObjectId Id() const { return id_; }

    bool operator==(const Ref& other) const { return id_ == other.id_; }

private:
    ObjectId id_{};
};

using NodeRef = Ref<Node>;

}  // namespace engine
