#include "assets/card_faces.h"

#include <algorithm>
#include <cmath>

#include "assets/sdf.h"

namespace {

constexpr int kFace = CardFacePainter::kFaceSize;
constexpr int kBonus = CardFacePainter::kBonusSize;

// Layout of a face, pixels, y down. The cube shows the whole square, so the card sits in a thin
// dark bezel that also meets the bezel of the cube's back faces at every edge.
constexpr float kCardInset = 7.0f;
constexpr float kCardRadius = 30.0f;
constexpr int kRankLeft = 24;
constexpr int kRankTop = 22;
constexpr int kRankCap = 100;  // rank letters this tall
constexpr int kRankMaxWidth = 120;
constexpr int kRankColumn = 70;  // narrow ranks centre in it, wider ones start at its left
constexpr int kSmallSuit = 46;
constexpr int kBigSuit = 118;
constexpr int kBigSuitCentre = 175;

// The inked part of a bitmap.
engine::AlphaBitmap TrimToInk(const engine::AlphaBitmap& in) {
    int x0 = in.width;
    int y0 = in.height;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x)
            if (in.At(x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    engine::AlphaBitmap out;
    if (x1 < 0) return out;
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    out.baseline = in.baseline - y0;
    out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.alpha[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
                in.At(x0 + x, y0 + y);
    return out;
}

// Narrows a bitmap to `width` columns by area averaging ("10" in the room of one letter).
engine::AlphaBitmap Narrow(const engine::AlphaBitmap& in, int width) {
    if (width >= in.width || width <= 0) return in;
    engine::AlphaBitmap out;
    out.width = width;
    out.height = in.height;
    out.baseline = in.baseline;
    out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    const float step = static_cast<float>(in.width) / static_cast<float>(width);
    for (int x = 0; x < width; ++x) {
        const float a = static_cast<float>(x) * step;
        const float b = a + step;
        for (int y = 0; y < in.height; ++y) {
            float sum = 0.0f;
            for (int sx = static_cast<int>(a); sx < static_cast<int>(std::ceil(b)); ++sx) {
                const float lo = std::max(a, static_cast<float>(sx));
                const float hi = std::min(b, static_cast<float>(sx + 1));
                if (hi > lo) sum += static_cast<float>(in.At(sx, y)) * (hi - lo);
            }
            out.alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                static_cast<std::uint8_t>(std::min(255.0f, sum / step + 0.5f));
        }
    }
    return out;
}

// Cap height of the font as a share of its pixel height, measured on a large "H".
float CapShare(const engine::FontRaster& raster) {
    const engine::AlphaBitmap h = TrimToInk(raster.Rasterize("H", 200.0f));
    return h.height > 0 ? static_cast<float>(h.height) / 200.0f : 0.63f;
}

// A rank letter `cap` pixels tall (caps and digits), at most `maxWidth` wide.
engine::AlphaBitmap RankBitmap(const engine::FontRaster& raster, float capShare, int value, int cap, int maxWidth) {
    engine::AlphaBitmap bitmap = TrimToInk(raster.Rasterize(RankLabel(value), static_cast<float>(cap) / capShare));
    return Narrow(bitmap, maxWidth);
}

void PaintBlankCard(Picture& p, bool court) {
    p.Fill(palette::kBezel);
    const float c = kFace * 0.5f;
    const float half = c - kCardInset;
    const PixelBox all{0, 0, kFace, kFace};
    const auto card = [=](float x, float y) { return sdf::RoundBox(x, y, c, c, half, half, kCardRadius); };
    // A soft shadow line inside the bezel, then the paper with a gentle top-to-bottom shade.
    p.FillShape(
        all, [=](float x, float y) { return card(x, y) - 1.5f; }, palette::kPaperEdge);
    const Rgba paper = court ? Rgba::Hex(0xfff8e6) : palette::kPaper;
    const Rgba shade = court ? Rgba::Hex(0xf3e7c7) : palette::kPaperShade;
    p.ShadeShape(
        all, [=](float x, float y) { return card(x, y) + 1.0f; },
        [=](float, float y) { return paper.Mix(shade, std::pow(y / kFace, 2.0f)); });
    if (court) {
        // Court cards carry a thin gold frame, so J, Q and K stand out from the number cards.
        const auto frame = [=](float x, float y) {
            const float outer = sdf::RoundBox(x, y, c, c, half - 8.0f, half - 8.0f, kCardRadius - 8.0f);
            return std::max(outer, -(outer + 3.5f));
        };
        p.FillShape(all, frame, palette::kGoldDeep);
    }
}

void PaintBonusBlank(Picture& p) {
    p.Fill(Rgba{0, 0, 0, 0});
    const float c = kBonus * 0.5f;
    const float half = c - kCardInset * 0.5f;
    const float radius = kCardRadius * 0.5f;
    const PixelBox all{0, 0, kBonus, kBonus};
    p.FillShape(
        all, [=](float x, float y) { return sdf::RoundBox(x, y, c, c, half, half, radius); },
        palette::kBezel.WithAlpha(200));
    // A dashed gold rim: an empty place waiting for its card.
    p.FillShape(
        all,
        [=](float x, float y) {
            const float d = sdf::RoundBox(x, y, c, c, half - 5.0f, half - 5.0f, radius - 4.0f);
            const float ring = std::max(d, -(d + 4.0f));
            const float angle = std::atan2(y - c, x - c);
            const float dash = std::sin(angle * 16.0f) * 6.0f;  // gaps where the wave is low
            return std::max(ring, -dash);
        },
        palette::kGold);
}

}  // namespace

Rgba SuitInk(Suit suit, bool fourColour) {
    switch (suit) {
        case Suit::Spades:
            return palette::kInkBlack;
        case Suit::Hearts:
            return palette::kInkRed;
        case Suit::Diamonds:
            return fourColour ? palette::kInkBlue : palette::kInkRed;
        case Suit::Clubs:
            return fourColour ? palette::kInkGreen : palette::kInkBlack;
    }
    return palette::kInkBlack;
}

const char* RankLabel(int value) {
    static const char* const kLabels[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return value >= 1 && value <= 13 ? kLabels[value] : "";
}

CardFacePainter::CardFacePainter(const engine::Font& font)
    : blank_(kFace, kFace), courtBlank_(kFace, kFace), bonusBlank_(kBonus, kBonus) {
    PaintBlankCard(blank_, false);
    PaintBlankCard(courtBlank_, true);
    PaintBonusBlank(bonusBlank_);
    const engine::FontRaster raster(font);
    const float capShare = CapShare(raster);
    for (int v = 1; v <= 13; ++v) {
        ranks_[static_cast<size_t>(v)] = RankBitmap(raster, capShare, v, kRankCap, kRankMaxWidth);
        bonusRanks_[static_cast<size_t>(v)] = RankBitmap(raster, capShare, v, 62, 92);
    }
    for (int s = 1; s <= 4; ++s) {
        bigSuits_[static_cast<size_t>(s)] = SuitMask(static_cast<Suit>(s), kBigSuit);
        smallSuits_[static_cast<size_t>(s)] = SuitMask(static_cast<Suit>(s), kSmallSuit);
    }
}

void CardFacePainter::PaintFace(Picture& out, int faceIndex, bool fourColour) const {
    const int value = faceIndex % 13 + 1;
    const Suit suit = SuitOfFace(faceIndex);
    const Rgba ink = SuitInk(suit, fourColour);
    out = value > 10 ? courtBlank_ : blank_;

    // The rank, big, top left; the suit small beneath it and big towards the opposite corner.
    const engine::AlphaBitmap& rank = ranks_[static_cast<size_t>(value)];
    const int rankCentre = kRankLeft + std::max(rank.width, kRankColumn) / 2;
    const int rankTop = kRankTop + kRankCap - rank.baseline;
    out.BlendMask(rank, rankCentre - rank.width / 2, rankTop, ink);
    // Below the ink, for letters that reach under the line (J, Q).
    const int rankBottom = std::max(kRankTop + kRankCap, rankTop + rank.height);
    const engine::AlphaBitmap& small = smallSuits_[static_cast<size_t>(suit)];
    // In the same column on every card, under the rank's first letter for "10".
    const int column = kRankLeft + kRankColumn / 2;
    out.BlendMask(small, column - kSmallSuit / 2, rankBottom + 12, ink);
    const engine::AlphaBitmap& big = bigSuits_[static_cast<size_t>(suit)];
    out.BlendMask(big, kBigSuitCentre - kBigSuit / 2, kBigSuitCentre - kBigSuit / 2, ink);
}

void CardFacePainter::PaintBonus(Picture& out, int value) const {
    out = bonusBlank_;
    if (value < 1 || value > 13) return;
    const engine::AlphaBitmap& rank = bonusRanks_[static_cast<size_t>(value)];
    out.BlendMask(rank, (kBonus - rank.width) / 2, (kBonus - rank.height) / 2, palette::kGold);
}
