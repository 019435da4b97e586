#pragma once
// RGBA8 picture in memory. Row 0 is the BOTTOM row (pixel (0, 0) is the bottom-left corner), which
// is also uv (0, 0): the GL upload takes the bytes as they are; decoders of top-first image files
// flip rows when filling one.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture {
public:
    Texture() = default;
    /// `rgba` holds width * height * 4 bytes; a wrong size logs and leaves the picture transparent black.
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba = {});

    /// A picture of one colour (components 0..1).
    static std::shared_ptr<Texture> Solid(std::string name, int width, int height, const Vector4& color);
    /// A picture painted on its first read, not now (`painter` fills it through EditPixels or
    /// SetPixel): one that no scene shows costs no memory, and a renderer may drop its pixels
    /// again once it holds its copy.
    static std::shared_ptr<Texture> Painted(std::string name, int width, int height,
                                            std::function<void(Texture&)> painter);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Every pixel; painted again first when they were dropped.
    std::span<const std::uint8_t> Pixels() const {
        if (dropped_) Repaint();
        return pixels_;
    }

    /// Colour at (x, y), components 0..1; transparent black outside the picture.
    Vector4 GetPixel(int x, int y) const;
    /// Sets one pixel (components clamped to 0..1); outside the picture does nothing.
    void SetPixel(int x, int y, const Vector4& color);
    /// Replaces every pixel; a wrong size logs and changes nothing.
    void SetPixels(std::vector<std::uint8_t> rgba);

    /// Writable view of every pixel, for painting many at once in place (the texture object and
    /// everything that points at it stay). Bumps the revision: take it once per batch of changes
    /// and do not keep it past them.
    std::span<std::uint8_t> EditPixels() {
        if (dropped_) Repaint();
        ++revision_;
        return pixels_;
    }

    /// A picture its owner can paint again (`painter` fills it through EditPixels) need not stay
    /// in memory once a renderer holds its copy: DropPixels frees the pixels, and the next read
    /// or edit has them painted again. Without a painter DropPixels does nothing.
    void SetPainter(std::function<void(Texture&)> painter) { painter_ = std::move(painter); }
    bool CanDropPixels() const { return painter_ != nullptr; }
    void DropPixels();
    bool PixelsDropped() const { return dropped_; }

    /// Goes up on every change, so a renderer knows when to upload again.
    std::uint32_t Revision() const { return revision_; }

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    void Repaint() const;

    mutable std::vector<std::uint8_t> pixels_;
    std::uint32_t revision_ = 0;
    mutable bool dropped_ = false;
    std::function<void(Texture&)> painter_;
};

}  // namespace engine
