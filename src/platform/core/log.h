#pragma once
// Diagnostic log: plain lines to stderr, capturable by tests.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void internal_LogAppend(std::string_view line);

class Debug {
public:
    /// Writes one diagnostic line.
    static void Log(std::string_view line);
    /// Writes one line prefixed "warning: ".
    static void LogWarning(std::string_view line);
    /// Writes one line prefixed "error: ".
    static void LogError(std::string_view line);

    /// Silences stderr output (headless runs that only want results).
    static void SetQuiet(bool quiet);
};

/// While alive, every log line is also appended to `lines` (tests read it).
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
