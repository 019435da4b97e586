/*
 * Gives each Object an id and finds objects by id through one process-wide table of slots.
 * Construction takes a freed slot or appends one; destruction empties the slot, raises its
 * generation and queues it for reuse. Lookup needs both index and generation to match.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 unused so a zero id is always empty
    std::vector<std::uint32_t> freeList;
    int live = 0;
    std::uint64_t destroyed = 0;
};

Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    Registry& r = Reg();
    std::uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    id_ = ObjectId{index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    Registry& r = Reg();
    Slot& s = r.slots[id_.index];
    s.object = nullptr;
    // Makes old ids stale: if {5, 1} dies and slot 5 is reused, the new object is {5, 2} and
    // looking up {5, 1} gives nullptr.
    ++s.generation;
    // Generation 0 is reserved for ids that are never live, so a wrapped counter restarts at 1.
    if (s.generation == 0) s.generation = 1;
    r.freeList.push_back(id_.index);
    --r.live;
    ++r.destroyed;
}

Object* Object::Lookup(ObjectId id) {
    const Registry& r = Reg();
    if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

std::uint64_t Object::DestroyedCount() {
    return Reg().destroyed;
}

int Object::LiveCount() {
    return Reg().live;
}

}  // namespace engine
