/*
 * Loads and saves a preference map as JSON text, and locks the file for the life of the process.
 * LockPrefsFile has to run before Load, because Load is where a failed lock turns into a refusal
 * to save. Load also resolves links, sets a damaged file aside and falls back on the backup.
 * Whatever makes writing unwise is kept as a reason in refusal_, and Save gives up at once while
 * it is set. Writes go through Files::Replace with WriteTemp as the hook, so a subclass can change
 * that step.
 */
#include "engine/store/json_file_prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/store/prefs_json.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The locks this process holds, and the files whose lock could not be taken (with why): a
// process-wide fact, as the locks themselves are.
struct PrefsLocks {
    // Keyed by lock path. Entries are never removed, as the descriptors behind them are never
    // closed.
    std::set<fs::path> held;
    // Read by Load; an entry goes when a later attempt gets the lock.
    std::map<fs::path, std::string> unavailable;
};

PrefsLocks& Locks() {
    static PrefsLocks locks;
    return locks;
}

// "<file>.lock" beside the file the path leads to, absolute, so that every way of naming one
// preferences file finds one lock.
fs::path LockPathOf(const fs::path& path) {
    std::string error;
    // A path that cannot be resolved, such as a circle of links, still gets a lock name, built
    // from the path as given.
    fs::path file = Files::FollowLinks(path, error);
    if (file.empty()) file = path;
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    // Normalising makes "/a/./b/../prefs.json" and "/a/prefs.json" both give "/a/prefs.json.lock".
    return WithSuffix(ec ? file : absolute, ".lock").lexically_normal();
}

std::string SkippedText(const fs::path& file, const DecodedPrefs& decoded) {
    return file.string() + ": skipped " + std::to_string(decoded.skipped) +
           (decoded.skipped == 1 ? " entry" : " entries") + " not an int, float or string (first \"" +
           decoded.firstSkipped + "\")";
}

}  // namespace

JsonFilePrefs::JsonFilePrefs(std::filesystem::path path) : path_(std::move(path)) {}

fs::path JsonFilePrefs::BackupPath() const {
    // Before the target is resolved, the links are followed afresh below; being const, this
    // neither stores the result nor sets refusal_.
    if (!target_.empty()) return WithSuffix(target_, ".bak");
    std::string error;
    const fs::path file = Files::FollowLinks(path_, error);
    return WithSuffix(file.empty() ? path_ : file, ".bak");
}

const fs::path& JsonFilePrefs::Target() {
    // Resolved once. A failure fills refusal_, which stops both a second attempt and a second
    // warning until Load clears the two fields.
    if (target_.empty() && refusal_.empty()) {
        target_ = Files::FollowLinks(path_, refusal_);
        if (target_.empty()) Log::Warning("prefs", refusal_ + "; playing on without saving");
    }
    return target_;
}

PrefMap JsonFilePrefs::Load() {
    // Both must be empty for Target() to resolve again, so a new Load can recover from an earlier
    // refusal and sees a link that now leads elsewhere.
    refusal_.clear();
    target_.clear();
    const fs::path& file = Target();
    if (file.empty()) return {};
    const FileText read = ReadFile(file);

    // Without the lock nothing is moved, restored or written: read what is there, if anything.
    if (const auto it = Locks().unavailable.find(LockPathOf(path_)); it != Locks().unavailable.end()) {
        // Set even when the file reads well: the values are used, but Save will refuse.
        refusal_ = it->second;
        if (!read.Read()) {
            if (!read.error.empty()) Log::Warning("prefs", read.error);
            return {};
        }
        DecodedPrefs decoded = DecodePrefs(read.text);
        if (!decoded.damage.empty()) {
            Log::Warning("prefs", file.string() + " is damaged (" + decoded.damage +
                                      "), left as it is; starting with empty preferences");
            return {};
        }
        return std::move(decoded.values);
    }

    if (read.outcome == FileText::Outcome::Missing) return {};
    if (!read.Read()) {
        // The contents are unknown, so a later save must not replace them.
        refusal_ = read.error;
        Log::Warning("prefs", read.error + "; it is left as it is, and progress is not saved");
        return {};
    }
    DecodedPrefs decoded = DecodePrefs(read.text);
    if (!decoded.damage.empty()) {
        // This comes before the restore: it frees the file's name, or sets refusal_ if it can't,
        // and RestoreBackup checks that before it writes.
        const std::string aside = KeepAside();
        PrefMap values;
        std::string backup;
        const bool restored = RestoreBackup(values, backup);
        Log::Warning("prefs", file.string() + " is damaged (" + decoded.damage + "), " + aside + "; " + backup);
        return restored ? values : PrefMap{};
    }
    if (decoded.skipped > 0) Log::Warning("prefs", SkippedText(file, decoded));
    // A member of a local is not moved implicitly on return; without std::move the map would be
    // copied.
    return std::move(decoded.values);
}

