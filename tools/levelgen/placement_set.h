#pragma once
// The cube placements of one layout, to tell a fresh sculpture from a copy of an earlier one.
#include <cstdint>
#include <utility>
#include <vector>

#include "sculpture.h"

namespace levelgen {

class PlacementSet {
public:
    explicit PlacementSet(const Sculpture& s);

    int Count() const { return static_cast<int>(keys_.size()); }
    /// Placements found in both: the same position and the same turn.
    int Shared(const PlacementSet& other) const;
    /// The most placements the two share once one of them is moved as a whole, so that a copy
    /// standing a little further along (say, on a longer plinth) still counts as a copy.
    int SharedMoved(const PlacementSet& other) const;

private:
    struct Key {
        uint64_t turn, position;
        auto operator<=>(const Key&) const = default;
    };
    std::vector<Key> keys_;  // sorted, so cubes of one turn stand together
};

}  // namespace levelgen
