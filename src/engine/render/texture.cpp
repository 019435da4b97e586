/*
 * Keeps a picture's pixels in memory and, when it has a painter, can free them and paint them
 * again on demand. Reads and single-pixel edits first check dropped_ and call Repaint, while
 * SetPixels replaces the whole buffer and so has no need to.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {
std::uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // NaN reads as 0
    // Rounds to the nearest step: 0.5 gives 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

// Widens before multiplying, so a large picture does not overflow int.
size_t ByteCount(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
}
}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // Reads name_ because name has already been moved from.
    if (width < 0 || height < 0) Log::Warning("render", "texture " + name_ + ": negative size, made empty");
    const size_t expected = ByteCount(width_, height_);
    if (rgba.empty() || rgba.size() == expected) {
        pixels_ = rgba.empty() ? std::vector<std::uint8_t>(expected, 0) : std::move(rgba);
    } else {
        Log::Warning("render", "texture " + name_ + ": " + std::to_string(rgba.size()) + " bytes given, " +
                                   std::to_string(expected) + " expected");
        pixels_.assign(expected, 0);
    }
}

std::shared_ptr<Texture> Texture::Solid(std::string name, int width, int height, const Vector4& color) {
    auto texture = std::make_shared<Texture>(std::move(name), width, height);
    const std::uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (size_t i = 0; i < texture->pixels_.size(); ++i) texture->pixels_[i] = rgba[i % 4];
    return texture;
}

std::shared_ptr<Texture> Texture::Painted(std::string name, int width, int height,
                                          std::function<void(Texture&)> painter) {
    // Built at size zero so the constructor allocates nothing; the real size is set afterwards and
    // dropped_ marks the pixels as still to be painted. An empty painter could never fill them, so
    // that picture gets blank pixels at once.
    auto texture = std::make_shared<Texture>(std::move(name), 0, 0);
    texture->width_ = std::max(width, 0);
    texture->height_ = std::max(height, 0);
    texture->painter_ = std::move(painter);
    texture->dropped_ = texture->painter_ != nullptr;
    if (!texture->dropped_) texture->pixels_.assign(ByteCount(texture->width_, texture->height_), 0);
    return texture;
}

void Texture::DropPixels() {
    if (!painter_ || dropped_) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
    dropped_ = true;
}

void Texture::Repaint() const {
    // Blank first, so that the painter's own EditPixels finds pixels to paint on.
    pixels_.assign(ByteCount(width_, height_), 0);
    // Must come before the painter runs: its EditPixels or SetPixel would otherwise see dropped_
    // and call Repaint without end.
    dropped_ = false;
    painter_(const_cast<Texture&>(*this));
}

Vector4 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Vector4(0.0f);
    if (dropped_) Repaint();
    // Four bytes per pixel, row by row: in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4
    // = 36.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u;
    return Vector4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, const Vector4& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (dropped_) Repaint();
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u;
    pixels_[i] = ToByte(color.r);
    pixels_[i + 1] = ToByte(color.g);
    pixels_[i + 2] = ToByte(color.b);
    pixels_[i + 3] = ToByte(color.a);
    ++revision_;
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != ByteCount(width_, height_)) {
        Log::Warning("render",
                     "texture " + name_ + ": SetPixels with " + std::to_string(rgba.size()) + " bytes ignored");
        return;
    }
    pixels_ = std::move(rgba);
    // The new bytes count as present, so the next read does not paint over them.
    dropped_ = false;
    ++revision_;
}

}  // namespace engine