std::string JsonFilePrefs::KeepAside() {
    // Never overwrite an earlier damaged file: it may be the only copy of a player's progress.
    constexpr int kMaxAsideNames = 1000;
    const fs::path& file = Target();
    std::error_code ec;
    fs::path aside = WithSuffix(file, ".damaged");
    int n = 0;
    // Tries ".damaged", then ".damaged.1" up to ".damaged.999"; n reaches 1000 only when all are
    // taken.
    for (; n < kMaxAsideNames; ++n) {
        if (n > 0) aside = WithSuffix(file, ".damaged." + std::to_string(n));
        // symlink_status does not follow links, so a dangling link counts as taken too. This
        // matters because rename would silently replace it.
        const fs::file_status taken = fs::symlink_status(aside, ec);
        if (taken.type() == fs::file_type::not_found) break;  // free; any other answer counts as taken
    }
    std::string outcome;
    if (n == kMaxAsideNames) {
        outcome = "no free name to keep it aside";
    } else {
        // Also resets ec, which the probe above may have left at "not found".
        fs::rename(file, aside, ec);
        if (!ec) return "kept aside as " + aside.string();
        outcome = "could not keep it aside: " + ec.message();
    }
    // Still in its place, it is never written over.
    refusal_ = file.string() + " is damaged and could not be kept aside";
    return outcome + ", so it is left as it is and progress is not saved";
}

// `values` is touched only when the backup decodes; `outcome` is set on every path and ends the
// warning that Load logs.
bool JsonFilePrefs::RestoreBackup(PrefMap& values, std::string& outcome) {
    const fs::path backup = BackupPath();
    const FileText read = ReadFile(backup);
    if (read.outcome == FileText::Outcome::Missing) {
        outcome = "no backup; starting with empty preferences";
        return false;
    }
    if (!read.Read()) {
        outcome = read.error + "; starting with empty preferences";
        return false;
    }
    DecodedPrefs decoded = DecodePrefs(read.text);
    if (!decoded.damage.empty()) {
        outcome = "the backup " + backup.string() + " is damaged too (" + decoded.damage +
                  "); starting with empty preferences";
        return false;
    }
    if (decoded.skipped > 0) Log::Warning("prefs", SkippedText(backup, decoded));
    values = std::move(decoded.values);
    outcome = "the backup " + backup.string() + " is loaded instead (at most the last save is lost)";
    if (!refusal_.empty()) return true;  // the damaged file is still in the way
    // Back in the file's place at once, so that a run that changes nothing does not lose it.
    ReplaceOptions options;
    // No backup is asked for here: the file's place is empty, and the ".bak" being restored stays
    // where it is.
    options.writeTemp = [this](const fs::path& temp, std::string_view text, int mode, std::string& error) {
        return WriteTemp(temp, text, mode, error);
    };
    std::string error;
    // Writes the backup's own text rather than encoding the values again, so entries the decoder
    // skipped survive. A failure here only adds to the message: the values are still used and
    // later saves are still tried.
    if (!Files::Replace(Target(), read.text, error, options)) outcome += ", but not put back: " + error;
    return true;
}

