// zhpics: draws the game's Chinese title and help pictures from a CJK font into a C++ source of
// alpha runs (see src/assets/zh_pictures.h), at build time.
//
//   zhpics FONT.ttc OUT.cpp     draw the pictures
//   zhpics --empty OUT.cpp      no font: a source without pictures

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace {

struct Line {
    const char* text;  // UTF-8
    float size;        // pixel height
};

struct Picture {
    const char* name;
    int width;
    std::vector<Line> lines;
    float lineGap;
};

const Picture kPictures[] = {
    {"title_zh", 760, {{"魔方对对碰", 150.0f}}, 0.0f},
    {"help_zh",
     900,
     {{"玩法", 64.0f},
      {"转动、缩放视角，点击方块上的牌。", 38.0f},
      {"配对模式：两张点数相同的牌一起消除。", 38.0f},
      {"金字塔模式：两张点数之和为 13 的牌", 38.0f},
      {"一起消除，K 可以单独消除。", 38.0f},
      {"点击其他组的方块，切换到那一组。", 38.0f},
      {"快速连续消除，可获得连击奖励。", 38.0f},
      {"每个新关卡有 5 次提示。", 38.0f},
      {"点击任意位置关闭", 34.0f}},
     26.0f},
};

std::vector<std::uint32_t> DecodeUtf8(const char* s) {
    std::vector<std::uint32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p != 0) {
        std::uint32_t c = *p;
        int extra = 0;
        if (c >= 0xF0) {
            c &= 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            c &= 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            c &= 0x1F;
            extra = 1;
        }
        ++p;
        for (int i = 0; i < extra && *p != 0; ++i, ++p) c = (c << 6) | (*p & 0x3F);
        out.push_back(c);
    }
    return out;
}

// Coverage 0..255, rows top first.
struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

float LineWidth(const stbtt_fontinfo& font, const std::vector<std::uint32_t>& text, float scale) {
    float w = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&font, static_cast<int>(text[i]), &advance, &bearing);
        w += static_cast<float>(advance) * scale;
        if (i + 1 < text.size())
            w += static_cast<float>(
                     stbtt_GetCodepointKernAdvance(&font, static_cast<int>(text[i]), static_cast<int>(text[i + 1]))) *
                 scale;
    }
    return w;
}

Canvas Draw(const stbtt_fontinfo& font, const Picture& picture) {
    Canvas c;
    c.width = picture.width;
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    float total = 0.0f;
    for (const Line& line : picture.lines) total += line.size + picture.lineGap;
    c.height = static_cast<int>(std::ceil(total));
    c.alpha.assign(static_cast<size_t>(c.width * c.height), 0);

    float top = picture.lineGap * 0.5f;
    for (const Line& line : picture.lines) {
        const float scale = stbtt_ScaleForPixelHeight(&font, line.size);
        const auto text = DecodeUtf8(line.text);
        float x = (static_cast<float>(c.width) - LineWidth(font, text, scale)) * 0.5f;
        const int baseline = static_cast<int>(top + static_cast<float>(ascent) * scale);
        for (size_t i = 0; i < text.size(); ++i) {
            const int cp = static_cast<int>(text[i]);
            int x0 = 0;
            int y0 = 0;
            int x1 = 0;
            int y1 = 0;
            stbtt_GetCodepointBitmapBox(&font, cp, scale, scale, &x0, &y0, &x1, &y1);
            const int gw = x1 - x0;
            const int gh = y1 - y0;
            if (gw > 0 && gh > 0) {
                std::vector<std::uint8_t> glyph(static_cast<size_t>(gw * gh));
                stbtt_MakeCodepointBitmap(&font, glyph.data(), gw, gh, gw, scale, scale, cp);
                const int left = static_cast<int>(std::lround(x)) + x0;
                for (int gy = 0; gy < gh; ++gy)
                    for (int gx = 0; gx < gw; ++gx) {
                        const int px = left + gx;
                        const int py = baseline + y0 + gy;
                        if (px < 0 || px >= c.width || py < 0 || py >= c.height) continue;
                        auto& dst = c.alpha[static_cast<size_t>(py * c.width + px)];
                        dst = std::max(dst, glyph[static_cast<size_t>(gy * gw + gx)]);
                    }
            }
            int advance = 0;
            int bearing = 0;
            stbtt_GetCodepointHMetrics(&font, cp, &advance, &bearing);
            x += static_cast<float>(advance) * scale;
            if (i + 1 < text.size())
                x +=
                    static_cast<float>(stbtt_GetCodepointKernAdvance(&font, cp, static_cast<int>(text[i + 1]))) * scale;
        }
        top += line.size + picture.lineGap;
    }
    return c;
}

// Runs of clear pixels (b < 128: b + 1 of them) and single pixels of 7-bit alpha (128 + a).
std::vector<std::uint8_t> Encode(const Canvas& c) {
    std::vector<std::uint8_t> out;
    int clear = 0;
    const auto flush = [&] {
        while (clear > 0) {
            const int run = std::min(clear, 128);
            out.push_back(static_cast<std::uint8_t>(run - 1));
            clear -= run;
        }
    };
    for (const std::uint8_t a : c.alpha) {
        const int a7 = (a * 127 + 127) / 255;
        if (a7 == 0) {
            ++clear;
            continue;
        }
        flush();
        out.push_back(static_cast<std::uint8_t>(128 + a7));
    }
    // Trailing clear pixels need no bytes: the picture starts clear.
    return out;
}

bool Write(const std::string& path, const std::vector<std::pair<const Picture*, Canvas>>& drawn) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    out << "// Generated by tools/zhpics at build time; do not edit.\n"
           "#include \"assets/zh_pictures.h\"\n\nnamespace {\n";
    std::vector<size_t> sizes;
    for (size_t p = 0; p < drawn.size(); ++p) {
        const auto bytes = Encode(drawn[p].second);
        sizes.push_back(bytes.size());
        out << "const unsigned char kPicture" << p << "[] = {";
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (i % 32 == 0) out << "\n";
            out << static_cast<int>(bytes[i]) << ",";
        }
        out << "\n};\n";
    }
    out << "const ZhPicture kPictures[] = {\n";
    for (size_t p = 0; p < drawn.size(); ++p)
        out << "    {\"" << drawn[p].first->name << "\", " << drawn[p].second.width << ", " << drawn[p].second.height
            << ", kPicture" << p << ", " << sizes[p] << "},\n";
    if (drawn.empty()) out << "    {\"\", 0, 0, nullptr, 0},\n";
    out << "};\n}  // namespace\n\nstd::span<const ZhPicture> ZhPictures() {\n"
        << "    return std::span<const ZhPicture>(kPictures, " << drawn.size() << ");\n}\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zhpics FONT.ttc OUT.cpp | zhpics --empty OUT.cpp\n");
        return 2;
    }
    const std::string fontPath = argv[1];
    const std::string outPath = argv[2];
    std::vector<std::pair<const Picture*, Canvas>> drawn;
    if (fontPath != "--empty") {
        std::ifstream in(fontPath, std::ios::binary);
        const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        stbtt_fontinfo font;
        const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
        if (offset < 0 || stbtt_InitFont(&font, data.data(), offset) == 0) {
            std::fprintf(stderr, "zhpics: cannot read the font %s\n", fontPath.c_str());
            return 1;
        }
        for (const Picture& p : kPictures) drawn.emplace_back(&p, Draw(font, p));
    }
    if (!Write(outPath, drawn)) {
        std::fprintf(stderr, "zhpics: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}
