// Pictures in memory: the pixels a painter can draw again may be dropped and come back when read.

#include "engine/render/texture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The painter counts its runs in paints, so the counts below show when painting really happens.
TEST(TextureTest, DroppedPixelsArePaintedAgainWhenReadOrEdited) {
    int paints = 0;
    Texture t("painted", 4, 2);
    t.SetPainter([&paints](Texture& self) {
        ++paints;
        // The painter fills the texture through EditPixels, the same call that brings dropped
        // pixels back. That nested call must not start another paint, or the count would pass 1.
        const auto px = self.EditPixels();
        for (size_t i = 0; i < px.size(); ++i) px[i] = 200;
    });
    t.EditPixels()[0] = 200;  // as painted at first
    t.DropPixels();
    EXPECT_TRUE(t.PixelsDropped());
    EXPECT_EQ(paints, 0);
    // Taken after the drop, so the rise checked below comes from the repaint alone.
    const std::uint32_t before = t.Revision();
    EXPECT_FLOAT_EQ(t.GetPixel(3, 1).r, 200.0f / 255.0f) << "read: painted again";
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(t.PixelsDropped());
    EXPECT_GT(t.Revision(), before) << "a renderer uploads the painted pixels";
    EXPECT_EQ(t.Pixels().size(), 4u * 2u * 4u);

    t.DropPixels();
    // Pixel (1, 0) holds the painter's 200 and (0, 0) the edit's 0, so painting came first; the
    // other order would have overwritten the edit.
    t.SetPixel(0, 0, Vector4(0.0f));  // an edit paints the rest first
    EXPECT_EQ(paints, 2);
    EXPECT_FLOAT_EQ(t.GetPixel(1, 0).g, 200.0f / 255.0f);
    EXPECT_FLOAT_EQ(t.GetPixel(0, 0).g, 0.0f);
}

TEST(TextureTest, WithoutAPainterThePixelsStay) {
    Texture t("plain", 2, 2);
    t.SetPixel(1, 1, Vector4(1.0f));
    // With no painter nothing could bring the pixels back, so the drop leaves them in place.
    t.DropPixels();
    EXPECT_FALSE(t.PixelsDropped());
    EXPECT_FALSE(t.CanDropPixels());
    EXPECT_FLOAT_EQ(t.GetPixel(1, 1).a, 1.0f);
}

TEST(TextureTest, APaintedPictureWaitsForItsFirstRead) {
    int paints = 0;
    const auto t = Texture::Painted("later", 3, 2, [&paints](Texture& self) {
        ++paints;
        self.SetPixel(2, 1, Vector4(1.0f));
    });
    EXPECT_EQ(t->Width(), 3);
    EXPECT_EQ(t->Height(), 2);
    EXPECT_TRUE(t->PixelsDropped()) << "nothing painted yet";
    EXPECT_EQ(paints, 0);
    EXPECT_FLOAT_EQ(t->GetPixel(2, 1).a, 1.0f);
    // The painter sets one pixel only; the others read as zero.
    EXPECT_FLOAT_EQ(t->GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(t->Pixels().size(), 3u * 2u * 4u);
    EXPECT_EQ(paints, 1);
    t->DropPixels();  // as a renderer does once it holds its copy
    EXPECT_FLOAT_EQ(t->GetPixel(2, 1).r, 1.0f);
    EXPECT_EQ(paints, 2);

    // A null painter leaves nothing to wait for: the 2 x 2 x 4 = 16 bytes exist at once.
    const auto blank = Texture::Painted("blank", 2, 2, nullptr);
    EXPECT_FALSE(blank->PixelsDropped());
    EXPECT_EQ(blank->Pixels().size(), 2u * 2u * 4u);
}

}  // namespace
