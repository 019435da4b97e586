#include "engine/store/json_file_prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/prefs_json.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText() {
    return std::error_code(errno, std::generic_category()).message();
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

bool ReadWholeFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    text = std::move(buffer).str();
    return true;
}

// Creates `file` afresh (never through a stale link), writes `text` and forces it to disk.
bool WriteFileSynced(const fs::path& file, std::string_view text, std::string& error) {
    std::error_code ec;
    fs::remove(file, ec);  // a leftover from an interrupted save; O_EXCL below catches the rest
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + file.string() + ": " + ErrnoText();
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write " + file.string() + ": " + ErrnoText();
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = "cannot flush " + file.string() + ": " + ErrnoText();
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = "cannot close " + file.string() + ": " + ErrnoText();
        return false;
    }
    return true;
}

// Makes the rename itself durable; best effort, the new file is complete either way.
void SyncFolder(const fs::path& folder) {
    const fs::path target = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

JsonFilePrefs::JsonFilePrefs(std::filesystem::path path) : path_(std::move(path)) {}

PrefMap JsonFilePrefs::Load() {
    std::error_code ec;
    const fs::file_status status = fs::status(path_, ec);
    if (status.type() == fs::file_type::not_found) return {};
    if (ec || !fs::is_regular_file(status)) {
        Log::Warning("prefs", "cannot read " + path_.string() + (ec ? ": " + ec.message() : ": not a file") +
                                  "; starting with empty preferences");
        return {};
    }
    std::string text;
    if (!ReadWholeFile(path_, text)) {
        Log::Warning("prefs",
                     "cannot read " + path_.string() + ": " + ErrnoText() + "; starting with empty preferences");
        return {};
    }

    DecodedPrefs decoded = DecodePrefs(text);
    if (!decoded.damage.empty()) {
        KeepAside(decoded.damage);
        return {};
    }
    if (decoded.skipped > 0)
        Log::Warning("prefs", path_.string() + ": skipped " + std::to_string(decoded.skipped) +
                                  (decoded.skipped == 1 ? " entry" : " entries") +
                                  " not an int, float or string (first \"" + decoded.firstSkipped + "\")");
    return std::move(decoded.values);
}

void JsonFilePrefs::KeepAside(std::string_view reason) const {
    // Never overwrite an earlier damaged file: it may be the only copy of a player's progress.
    constexpr int kMaxAsideNames = 1000;
    std::error_code ec;
    fs::path aside = WithSuffix(path_, ".damaged");
    int n = 0;
    for (; n < kMaxAsideNames; ++n) {
        if (n > 0) aside = WithSuffix(path_, ".damaged." + std::to_string(n));
        const fs::file_status taken = fs::symlink_status(aside, ec);
        if (taken.type() == fs::file_type::not_found) break;  // free; any other answer counts as taken
    }
    std::string outcome;
    if (n == kMaxAsideNames) {
        outcome = "no free name to keep it aside";
    } else {
        fs::rename(path_, aside, ec);
        outcome = ec ? "could not keep it aside: " + ec.message() : "kept aside as " + aside.string();
    }
    Log::Warning("prefs", path_.string() + " is damaged (" + std::string(reason) + "), " + outcome +
                              "; starting with empty preferences");
}

bool JsonFilePrefs::Save(const PrefMap& values) {
    PrefsText encoded = EncodePrefs(values);
    std::string error = encoded.error;
    const std::string& text = encoded.text;
    if (encoded.notFinite > 0)
        Log::Warning("prefs", std::to_string(encoded.notFinite) + " float value(s) not finite, not written (first \"" +
                                  encoded.firstNotFinite + "\")");

    const fs::path temp = WithSuffix(path_, ".tmp");
    const fs::path folder = path_.parent_path();
    if (error.empty() && !folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) error = "cannot create folder " + folder.string() + ": " + ec.message();
    }
    if (error.empty() && WriteTemp(temp, text, error)) {
        std::error_code ec;
        fs::rename(temp, path_, ec);
        if (ec) error = "cannot replace " + path_.string() + ": " + ec.message();
    }
    if (error.empty()) {
        SyncFolder(folder);
        failing_ = false;
        return true;
    }

    std::error_code ignored;
    fs::remove(temp, ignored);  // only our own, just-written temp file (or nothing)
    if (!failing_) Log::Warning("prefs", "progress cannot be saved, previous file kept: " + error);
    failing_ = true;
    return false;
}

bool JsonFilePrefs::WriteTemp(const std::filesystem::path& file, std::string_view text, std::string& error) {
    return WriteFileSynced(file, text, error);
}

bool LockPrefsFile(const std::filesystem::path& path, std::string& error) {
    // flock conflicts between two descriptors even in one process: remember what we hold.
    static std::set<fs::path> held;
    std::error_code ec;
    const fs::path lockPath = WithSuffix(fs::absolute(path, ec), ".lock").lexically_normal();
    if (held.contains(lockPath)) return true;
    if (!lockPath.parent_path().empty()) fs::create_directories(lockPath.parent_path(), ec);
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + lockPath.string() + ": " + ErrnoText();
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "another copy of the game is using " + path.string()
                                     : "cannot lock " + lockPath.string() + ": " + ErrnoText();
        ::close(fd);
        return false;
    }
    // The descriptor stays open: the lock lasts until the process ends, however it ends.
    held.insert(lockPath);
    return true;
}

std::filesystem::path DefaultPrefsPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && *dataHome != '\0' && fs::path(dataHome).is_absolute())
        return fs::path(dataHome) / "orbitpairs" / "prefs.json";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "orbitpairs" / "prefs.json";
    return fs::path(".") / "orbitpairs-prefs.json";
}

}  // namespace engine
