#pragma once
// The files of data/levels, carried inside the program: cmake/embed_files.cmake writes the
// source that defines EmbeddedLevelFiles() at build time.

#include <span>
#include <string_view>

struct LevelFile {
    std::string_view path;  ///< relative to data/levels: "challenge0/00.txt"
    std::string_view text;
};

/// Every file of data/levels, sorted by path.
std::span<const LevelFile> EmbeddedLevelFiles();
