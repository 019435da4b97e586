/*
 * Sends prefixed log lines to stderr and to the newest LogCapture, under one lock. Captures nest:
 * each saves the one before it and puts it back when destroyed, so they must end in reverse order
 * of creation.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
bool g_quiet = false;
std::recursive_mutex g_mutex;  // the simulated ads' worker thread may log too

void Write(std::string_view prefix, std::string_view line) {
    std::string full;
    full.reserve(prefix.size() + line.size());
    full.append(prefix).append(line);
    std::lock_guard lock(g_mutex);
    if (!g_quiet) std::fprintf(stderr, "%s\n", full.c_str());
    // Quiet mode silences stderr only; a capture still gets the line, prefix included.
    internal_LogAppend(full);
}
}  // namespace

void internal_LogAppend(std::string_view line) {
    if (g_capture != nullptr) g_capture->lines_.emplace_back(line);
}

void Debug::Log(std::string_view line) {
    Write("", line);
}
void Debug::LogWarning(std::string_view line) {
    Write("warning: ", line);
}
void Debug::LogError(std::string_view line) {
    Write("error: ", line);
}
void Debug::SetQuiet(bool quiet) {
    g_quiet = quiet;
}

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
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
    // Counts lines, not occurrences: a line holding the fragment twice adds one.
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
