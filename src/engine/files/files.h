#pragma once
// Plain text files by path relative to the working directory: the game's developer layout
// files, the header file and the authoring mode's saved records.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    /// True when `path` names a regular file (a folder is not a file).
    static bool Exists(std::string_view path);
    /// The file's lines split on "\n" only, kept exactly as written ("\r" included: the game's
    /// readers trim). A final newline ends the last line rather than starting an empty one.
    /// Empty when the file is missing or unreadable (the latter logs one line).
    static std::vector<std::string> ReadLines(std::string_view path);
    /// Creates or truncates the file and writes `text`; false with one log line on failure.
    /// The folder must exist already.
    static bool Create(std::string_view path, std::string_view text);
    /// Appends `text`, creating the file when missing; false with one log line on failure.
    static bool Append(std::string_view path, std::string_view text);
    /// Makes the folder (and its parents) when missing; false with one log line when it cannot.
    static bool CreateFolder(std::string_view path);
};

}  // namespace engine
