#pragma once
// Desktop preferences: one JSON object of key -> value in a file, replaced atomically.
//
// Types survive a round trip by the number's spelling: an int is written as a JSON integer
// ("selectedMode": 1) and a float always with a decimal point or an exponent ("Speed": 0.5,
// "Volume": 1.0, "Big": 1e+20). On load a number with a fraction or exponent is a float, one
// without is an int; strings are JSON strings. Anything else (bool, null, array, object, an
// integer beyond int) is skipped. Floats are written in their shortest form ("0.1", not
// "0.10000000149011612") so the file stays pleasant to edit by hand.
//
// What is never lost: every save replaces the file whole (Files::Replace), and the file it
// replaces is kept as "<file>.bak", so a damaged file costs one save at most. A file that is
// there but cannot be read, a read-only file and a file whose lock could not be taken are never
// written over: the game plays on without saving and says so once.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/files/files.h"
#include "engine/store/prefs_backend.h"

namespace engine {

/// Preferences in a JSON file. A damaged file is moved aside, never overwritten, and loading
/// goes on with the backup, else with empty preferences; a failed save leaves the previous file
/// as it was.
class JsonFilePrefs : public PrefsBackend {
public:
    explicit JsonFilePrefs(std::filesystem::path path);

    /// Reads the file. Missing: empty, silently. Not JSON, truncated or not an object: the file
    /// is renamed to "<file>.damaged" (or ".damaged.1", ".damaged.2", ... when taken), and the
    /// backup "<file>.bak", when it reads well, is put in its place and loaded; else the result
    /// is empty. One warning says which. There but unreadable (no permission, an I/O error, a
    /// folder or a FIFO in its place): empty, and every save refused, with one warning. Its lock
    /// not taken (LockPrefsFile): read as it is, nothing moved, and every save refused. Entries
    /// of an unsupported type are skipped with one warning for the whole load. A link is
    /// followed: "<file>" is the file it leads to.
    PrefMap Load() override;

    /// Replaces the file with the values (Files::Replace: temp file, flushed, renamed over it),
    /// keeping the file it replaces as "<file>.bak" and creating the parent folder when
    /// missing. On failure logs one line (once per run of failures) and returns false. Non-finite
    /// floats cannot be spelled in JSON and are left out, with one line.
    bool Save(const PrefMap& values) override;

    const std::filesystem::path& Path() const { return path_; }
    /// Where the last good file is kept: "<file>.bak" beside the file the path leads to.
    std::filesystem::path BackupPath() const;

protected:
    /// Creates `file` afresh with `mode` (see Files::WriteSynced), writes `text` and forces it to
    /// disk; false with `error` set on any failure. Tests replace it to fail part way, as a full
    /// disk does.
    virtual bool WriteTemp(const std::filesystem::path& file, std::string_view text, int mode, std::string& error);
    /// Reads a whole file (Files::ReadWhole). Tests replace it to fail as an unreadable file
    /// does, which permissions cannot show to a test running as root.
    virtual FileText ReadFile(const std::filesystem::path& file);

private:
    /// The file the path leads to; empty (with refusal_ set) for a circle of links.
    const std::filesystem::path& Target();
    /// Moves the damaged file aside; the outcome, for the one warning.
    std::string KeepAside();
    /// The backup's values when it reads well, put back in the damaged file's place; false
    /// when there is no good backup (`outcome` says what there was).
    bool RestoreBackup(PrefMap& values, std::string& outcome);

    std::filesystem::path path_;
    std::filesystem::path target_;
    std::string refusal_;        // non-empty: saves are refused for this reason (said once, at load)
    bool failing_ = false;       // the last save failed: further failures stay quiet until one works
    bool backupWarned_ = false;  // the backup could not be kept, and that was said
};

/// What LockPrefsFile found.
enum class PrefsLock {
    Held,           ///< this process holds the lock (now or from an earlier call)
    HeldElsewhere,  ///< another process holds it: another copy of the game is running
    Unavailable,    ///< the lock file cannot be made or locked; the preferences are not saved
};

/// Holds an exclusive lock on "<file>.lock" (beside the file the path leads to) for the rest of
/// the process, so that two copies of the game never write one preferences file over each
/// other. The lock file is never followed through a link. Unless Held, `error` says why; when
/// Unavailable, a JsonFilePrefs of the same file refuses to save for the rest of the process.
PrefsLock LockPrefsFile(const std::filesystem::path& path, std::string& error);

/// Where the desktop game keeps its preferences: $XDG_DATA_HOME/orbitpairs/prefs.json, else
/// $HOME/.local/share/orbitpairs/prefs.json, else ./orbitpairs-prefs.json. An empty variable
/// counts as unset, and so does a relative XDG_DATA_HOME (the XDG rule).
std::filesystem::path DefaultPrefsPath();

}  // namespace engine
