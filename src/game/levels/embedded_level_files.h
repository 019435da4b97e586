#pragma once
// The files of data/levels, carried inside the program: cmake/embed_files.cmake writes the
// source that defines EmbeddedLevelFiles() at build time. They are carried packed (1 MB of text
// in 0.2 MB) and unpacked on every call, into a text the caller lets go once it has read them.

#include <string>
#include <string_view>
#include <vector>

#include "game/levels/gzip_text.h"

struct LevelFile {
    std::string_view path;  ///< relative to data/levels: "challenge0/00.txt"
    std::string_view text;
};

/// Every file of data/levels, sorted by path; `text` receives what they point into.
std::vector<LevelFile> EmbeddedLevelFiles(std::string& text);
