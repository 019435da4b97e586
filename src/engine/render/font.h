#pragma once
// A font as loaded: a name and the raw TrueType bytes, shared by every text that uses it. Rasterising
// happens in the renderer. Also the text placement enums shared by 3D text, UI text and Gui labels.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Where text sits relative to its anchor point (3D text) or inside its rect (UI text, Gui labels).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Resource path of the font that text naming no font of its own is drawn with (the game
/// registers its embedded font there at start-up).
inline constexpr std::string_view kDefaultFontPath = "Fonts/Default";

/// How the lines of a multi-line text line up with each other.
enum class TextAlignment { Left, Center, Right };

class Font {
public:
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

    Font() = default;
    Font(std::string name, Bytes ttf) : name_(std::move(name)), data_(std::move(ttf)) {}

    /// Reads a font file; a missing or empty file logs and gives nullptr.
    static std::shared_ptr<Font> FromFile(std::string name, std::string_view path);

    const std::string& Name() const { return name_; }
    /// The TrueType bytes; may be null for a font known by name only.
    const Bytes& Data() const { return data_; }
    bool HasData() const { return data_ != nullptr && !data_->empty(); }

private:
    std::string name_;
    Bytes data_;
};

}  // namespace engine
