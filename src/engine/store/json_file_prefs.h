#pragma once
// Desktop preferences: one JSON object of key -> value in a file, replaced atomically.
//
// Types survive a round trip by the number's spelling: an int is written as a JSON integer
// ("selectedMode": 1) and a float always with a decimal point or an exponent ("Speed": 0.5,
// "Volume": 1.0, "Big": 1e+20). On load a number with a fraction or exponent is a float, one
// without is an int; strings are JSON strings. Anything else (bool, null, array, object, an
// integer beyond int) is skipped. Floats are written in their shortest form ("0.1", not
// "0.10000000149011612") so the file stays pleasant to edit by hand.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/prefs_backend.h"

namespace engine {

/// Preferences in a JSON file. A damaged file is moved aside, never overwritten, and loading
/// goes on with empty preferences; a failed save leaves the previous file as it was.
class JsonFilePrefs : public PrefsBackend {
public:
    explicit JsonFilePrefs(std::filesystem::path path);

    /// Reads the file. Missing: empty, silently. Not JSON, truncated or not an object: the file
    /// is renamed to "<path>.damaged" (or ".damaged.1", ".damaged.2", ... when taken), one
    /// warning is logged and the result is empty. Entries of an unsupported type are skipped
    /// with one warning for the whole load.
    PrefMap Load() override;

    /// Writes "<path>.tmp", flushes it to disk, then renames it over the file, creating the
    /// parent folder when missing. On failure logs one line (once per run of failures), removes
    /// the temp file and returns false. Non-finite floats cannot be spelled in JSON and are left
    /// out, with one line.
    bool Save(const PrefMap& values) override;

    const std::filesystem::path& Path() const { return path_; }

protected:
    /// Creates `file` afresh, writes `text` and forces it to disk; false with `error` set on
    /// any failure. Tests replace it to fail part way, as a full disk does.
    virtual bool WriteTemp(const std::filesystem::path& file, std::string_view text, std::string& error);

private:
    void KeepAside(std::string_view reason) const;

    std::filesystem::path path_;
    bool failing_ = false;  // the last save failed: further failures stay quiet until one works
};

/// Holds an exclusive lock on "<path>.lock" for the rest of the process, so that two copies of
/// the game never write one preferences file over each other. False when another process holds
/// it (or the lock file cannot be made, with `error` saying why).
bool LockPrefsFile(const std::filesystem::path& path, std::string& error);

/// Where the desktop game keeps its preferences: $XDG_DATA_HOME/orbitpairs/prefs.json, else
/// $HOME/.local/share/orbitpairs/prefs.json, else ./orbitpairs-prefs.json. An empty variable
/// counts as unset, and so does a relative XDG_DATA_HOME (the XDG rule).
std::filesystem::path DefaultPrefsPath();

}  // namespace engine
