/*
 * Loads a whole font file into memory as a shared Font, logging a warning and returning null when
 * there is nothing to use; the bytes are not parsed here.
 */
#include "engine/render/font.h"

#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<Font> Font::FromFile(std::string name, std::string_view path) {
    std::ifstream in{std::string(path), std::ios::binary};
    if (!in) {
        Log::Warning("render", "font " + name + ": cannot open " + std::string(path));
        return nullptr;
    }
    // Stream-buffer iterators copy each byte unformatted, so whitespace values survive.
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                             std::istreambuf_iterator<char>());
    if (bytes->empty()) {
        Log::Warning("render", "font " + name + ": " + std::string(path) + " is empty");
        return nullptr;
    }
    return std::make_shared<Font>(std::move(name), std::move(bytes));
}

}  // namespace engine
