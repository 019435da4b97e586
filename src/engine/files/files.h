#pragma once
// Plain files by path (relative paths from the working directory): the game's developer layout
// files, the header file, the authoring mode's saved layouts and the preferences file.
//
// Reading takes regular files only and never blocks: a folder, a FIFO or a device is named in
// the error, not read from. Writing a file whole goes through Replace, the one writer of every
// file the game keeps: a temp file beside the target, forced to disk, then renamed over it, so
// that a kill at any moment leaves either the old file or the new one, never a part.

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What reading a whole file gave.
struct FileText {
    enum class Outcome {
        Read,      ///< `text` holds the file
        Missing,   ///< nothing by that name (a link that leads nowhere included)
        NotAFile,  ///< a folder, a FIFO, a device or a socket: not read from
        Failed,    ///< there, but it cannot be read (no permission, an I/O error, too large)
    };
    Outcome outcome = Outcome::Missing;
    std::string text;
    std::string error;  ///< why it was not read, naming the path; empty when read or missing

    bool Read() const { return outcome == Outcome::Read; }
};

/// How Replace writes: the temp-file step (a seam for tests) and the backup to keep.
struct ReplaceOptions {
    /// Creates the new file `temp` with `mode` (as Files::WriteSynced takes it), writes `text`
    /// and forces it to disk; false with `error` set. Empty: Files::WriteSynced. Tests give one
    /// that fails part way, as a full disk does.
    std::function<bool(const std::filesystem::path& temp, std::string_view text, int mode, std::string& error)>
        writeTemp;
    /// When set, the file being replaced is kept under this name first (its previous version
    /// moves out of the way the same atomic way); nothing is kept when there was no file.
    std::filesystem::path backup;
    /// Where to say that the backup could not be kept (the file is replaced all the same).
    std::string* backupTrouble = nullptr;
};

class Files {
public:
    /// Largest file the readers take: far above any layout or preferences file.
    static constexpr std::size_t kMaxReadBytes = 16u << 20;

    /// True when `path` names a regular file (a folder is not a file).
    static bool Exists(std::string_view path);
    /// The file's lines split on "\n" only, kept exactly as written ("\r" included: the game's
    /// readers trim). A final newline ends the last line rather than starting an empty one.
    /// Empty when the file is missing, or not a regular file or unreadable (those log one line).
    static std::vector<std::string> ReadLines(std::string_view path);
    /// The whole regular file at `path`, links followed. Opens without blocking, so a FIFO in
    /// the file's place is refused rather than waited on.
    static FileText ReadWhole(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);

    /// Replaces the file at `path` with `text` whole (see the top of this header), making its
    /// folder when missing. A link is written through: the file it leads to is replaced and the
    /// link stays. An existing file keeps its mode (and, where the process may, its owner); a
    /// file without write permission, or anything but a regular file, is refused and left as
    /// it is. False with `error` set on any failure; the previous file is then untouched and no
    /// temp file is left behind.
    static bool Replace(const std::filesystem::path& path, std::string_view text, std::string& error,
                        const ReplaceOptions& options = {});
    /// Creates `file` afresh (never through a leftover or a link: an old one is removed first),
    /// writes `text` and forces it to disk; false with `error` set. `mode` is the exact mode to
    /// give it (the kept mode of a replaced file), or -1 for a new file's 0644 less the umask.
    static bool WriteSynced(const std::filesystem::path& file, std::string_view text, std::string& error,
                            int mode = -1);
    /// The path with every link of its last part followed: the file a write through `path`
    /// reaches. `path` itself when it is no link (or missing); empty with `error` set for a
    /// circle of links.
    static std::filesystem::path FollowLinks(const std::filesystem::path& path, std::string& error);

    /// Creates or truncates the file and writes `text`; false with one log line on failure.
    /// The folder must exist already. Not for files worth keeping: Replace is.
    static bool Create(std::string_view path, std::string_view text);
    /// Appends `text`, creating the file when missing; false with one log line on failure.
    static bool Append(std::string_view path, std::string_view text);
    /// Makes the folder (and its parents) when missing; false with one log line when it cannot.
    static bool CreateFolder(std::string_view path);
};

/// The system's words for an errno value, for a message.
std::string ErrnoText(int code = errno);
/// `path` with `suffix` put after its last part: "prefs.json" and ".bak" give "prefs.json.bak".
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix);

}  // namespace engine
