#pragma once
// The files of data/levels, carried inside the program: cmake/embed_files.cmake writes the
// source that defines EmbeddedLevelFiles() at build time. They are carried packed (1 MB of text
// in 0.2 MB) and unpacked on the first call.

#include <span>
#include <string_view>

#include "game/levels/gzip_text.h"

struct LevelFile {
    std::string_view path;  ///< relative to data/levels: "challenge0/00.txt"
    std::string_view text;
};

/// Every file of data/levels, sorted by path.
std::span<const LevelFile> EmbeddedLevelFiles();
