#pragma once
// The browser's preferences: the same JSON object as the desktop file, kept in localStorage.

#include <string>

#include "engine/store/prefs_backend.h"

namespace engine {

/// Preferences under one localStorage key. A damaged value is copied aside to "<key>.damaged"
/// (or ".damaged.1", ...; never overwritten) and loading goes on with empty preferences. A
/// failed write (storage full, storage refused) keeps the previous value and returns false.
class LocalStoragePrefs final : public PrefsBackend {
public:
    explicit LocalStoragePrefs(std::string key = "orbitpairs.prefs") : key_(std::move(key)) {}

    PrefMap Load() override;
    bool Save(const PrefMap& values) override;

private:
    std::string key_;
    bool failing_ = false;
};

}  // namespace engine
