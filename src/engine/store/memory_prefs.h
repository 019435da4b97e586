#pragma once
// Preferences kept in memory only: the default backend, and the one tests inspect.

#include "engine/store/prefs_backend.h"

namespace engine {

/// Backend that keeps the last saved map in memory; nothing survives the process.
class MemoryPrefs : public PrefsBackend {
public:
    MemoryPrefs() = default;
    /// Starts with `initial` as if it had been saved earlier.
    explicit MemoryPrefs(PrefMap initial);

    PrefMap Load() override;
    bool Save(const PrefMap& values) override;

    /// The map given to the last successful Save (or the initial one).
    const PrefMap& Saved() const { return saved_; }
    /// Number of Save calls so far, failed ones included.
    int SaveCount() const { return saveCount_; }
    /// While set, Save fails and keeps the previous map (tests of the failure path).
    void SetFailSaves(bool fail) { failSaves_ = fail; }

private:
    PrefMap saved_;
    int saveCount_ = 0;
    bool failSaves_ = false;
};

}  // namespace engine
