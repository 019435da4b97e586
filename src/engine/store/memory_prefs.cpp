/*
 * Load and Save copy the whole map, so the caller's map and the stored one never share state.
 */
#include "engine/store/memory_prefs.h"

#include <utility>

namespace engine {

MemoryPrefs::MemoryPrefs(PrefMap initial) : saved_(std::move(initial)) {}

PrefMap MemoryPrefs::Load() {
    return saved_;
}

bool MemoryPrefs::Save(const PrefMap& values) {
    ++saveCount_;
    if (failSaves_) return false;
    saved_ = values;
    return true;
}

}  // namespace engine
