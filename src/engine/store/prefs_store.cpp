/*
 * Holds one process-wide working map that the getters and setters use directly; the backend is
 * reached only through Save and UseBackend. Setters go through Store, which marks the state dirty
 * only when a value really changes. Save hands over the whole map and clears the mark only on
 * success, so changes stay in memory until one of those two calls is made.
 */
#include "engine/store/prefs_store.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/memory_prefs.h"

namespace engine {
namespace {

struct PrefsState {
    std::unique_ptr<PrefsBackend> backend = std::make_unique<MemoryPrefs>();
    PrefMap values;
    // Set when values has changed since the backend last loaded or accepted it; Save skips the
    // write while it is clear.
    bool dirty = false;
    bool cannotSave = false;
};

PrefsState& State() {
    // Built on first use, so a call made during another file's static initialization still finds a
    // backend in place.
    static PrefsState state;
    return state;
}

// Floats compare by bits so that re-setting NaN, or -0 over 0, behaves predictably: NaN is
// "unchanged" (no save every frame), -0 is a change.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    // An int 1 and a float 1.0 count as different, so a change of type alone is stored and saved.
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        // memcpy rather than std::bit_cast: the web's C++ library predates it.
        std::uint32_t bitsA = 0;
        std::uint32_t bitsB = 0;
        std::memcpy(&bitsA, fa, sizeof bitsA);
        // The index check above guarantees that b holds a float too, so std::get cannot throw
        // here.
        std::memcpy(&bitsB, &std::get<float>(b), sizeof bitsB);
        return bitsA == bitsB;
    }
    return a == b;
}

void Store(std::string_view key, PrefValue value) {
    PrefsState& state = State();
    const auto it = state.values.find(key);
    if (it != state.values.end()) {
        // Returns with dirty untouched, so setting the same value every frame causes no write.
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        state.values.emplace(std::string(key), std::move(value));
    }
    state.dirty = true;
}

template <typename T>
const T* Find(std::string_view key) {
    const PrefsState& state = State();
    const auto it = state.values.find(key);
    // Null covers both a missing key and a value of another type. The pointer aims into the live
    // map, so callers copy the value out before the entry can change.
    return it == state.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

void PrefsStore::SetInt(std::string_view key, int value) {
    Store(key, value);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) {
    return FindInt(key).value_or(defaultValue);
}

std::optional<int> PrefsStore::FindInt(std::string_view key) {
    if (const int* value = Find<int>(key)) return *value;
    // A whole number spelled as a float ("RecordRunMax0": 3.0, a hand edit) is that int: read
    // as the default, it would be written back lower.
    if (const float* value = Find<float>(key)) {
        const float f = *value;
        constexpr float kIntLimit = 2147483648.0f;  // 2^31, exactly a float
        // The range test must come before the cast, which is undefined for a float outside int.
        // 3.0 gives 3, 3.5 fails the trunc test, 2147483648.0 fails the upper bound, and NaN fails
        // the equality.
        if (f == std::trunc(f) && f >= -kIntLimit && f < kIntLimit) return static_cast<int>(f);
    }
    return std::nullopt;
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

bool PrefsStore::Contains(std::string_view key) {
    return State().values.contains(key);
}

void PrefsStore::Erase(std::string_view key) {
    PrefsState& state = State();
    const auto it = state.values.find(key);
    if (it == state.values.end()) return;
    state.values.erase(it);
    state.dirty = true;
}

void PrefsStore::EraseAll() {
    PrefsState& state = State();
    if (state.values.empty()) return;
    state.values.clear();
    state.dirty = true;
}

bool PrefsStore::Save() {
    PrefsState& state = State();
    // A failed save leaves dirty set, so this shortcut is never taken while cannotSave is true.
    if (!state.dirty) return true;
    if (!state.backend->Save(state.values)) {
        state.cannotSave = true;
        return false;
    }
    state.dirty = false;
    state.cannotSave = false;
    return true;
}

bool PrefsStore::CannotSave() {
    return State().cannotSave;
}

void PrefsStore::UseBackend(std::unique_ptr<PrefsBackend> backend) {
    PrefsState& state = State();
    // Has to run before the backend is replaced, while values still belongs to the old one.
    Save();
    if (backend == nullptr) {
        Log::Warning("prefs", "no backend given; using in-memory preferences");
        backend = std::make_unique<MemoryPrefs>();
    }
    state.backend = std::move(backend);
    // The working map now equals what the new backend holds, so both flags start clear.
    state.values = state.backend->Load();
    state.dirty = false;
    state.cannotSave = false;
}

}  // namespace engine
