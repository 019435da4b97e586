/*
 * Keeps a straight-alpha pixel buffer, paints into it and copies it out to textures. Masks,
 * pictures and shape fills reach the buffer through Blend, one pixel at a time, so clipping and
 * alpha arithmetic live there, while Fill and Set overwrite. Both texture makers go through
 * CopyInto, which turns the rows over and replaces what its target held.
 */
#include "assets/picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

Rgba Rgba::Mix(const Rgba& other, float t) const {
    const float k = std::clamp(t, 0.0f, 1.0f);
    const auto lerp = [k](std::uint8_t a, std::uint8_t b) {
        // The 0.5 rounds to nearest before the cast drops the fraction: 10 towards 20 at t = 0.25
        // gives 13, from 12.5 + 0.5.
        return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - a) * k + 0.5f);
    };
    return {lerp(r, other.r), lerp(g, other.g), lerp(b, other.b), lerp(a, other.a)};
}

engine::Vector4 Rgba::ToVector() const {
    return engine::Vector4(r, g, b, a) / 255.0f;
}

// Negative sizes become 0, leaving an empty buffer for which At, Set and Blend treat every
// position as outside.
Picture::Picture(int width, int height, Rgba fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u);
    Fill(fill);
}

Rgba Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba{0, 0, 0, 0};
    const std::uint8_t* p =
        &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u];
    return {p[0], p[1], p[2], p[3]};
}

void Picture::Fill(Rgba color) {
    for (size_t i = 0; i < rgba_.size(); i += 4) {
        rgba_[i] = color.r;
        rgba_[i + 1] = color.g;
        rgba_[i + 2] = color.b;
        rgba_[i + 3] = color.a;
    }
}

void Picture::Set(int x, int y, Rgba color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Picture::Blend(int x, int y, Rgba color, int coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const int sa = color.a * coverage;  // 0..65025
    if (sa <= 0) return;
    std::uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u];
    // A full-weight source (255 * 255) hides what was there, and an empty destination has no
    // colour to contribute, so both take the source colour undiluted.
    if (sa >= 65025 || p[3] == 0) {
        if (sa >= 65025) {
            p[0] = color.r;
            p[1] = color.g;
            p[2] = color.b;
            p[3] = 255;
        } else {
            p[0] = color.r;
            p[1] = color.g;
            p[2] = color.b;
            p[3] = static_cast<std::uint8_t>((sa + 127) / 255);
        }
        return;
    }
    // Source over with straight alpha, in 1/65025 units.
    const int da = p[3] * (65025 - sa) / 255;  // destination's share, 0..65025
    // sa is above 0 here, so the divisor is too. White at coverage 128 over opaque black gives sa
    // 32640, da 32385 and oa 65025: colour channels become 128, alpha stays 255.
    const int oa = sa + da;
    for (int c = 0; c < 3; ++c) {
        const int s = (&color.r)[c];
        p[c] = static_cast<std::uint8_t>((s * sa + p[c] * da + oa / 2) / oa);
    }
    p[3] = static_cast<std::uint8_t>((oa + 127) / 255);
}

void Picture::BlendMask(const engine::AlphaBitmap& mask, int x, int y, Rgba color, bool turned) {
    for (int my = 0; my < mask.height; ++my)
        for (int mx = 0; mx < mask.width; ++mx) {
            // Turning reads the mask from its opposite corner, so (x, y) is still the top-left of
            // the painted area.
            const std::uint8_t a = turned ? mask.At(mask.width - 1 - mx, mask.height - 1 - my) : mask.At(mx, my);
            if (a != 0) Blend(x + mx, y + my, color, a);
        }
}

void Picture::BlendPicture(const Picture& other, int x, int y) {
    for (int oy = 0; oy < other.height_; ++oy)
        for (int ox = 0; ox < other.width_; ++ox) {
            const Rgba c = other.At(ox, oy);
            // The pixel's alpha travels as coverage with the colour made opaque; passing it in
            // both would apply it twice.
            if (c.a != 0) Blend(x + ox, y + oy, c.WithAlpha(255), c.a);
        }
}

void Picture::CopyInto(std::uint8_t* pixels, int textureWidth, int textureHeight, int x, int y) const {
    // Columns are clipped once for all rows: with x = -3, each copied row starts at picture column
    // 3.
    const int x0 = std::max(x, 0);
    const int x1 = std::min(x + width_, textureWidth);
    if (x1 <= x0) return;
    for (int row = 0; row < height_; ++row) {
        // With height 4 and y = 0, row 0 lands on texture row 3.
        const int ty = y + height_ - 1 - row;  // picture rows run down, texture rows up
        if (ty < 0 || ty >= textureHeight) continue;
        std::memcpy(
            pixels + (static_cast<size_t>(ty) * static_cast<size_t>(textureWidth) + static_cast<size_t>(x0)) * 4u,
            rgba_.data() + (static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(x0 - x)) * 4u,
            static_cast<size_t>(x1 - x0) * 4u);
    }
}

std::shared_ptr<engine::Texture> Picture::PaintLater(std::string name, int width, int height,
                                                     std::function<Picture()> paint) {
    // The callback keeps paint and may run it again, so whatever paint captures must outlive this
    // call.
    return engine::Texture::Painted(std::move(name), width, height,
                                    [paint = std::move(paint), width, height](engine::Texture& texture) {
                                        paint().CopyInto(texture.EditPixels().data(), width, height, 0, 0);
                                    });
}

std::shared_ptr<engine::Texture> Picture::ToTexture(std::string name) const {
    auto texture = std::make_shared<engine::Texture>(std::move(name), width_, height_);
    std::vector<std::uint8_t> bytes(rgba_.size());
    CopyInto(bytes.data(), width_, height_, 0, 0);
    texture->SetPixels(std::move(bytes));
    return texture;
}
