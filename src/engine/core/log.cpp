/*
 * Turns each log call into one line, sent to the writer or stderr if the threshold allows it and
 * to the newest LogCapture either way. Error, Warning, Info and Debug all go through Write, which
 * holds g_mutex while it builds and delivers the line, so lines from different threads do not mix.
 * The threshold and the quiet flag are atomics, read without that lock.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
std::atomic<LogLevel> g_threshold{LogLevel::kWarning};
std::atomic<bool> g_quiet{false};
Log::Writer g_writer;
// Recursive because g_writer runs with the lock held: a writer that logs re-enters Write on the
// same thread, which would deadlock on a plain mutex.
std::recursive_mutex g_mutex;  // the simulated ads' worker thread may log too
}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::kError:
            return "error";
        case LogLevel::kWarning:
            return "warning";
        case LogLevel::kInfo:
            return "info";
        case LogLevel::kDebug:
            return "debug";
    }
    return "log";
}

void internal_LogAppend(std::string_view line) {
    if (g_capture != nullptr) g_capture->lines_.emplace_back(line);
}

void Log::Error(std::string_view subsystem, std::string_view text) {
    Write(LogLevel::kError, subsystem, text);
}
void Log::Warning(std::string_view subsystem, std::string_view text) {
    Write(LogLevel::kWarning, subsystem, text);
}
void Log::Info(std::string_view subsystem, std::string_view text) {
    Write(LogLevel::kInfo, subsystem, text);
}
void Log::Debug(std::string_view subsystem, std::string_view text) {
    Write(LogLevel::kDebug, subsystem, text);
}

void Log::Write(LogLevel level, std::string_view subsystem, std::string_view text) {
    const bool printed = Prints(level);
    // Taken before the capture test because LogCapture changes g_capture under the same lock.
    std::lock_guard lock(g_mutex);
    if (!printed && g_capture == nullptr) return;  // the common case of a debug line: no string built
    std::string line(LogLevelName(level));
    line.append(": ");
    if (!subsystem.empty()) line.append(subsystem).append(": ");
    line.append(text);
    if (printed) {
        if (g_writer)
            g_writer(level, line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    }
    internal_LogAppend(line);
}

void Log::SetThreshold(LogLevel threshold) {
    g_threshold = threshold;
}
LogLevel Log::Threshold() {
    return g_threshold;
}
bool Log::Prints(LogLevel level) {
    // Severity falls as the enum value rises: with threshold kWarning (1), kError (0) passes and
    // kInfo (2) does not.
    return !g_quiet && level <= g_threshold.load();
}
void Log::SetQuiet(bool quiet) {
    g_quiet = quiet;
}
void Log::SetWriter(Writer writer) {
    std::lock_guard lock(g_mutex);
    g_writer = std::move(writer);
}

std::optional<LogLevel> Log::ParseLevel(std::string_view name) {
    for (LogLevel level : {LogLevel::kError, LogLevel::kWarning, LogLevel::kInfo, LogLevel::kDebug})
        if (name == LogLevelName(level)) return level;
    return std::nullopt;
}

LogLevel Log::ThresholdFor(bool verbose, std::string_view orbitLog) {
    const LogLevel asked = ParseLevel(orbitLog).value_or(LogLevel::kWarning);
    // max picks the more talkative level: verbose lifts error or warning to info but leaves debug
    // as it is.
    return verbose ? std::max(asked, LogLevel::kInfo) : asked;
}

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    // Captures nest like a stack: the innermost receives the lines and the outer one resumes when
    // it dies, so destroy them in reverse order of creation.
    previous_ = g_capture;
    g_capture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_mutex);
    g_capture = previous_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
