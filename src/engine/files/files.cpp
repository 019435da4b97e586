// Plain files: the readers, the one whole-file writer (Replace) and its pieces, and the
// simple writers of scratch files.

#include "engine/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a chain of links

// What a file that is not a regular one is, for a message.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string ModeText(mode_t mode) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04o", static_cast<unsigned>(mode & 07777));
    return buf;
}

bool WriteText(std::string_view path, std::string_view text, std::ios::openmode mode, std::string_view verb) {
    std::ofstream out{fs::path(path), std::ios::binary | mode};
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (out) out.close();
    if (!out) {
        Log::Warning("files", "cannot " + std::string(verb) + " " + std::string(path) + ": " + ErrnoText());
        return false;
    }
    return true;
}

// Makes a rename in `folder` durable; best effort, the renamed file is complete either way.
void SyncFolder(const fs::path& folder) {
    const fs::path target = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Gives the current file at `target` the name `backup` as well, replacing an older backup the
// atomic way: a hard link, or where the file system has none a synced copy. Says in `trouble`
// when it could not.
void KeepBackup(const fs::path& target, const fs::path& backup, mode_t mode, std::string& trouble) {
    const fs::path temp = WithSuffix(backup, ".tmp");
    std::error_code ec;
    fs::remove(temp, ec);
    if (::link(target.c_str(), temp.c_str()) != 0) {
        const FileText old = Files::ReadWhole(target);
        std::string error;
        if (!old.Read() || !Files::WriteSynced(temp, old.text, error, static_cast<int>(mode & 07777))) {
            trouble = "cannot keep a backup of " + target.string() + ": " + (old.Read() ? error : old.error);
            fs::remove(temp, ec);
            return;
        }
    }
    if (::rename(temp.c_str(), backup.c_str()) != 0) {
        trouble = "cannot keep a backup as " + backup.string() + ": " + ErrnoText();
        fs::remove(temp, ec);
    }
}

}  // namespace

std::string ErrnoText(int code) {
    return std::error_code(code, std::generic_category()).message();
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// ---- reading ----

bool Files::Exists(std::string_view path) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

std::vector<std::string> Files::ReadLines(std::string_view path) {
    std::vector<std::string> lines;
    if (!Exists(path)) return lines;
    const FileText file = ReadWhole(fs::path(path));
    if (!file.Read()) {
        if (!file.error.empty()) Log::Warning("files", file.error);
        return lines;
    }
    const std::string& text = file.text;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

FileText Files::ReadWhole(const fs::path& path, std::size_t maxBytes) {
    FileText out;
    const auto fail = [&out, &path](FileText::Outcome outcome, const std::string& why) {
        out.outcome = outcome;
        out.error = "cannot read " + path.string() + ": " + why;
        return out;
    };
    // Looked at before it is opened: opening a device may do something.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return out;
        return fail(FileText::Outcome::Failed, ErrnoText());
    }
    if (!S_ISREG(st.st_mode)) return fail(FileText::Outcome::NotAFile, "it is " + KindOf(st.st_mode));
    // Without blocking, in case something else took the name in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(FileText::Outcome::Failed, ErrnoText());
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(FileText::Outcome::NotAFile, "it is not a regular file");
    }
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(FileText::Outcome::Failed, "larger than " + std::to_string(maxBytes >> 20) + " MiB");
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return fail(FileText::Outcome::Failed, ErrnoText(code));
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) {
            ::close(fd);
            return fail(FileText::Outcome::Failed, "larger than " + std::to_string(maxBytes >> 20) + " MiB");
        }
    }
    ::close(fd);
    out.outcome = FileText::Outcome::Read;
    out.text = std::move(text);
    return out;
}

// ---- the whole-file writer ----

fs::path Files::FollowLinks(const fs::path& path, std::string& error) {
    fs::path at = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
        const fs::path to = fs::read_symlink(at, ec);
        if (ec) {
            error = "cannot follow the link " + at.string() + ": " + ec.message();
            return {};
        }
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    error = "cannot follow the link " + path.string() + ": too many levels of links";
    return {};
}

bool Files::WriteSynced(const fs::path& file, std::string_view text, std::string& error, int mode) {
    std::error_code ec;
    fs::remove(file, ec);  // a leftover from an interrupted write; O_EXCL below catches the rest
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode < 0 ? 0644 : mode & 07777);
    if (fd < 0) {
        error = "cannot create " + file.string() + ": " + ErrnoText();
        return false;
    }
    const auto fail = [&](const char* verb) {
        error = std::string("cannot ") + verb + " " + file.string() + ": " + ErrnoText();
        ::close(fd);
        return false;
    };
    // An exact mode, as the file being replaced had it: the umask does not apply to a kept one.
    if (mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode & 07777)) != 0) return fail("set the mode of");
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("write");
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("flush");
    if (::close(fd) != 0) {
        error = "cannot close " + file.string() + ": " + ErrnoText();
        return false;
    }
    return true;
}

bool Files::Replace(const fs::path& path, std::string_view text, std::string& error, const ReplaceOptions& options) {
    const fs::path target = FollowLinks(path, error);
    if (target.empty()) return false;
    struct stat st {};
    const bool existed = ::lstat(target.c_str(), &st) == 0;
    if (existed) {
        if (!S_ISREG(st.st_mode)) {
            error = target.string() + " is " + KindOf(st.st_mode) + ", left as it is";
            return false;
        }
        if ((st.st_mode & S_IWUSR) == 0) {
            error = target.string() + " is read-only (mode " + ModeText(st.st_mode) + "), left as it is";
            return false;
        }
        if (::access(target.c_str(), W_OK) != 0) {
            error = "cannot write " + target.string() + ": " + ErrnoText() + ", left as it is";
            return false;
        }
    }
    const fs::path folder = target.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            error = "cannot create folder " + folder.string() + ": " + ec.message();
            return false;
        }
    }

    const fs::path temp = WithSuffix(target, ".tmp");
    const int mode = existed ? static_cast<int>(st.st_mode & 07777) : -1;
    const bool written =
        options.writeTemp ? options.writeTemp(temp, text, mode, error) : WriteSynced(temp, text, error, mode);
    std::error_code ignored;
    if (!written) {
        fs::remove(temp, ignored);  // only our own, just-written temp file (or nothing)
        return false;
    }
    // Someone else's file stays theirs where the process may say so (as root); else it is ours.
    if (existed && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
        ::chown(temp.c_str(), st.st_uid, st.st_gid) != 0) {
        // not permitted: the new file is ours, with the old one's mode
    }
    if (existed && !options.backup.empty()) {
        std::string trouble;
        KeepBackup(target, options.backup, st.st_mode, trouble);
        if (options.backupTrouble != nullptr) *options.backupTrouble = trouble;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = "cannot replace " + target.string() + ": " + ErrnoText();
        fs::remove(temp, ignored);
        return false;
    }
    SyncFolder(folder);
    return true;
}

// ---- scratch writers ----

bool Files::Create(std::string_view path, std::string_view text) {
    return WriteText(path, text, std::ios::out | std::ios::trunc, "create");
}

bool Files::Append(std::string_view path, std::string_view text) {
    return WriteText(path, text, std::ios::out | std::ios::app, "append to");
}

bool Files::CreateFolder(std::string_view path) {
    std::error_code ec;
    const fs::path folder{path};
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Warning("files", "cannot make folder " + std::string(path) + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