bool JsonFilePrefs::Save(const PrefMap& values) {
    if (!refusal_.empty()) return false;  // said once, at load
    const fs::path& file = Target();
    if (file.empty()) return false;
    PrefsText encoded = EncodePrefs(values);
    // An encoding error skips the write and ends in the same failure report as a failed replace.
    // Non-finite floats are only warned about, and the rest is saved.
    std::string error = encoded.error;
    if (encoded.notFinite > 0)
        Log::Warning("prefs", std::to_string(encoded.notFinite) + " float value(s) not finite, not written (first \"" +
                                  encoded.firstNotFinite + "\")");
    if (error.empty()) {
        std::string backupTrouble;
        ReplaceOptions options;
        options.writeTemp = [this](const fs::path& temp, std::string_view text, int mode, std::string& writeError) {
            return WriteTemp(temp, text, mode, writeError);
        };
        options.backup = BackupPath();
        options.backupTrouble = &backupTrouble;
        if (Files::Replace(file, encoded.text, error, options)) {
            // Trouble with the backup does not fail the save. It is said once for the life of this
            // object, whereas failing_ resets with each success.
            if (!backupTrouble.empty() && !backupWarned_)
                Log::Warning("prefs", backupTrouble + "; saving on without one");
            backupWarned_ = backupWarned_ || !backupTrouble.empty();
            failing_ = false;
            return true;
        }
    }
    // For fail, fail, success, fail, the first and the last failure are logged.
    if (!failing_) Log::Warning("prefs", "progress cannot be saved, previous file kept: " + error);
    failing_ = true;
    return false;
}

bool JsonFilePrefs::WriteTemp(const std::filesystem::path& file, std::string_view text, int mode, std::string& error) {
    return Files::WriteSynced(file, text, error, mode);
}

FileText JsonFilePrefs::ReadFile(const std::filesystem::path& file) {
    return Files::ReadWhole(file);
}

PrefsLock LockPrefsFile(const std::filesystem::path& path, std::string& error) {
    // flock conflicts between two descriptors even in one process: remember what we hold.
    PrefsLocks& locks = Locks();
    const fs::path lockPath = LockPathOf(path);
    if (locks.held.contains(lockPath)) return PrefsLock::Held;
    // Records the reason where Load looks for it. HeldElsewhere is not recorded, so a
    // JsonFilePrefs does not refuse because of it: the caller has to act on that result.
    const auto unavailable = [&](const std::string& why) {
        error = why;
        locks.unavailable[lockPath] = why;
        return PrefsLock::Unavailable;
    };
    std::error_code ec;
    // On a first run the folder may not exist yet, and the lock is taken before any save could
    // create it. A bare file name has no parent to create.
    if (!lockPath.parent_path().empty()) fs::create_directories(lockPath.parent_path(), ec);
    if (ec) return unavailable("cannot create folder " + lockPath.parent_path().string() + ": " + ec.message());
    // Never through a link (it could lead anywhere), never blocking on a FIFO in its place.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Copied at once, since building the message may change errno. With O_NOFOLLOW, a link in
        // the lock file's place shows up as ELOOP.
        const int code = errno;
        return unavailable(code == ELOOP ? lockPath.string() + " is a link, which the lock never follows"
                                         : "cannot open " + lockPath.string() + ": " + ErrnoText(code));
    }
    struct stat st {};
    // Checks the descriptor, not the path, so the answer is about the very file that was opened. A
    // FIFO can get this far, as O_RDWR opens it.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return unavailable(lockPath.string() + " is not a regular file");
    }
    // LOCK_NB makes a lock held by another process fail with EWOULDBLOCK instead of waiting for
    // that process to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) {
            error = "another copy of the game is using " + path.string();
            return PrefsLock::HeldElsewhere;
        }
        return unavailable("cannot lock " + lockPath.string() + ": " + ErrnoText(code));
    }
    // The descriptor stays open: the lock lasts until the process ends, however it ends.
    locks.held.insert(lockPath);
    // Clears an earlier failure for the next Load; a JsonFilePrefs already loaded keeps its
    // refusal until then.
    locks.unavailable.erase(lockPath);
    return PrefsLock::Held;
}

// Only builds the path. Missing folders are created later, by the lock or by a save.
std::filesystem::path DefaultPrefsPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && *dataHome != '\0' && fs::path(dataHome).is_absolute())
        return fs::path(dataHome) / "orbitpairs" / "prefs.json";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "orbitpairs" / "prefs.json";
    // With no usable variable the file goes straight into the working directory, so the game's
    // name moves into the file name.
    return fs::path(".") / "orbitpairs-prefs.json";
}

}  // namespace engine
