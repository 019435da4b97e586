// Writes the procedural assets to files, to look at and listen to them: the card atlas in both
// deck colours, the card backs, the masks, the combo badges (PNG) and the sounds (WAV).
// Usage: atlas_view OUTPUT_DIR

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "assets/board_pictures.h"
#include "assets/card_atlas.h"
#include "engine/audio/audio.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/context/game_context.h"
#include "preview.h"
#include "scenes/scenes.h"

namespace {

GameContext context;  // the records the scenes and the board read, for the whole run
// Texture rows run from the bottom; PNG rows from the top.
bool WritePng(const engine::Texture& t, const std::filesystem::path& path) {
    // The flip flag is global to stb, so it is set before each write instead of relying on an
    // earlier call. With it on, stb writes the last row of the pixel array first.
    stbi_flip_vertically_on_write(1);
    const bool ok =
        stbi_write_png(path.string().c_str(), t.Width(), t.Height(), 4, t.Pixels().data(), t.Width() * 4) != 0;
    std::printf("%s %s (%d x %d)\n", ok ? "wrote" : "FAILED", path.string().c_str(), t.Width(), t.Height());
    return ok;
}
// A part of a texture (pixel rect, origin bottom left), magnified `zoom` times without smoothing.
bool WriteRegion(const engine::Texture& t, const engine::Rect& r, int zoom, const std::filesystem::path& path) {
    const int w = static_cast<int>(r.w) * zoom;
    const int h = static_cast<int>(r.h) * zoom;
    // The part is a texture of its own with its origin at the bottom left too, so WritePng can
    // flip it like any other.
    engine::Texture part("part", w, h);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer division repeats each source pixel: at zoom 3, x = 0, 1 and 2 all read
            // column r.x, and x = 3 moves on to the next. The added 0.5 below rounds instead of
            // truncating, so 0.5 becomes 128 and 1.0 stays 255.
            const engine::Vector4 c = t.GetPixel(static_cast<int>(r.x) + x / zoom, static_cast<int>(r.y) + y / zoom);
            for (int k = 0; k < 4; ++k)
                bytes[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4u +
                      static_cast<size_t>(k)] = static_cast<std::uint8_t>(c[k] * 255.0f + 0.5f);
        }
    part.SetPixels(std::move(bytes));
    return WritePng(part, path);
}
// A material's picture as it would look over the dark board background: colour times picture,
// blended by alpha.
std::shared_ptr<engine::Texture> Tinted(const engine::Material& m) {
    const engine::Texture& t = *m.texture;
    // The blend works on a copy, so the material's own texture, which others may share, keeps its
    // pixels.
    std::vector<std::uint8_t> bytes(t.Pixels().begin(), t.Pixels().end());
    const engine::Vector4 back(0.11f, 0.14f, 0.22f, 1.0f);
    for (size_t i = 0; i < bytes.size(); i += 4) {
        // The picture's alpha and the material's alpha multiply. A fully transparent pixel leaves
        // just the background, bytes 28, 36, 56; a white one with alpha byte 128 under a plain
        // white material gives 142 in red.
        const float a = bytes[i + 3] / 255.0f * m.color.a;
        for (size_t k = 0; k < 3; ++k) {
            const float c = bytes[i + k] / 255.0f * m.color[static_cast<int>(k)];
            bytes[i + k] = static_cast<std::uint8_t>((c * a + back[static_cast<int>(k)] * (1.0f - a)) * 255.0f + 0.5f);
        }
        // The background is already mixed in, so the result is opaque; keeping the old alpha would
        // make an image viewer blend it a second time.
        bytes[i + 3] = 255;
    }
    auto out = std::make_shared<engine::Texture>(t.Name(), t.Width(), t.Height());
    out->SetPixels(std::move(bytes));
    return out;
}
// A clip as a 16-bit mono WAV file, to listen to or measure (sox).
bool WriteWav(const engine::AudioClip& clip, const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (f == nullptr) return false;
    const auto u32 = [f](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    const auto u16 = [f](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    // Two bytes per sample, one channel: 1000 samples make 2000 bytes of data.
    const auto bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts what follows its own field: 4 bytes for WAVE, 24 for the format chunk,
    // 8 for the data chunk's header, then the samples. 2000 bytes of data give 2036.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // The format chunk holds 16 bytes, in fixed order: PCM as the encoding, one channel, the
    // sample rate, the bytes per second, the bytes per sample frame and the bits per sample.
    // Changing the sample type or the channel count means changing the last three and the data
    // size together.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(clip.sampleRate));
    u32(static_cast<std::uint32_t>(clip.sampleRate * 2));
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    std::fwrite(clip.samples.data(), 2, clip.samples.size(), f);
    const bool ok = std::fclose(f) == 0;
    std::printf("%s %s (%.2f s)\n", ok ? "wrote" : "FAILED", path.string().c_str(), clip.LengthSeconds());
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    // Results are gathered with &=, which does not short-circuit: one failed file does not stop
    // the rest from being written, but it makes the exit status 1.
    bool ok = true;
    CardAtlas& atlas = CardAtlas::Instance();
    // The atlas is one shared instance that is drawn again further down, so the three files of
    // this deck must be written before Draw(true).
    atlas.Draw(false);
    ok &= WritePng(*atlas.Texture(), dir / "card_atlas.png");
    // Rects count from the bottom left, so kHeight - 256 is the lower edge of the topmost
    // 256-pixel strip.
    const engine::Rect firstRow{0.0f, CardAtlas::kHeight - 256.0f, 1024.0f, 256.0f};
    ok &= WriteRegion(*atlas.Texture(), firstRow, 1, dir / "faces_row.png");
    ok &= WriteRegion(*atlas.Texture(), CardAtlas::FaceRect(9), 3, dir / "face_zoom.png");
    atlas.Draw(true);
    ok &= WritePng(*atlas.Texture(), dir / "card_atlas_four_colours.png");
    // The pictures of the board and the HUD, as the scenes register them.
    RegisterScenes(context);
    using engine::Resources;
    // These lookups need the registration just above. A resource that is absent is skipped and
    // does not count as a failure.
    for (const char* path :
         {"CellMaterials/PokerBack/pk_back0", "CellMaterials/PokerBack/pk_back2", "CellMaterials/Mask/pk__mask",
          "CellMaterials/Mask/pk__MaskError", "CellMaterials/Mask/pk__hint"}) {
        const auto m = Resources::Load<engine::Material>(path);
        if (m != nullptr && m->texture != nullptr) ok &= WritePng(*Tinted(*m), dir / (m->name + ".png"));
    }
    for (const char* name : {"ButtonSquare", "ButtonWide", "Panel", "TopBar", "Badge"}) {
        const auto sprite = Resources::Load<engine::Sprite>(std::string("Sprites/UI/") + name);
        if (sprite != nullptr) ok &= WritePng(*sprite->texture, dir / (std::string("ui_") + name + ".png"));
    }
    ok &= WritePng(*RenderBoardPreview(960, 720, false), dir / "board_preview_matching.png");
    ok &= WritePng(*RenderBoardPreview(960, 720, true), dir / "board_preview_pyramid.png");
    // Badge prefabs can be read only by building them, so they get a world of their own. A null at
    // any step passes down the chain to the final test, and that badge is skipped.
    engine::World world;
    for (const char* path : {"Main/Inc100", "Main/Inc200", "Main/Inc500"}) {
        const auto prefab = Resources::Load<engine::NodeTemplate>(path);
        engine::Node* badge = prefab != nullptr ? prefab->Build(world) : nullptr;
        const auto* sprite = badge != nullptr ? badge->GetPart<engine::SpriteRenderer>() : nullptr;
        if (sprite != nullptr && sprite->sprite != nullptr)
            ok &= WritePng(*sprite->sprite->texture, dir / (sprite->sprite->name + ".png"));
    }
    for (const char* name : {"Paired", "Reshuffle", "Completed", "Combo", "Start", "Hint", "GroupChange", "Bonus"}) {
        if (const auto clip = Resources::Load<engine::AudioClip>(std::string("Audio/") + name))
            ok &= WriteWav(*clip, dir / (std::string(name) + ".wav"));
    }
    return ok ? 0 : 1;
}
