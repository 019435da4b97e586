#pragma once
// Persistent key-value preferences the game reads and writes (mode, style, sound, records,
// the saved game). Static, like the game expects; main thread only.
//
// Reads never fail: a missing key reads as the given default (0, 0.0f or ""), and so does a key
// stored with another type. That last rule is deliberate: a hand-edited file with "Speed": 1
// (an int) makes GetFloat("Speed") return its default rather than guess at a conversion. The
// one exception is a whole number stored as a float ("RecordRunMax0": 3.0): GetInt reads it as
// that int, since reading a count or an unlock as 0 would write it back lower.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/prefs_backend.h"

namespace engine {

class PrefsStore {
public:
    /// Stores an int under `key`, replacing any value of any type.
    static void SetInt(std::string_view key, int value);
    /// The int under `key` (or a float there that is a whole number in int's range);
    /// `defaultValue` when missing or anything else.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// The int GetInt reads under `key`, or nothing when there is none to read (missing, or
    /// another type): for callers that must tell an unreadable value from a stored 0.
    static std::optional<int> FindInt(std::string_view key);
    /// Stores a float under `key`, replacing any value of any type.
    static void SetFloat(std::string_view key, float value);
    /// The float under `key`; `defaultValue` when missing or not a float.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    /// Stores a string under `key`, replacing any value of any type.
    static void SetString(std::string_view key, std::string_view value);
    /// The string under `key`; `defaultValue` when missing or not a string.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    /// True when `key` holds a value of any type.
    static bool Contains(std::string_view key);
    static void Erase(std::string_view key);
    static void EraseAll();

    /// Writes through the backend when something changed since the last successful save.
    /// True when there was nothing to write or the write succeeded; on failure the changes
    /// stay pending, so the next call tries again.
    static bool Save();

    /// True while the latest save failed (a read-only folder, a full disk): progress made now
    /// may be lost. The game keeps playing; the front end tells the player.
    static bool CannotSave();

    /// Installs `backend` and replaces the current values with what it loads. Pending changes
    /// are saved to the previous backend first. A null backend installs an empty MemoryPrefs.
    /// The engine starts with a MemoryPrefs.
    static void UseBackend(std::unique_ptr<PrefsBackend> backend);
};

}  // namespace engine
