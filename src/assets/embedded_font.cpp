/*
 * Copies the linked-in font bytes once into a shared Font and registers that one object under two
 * resource paths.
 */
#include "assets/embedded_font.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/resources.h"

// Generated at build time from the .ttf (cmake/embed_file.cmake).
extern const unsigned char kEmbeddedFontDejaVuSansBold[];
extern const std::size_t kEmbeddedFontDejaVuSansBoldSize;

std::shared_ptr<engine::Font> EmbeddedFont() {
    static const auto font = [] {
        // The end pointer needs the separate size symbol, because the array is declared here
        // without a length.
        auto bytes = std::make_shared<const std::vector<std::uint8_t>>(
            kEmbeddedFontDejaVuSansBold, kEmbeddedFontDejaVuSansBold + kEmbeddedFontDejaVuSansBoldSize);
        return std::make_shared<engine::Font>("DejaVuSans-Bold", std::move(bytes));
    }();
    return font;
}

void RegisterFonts() {
    engine::Resources::Add<engine::Font>("Fonts/DejaVuSans-Bold", EmbeddedFont());
    engine::Resources::Add<engine::Font>(std::string(engine::kDefaultFontPath), EmbeddedFont());
}
