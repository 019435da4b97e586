#include "placement_set.h"

#include <algorithm>
#include <cstddef>

namespace levelgen {
namespace {

// Record positions stay below 2^20 and turns below 2^12, so each triple packs into one word.
constexpr int kBits = 20;
constexpr uint64_t kMask = (uint64_t{1} << kBits) - 1;

uint64_t Pack(uint64_t a, uint64_t b, uint64_t c) {
    return (a << (2 * kBits)) | (b << kBits) | c;
}

int64_t Coordinate(uint64_t packed, int i) {
    return static_cast<int64_t>((packed >> (kBits * (2 - i))) & kMask);
}

}  // namespace

PlacementSet::PlacementSet(const Sculpture& s) {
    auto pos = [](int64_t v) { return static_cast<uint64_t>(v) & kMask; };
    keys_.reserve(s.cubes.size());
    for (const Cube& c : s.cubes) {
        keys_.push_back(
            {(static_cast<uint64_t>(c.rx) << 24) | (static_cast<uint64_t>(c.ry) << 12) | static_cast<uint64_t>(c.rz),
             Pack(pos(c.x), pos(c.y), pos(c.z))});
    }
    std::sort(keys_.begin(), keys_.end());
}

int PlacementSet::Shared(const PlacementSet& other) const {
    int shared = 0;
    auto a = keys_.begin();
    auto b = other.keys_.begin();
    while (a != keys_.end() && b != other.keys_.end()) {
        if (*a < *b) {
            ++a;
        } else if (*b < *a) {
            ++b;
        } else {
            ++shared;
            ++a;
            ++b;
        }
    }
    return shared;
}

int PlacementSet::SharedMoved(const PlacementSet& other) const {
    // Every pair of equally turned cubes votes for the move that puts one onto the other. Moves
    // within the table box fit 12 bits an axis; the votes are counted in an open-addressed table.
    constexpr int64_t kMoveBias = 2048;
    constexpr uint64_t kMoveMask = (uint64_t{1} << 36) - 1;
    std::size_t size = 1024;
    while (size < 2 * keys_.size() * other.keys_.size()) size *= 2;
    std::vector<uint64_t> slots(size, 0);  // votes above bit 36, the move (never 0) below
    uint64_t best = 0;
    std::size_t b = 0;
    for (std::size_t a = 0; a < keys_.size();) {
        const uint64_t turn = keys_[a].turn;
        std::size_t aEnd = a;
        while (aEnd < keys_.size() && keys_[aEnd].turn == turn) ++aEnd;
        while (b < other.keys_.size() && other.keys_[b].turn < turn) ++b;
        std::size_t bEnd = b;
        while (bEnd < other.keys_.size() && other.keys_[bEnd].turn == turn) ++bEnd;
        for (std::size_t i = a; i < aEnd; ++i) {
            for (std::size_t j = b; j < bEnd; ++j) {
                uint64_t move = 0;
                for (int k = 0; k < 3; ++k) {
                    const int64_t d = Coordinate(other.keys_[j].position, k) - Coordinate(keys_[i].position, k);
                    move = (move << 12) | (static_cast<uint64_t>(d + kMoveBias) & 0xFFFu);
                }
                std::size_t slot = static_cast<std::size_t>((move * 0x9E3779B97F4A7C15ull) >> 24) & (size - 1);
                while (slots[slot] != 0 && (slots[slot] & kMoveMask) != move) slot = (slot + 1) & (size - 1);
                slots[slot] = (slots[slot] == 0 ? move : slots[slot]) + (uint64_t{1} << 36);
                best = std::max(best, slots[slot] >> 36);
            }
        }
        a = aEnd;
        b = bEnd;
    }
    return static_cast<int>(best);
}

}  // namespace levelgen
