#pragma once
// Diagnostic log: levelled lines ("warning: prefs: …") to stderr, capturable by tests.
//
// A normal run prints warnings and errors only; the program's `--verbose` adds info and
// `ORBIT_LOG=debug|info|warning|error` picks the threshold (see Log::ThresholdFor). A
// LogCapture sees every line of every level, whatever the threshold or SetQuiet.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Most severe first: a threshold prints its own level and every level before it.
enum class LogLevel { kError, kWarning, kInfo, kDebug };

/// "error", "warning", "info" or "debug".
std::string_view LogLevelName(LogLevel level);

void internal_LogAppend(std::string_view line);

class Log {
public:
    /// Where printed lines go instead of stderr (the browser's console); empty: stderr.
    using Writer = std::function<void(LogLevel level, std::string_view line)>;

    /// Something failed: a shader, a window, a scene that does not exist.
    static void Error(std::string_view subsystem, std::string_view text);
    /// A person should know: a damaged save, no sound device, a refused name.
    static void Warning(std::string_view subsystem, std::string_view text);
    /// What the run set up: the window, the audio device, the adverts.
    static void Info(std::string_view subsystem, std::string_view text);
    /// For a developer following the game's inner steps.
    static void Debug(std::string_view subsystem, std::string_view text);
    /// Writes "LEVEL: SUBSYSTEM: TEXT" (or "LEVEL: TEXT" without a subsystem).
    static void Write(LogLevel level, std::string_view subsystem, std::string_view text);

    /// The least severe level printed (default kWarning).
    static void SetThreshold(LogLevel threshold);
    static LogLevel Threshold();
    /// True when a line of `level` is printed now.
    static bool Prints(LogLevel level);
    /// Prints nothing at all (benchmarks, fuzzing); captures still see every line.
    static void SetQuiet(bool quiet);
    static void SetWriter(Writer writer);

    /// "error", "warning", "info", "debug"; nothing for any other text.
    static std::optional<LogLevel> ParseLevel(std::string_view name);
    /// The threshold a run asks for: ORBIT_LOG's level when it names one (else warnings),
    /// raised to info by `verbose`.
    static LogLevel ThresholdFor(bool verbose, std::string_view orbitLog);
};

/// While alive, every log line of every level is also appended to `lines` (tests read it).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend void internal_LogAppend(std::string_view line);
    std::vector<std::string> lines_;
    LogCapture* previous_;
};

}  // namespace engine
