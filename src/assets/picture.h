#pragma once
// A picture being painted at start-up: RGBA8, row 0 at the TOP (as the art is laid out), with
// anti-aliased shape fills from signed distances, coverage masks and blending. Finished
// pictures are copied into textures (which count rows from the bottom) with CopyInto.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font_raster.h"
#include "engine/render/texture.h"

/// A straight-alpha colour, 0..255 a channel.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    /// From 0xRRGGBB and an alpha.
    static constexpr Rgba Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), alpha};
    }
    constexpr Rgba WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    /// Blend towards `other` by t in 0..1.
    Rgba Mix(const Rgba& other, float t) const;
    /// Components 0..1, for materials and UI colours.
    engine::Vector4 ToVector() const;
    bool operator==(const Rgba&) const = default;
};

/// Integer pixel box: x, y of the top-left corner, width, height.
struct PixelBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

class Picture {
public:
    Picture() = default;
    Picture(int width, int height, Rgba fill = Rgba{0, 0, 0, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba At(int x, int y) const;
    const std::vector<std::uint8_t>& Bytes() const { return rgba_; }

    void Fill(Rgba color);
    /// Paints `color` over pixel (x, y) with `coverage` (0..255), source over.
    void Blend(int x, int y, Rgba color, int coverage);
    /// Sets a pixel outright.
    void Set(int x, int y, Rgba color);

    /// Fills a shape given by its signed distance in pixels (negative inside), measured at pixel
    /// centres, within `box` only. One pixel of soft edge: anti-aliased at any size.
    template <class Distance>
    void FillShape(const PixelBox& box, Distance&& distance, Rgba color) {
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x) {
                const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                if (d >= 0.5f) continue;
                Blend(x, y, color, CoverageOf(d));
            }
    }
    /// Like FillShape, with the colour a function of the pixel centre (gradients, patterns).
    template <class Distance, class Shade>
    void ShadeShape(const PixelBox& box, Distance&& distance, Shade&& shade) {
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                const float d = distance(px, py);
                if (d >= 0.5f) continue;
                Blend(x, y, shade(px, py), CoverageOf(d));
            }
    }

    /// Paints a coverage mask in `color` with its top-left at (x, y); `turned` paints it turned
    /// half a circle (as the lower corner index of a card).
    void BlendMask(const engine::AlphaBitmap& mask, int x, int y, Rgba color, bool turned = false);
    /// Paints another picture over this one with its top-left at (x, y).
    void BlendPicture(const Picture& other, int x, int y);

    /// Writes this picture upright into a texture's RGBA bytes (rows from the bottom), its
    /// bottom-left corner at texture pixel (x, y). Parts outside the texture are dropped.
    void CopyInto(std::uint8_t* pixels, int textureWidth, int textureHeight, int x, int y) const;
    /// A texture of this picture, upright.
    std::shared_ptr<engine::Texture> ToTexture(std::string name) const;
    /// A width x height texture that `paint` paints only when its pixels are first read (and
    /// again whenever a renderer dropped them): pictures a scene does not show cost nothing.
    static std::shared_ptr<engine::Texture> PaintLater(std::string name, int width, int height,
                                                       std::function<Picture()> paint);

    /// 0..255 coverage of a pixel whose centre is `d` pixels outside a shape's edge.
    static int CoverageOf(float d) {
        const float c = 0.5f - d;
        return c >= 1.0f ? 255 : c <= 0.0f ? 0 : static_cast<int>(c * 255.0f + 0.5f);
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
};
