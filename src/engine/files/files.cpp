#include "engine/files/files.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText() {
    return std::error_code(errno, std::generic_category()).message();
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

}  // namespace

bool Files::Exists(std::string_view path) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

std::vector<std::string> Files::ReadLines(std::string_view path) {
    std::vector<std::string> lines;
    if (!Exists(path)) return lines;
    std::ifstream in{fs::path(path), std::ios::binary};
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in) {
        Log::Warning("files", "cannot read " + std::string(path) + ": " + ErrnoText());
        return lines;
    }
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
