#pragma once
// The Chinese title and help pictures, drawn at build time from a CJK font by tools/zhpics into a
// generated source, so that neither the program nor a browser bundle carries the font. A build
// without the font has none.

#include <cstddef>
#include <span>

struct ZhPicture {
    const char* name;  ///< "title_zh", "help_zh"
    int width;
    int height;
    /// Alpha runs, rows top first: a byte b < 128 is b + 1 clear pixels, any other byte one pixel
    /// of alpha (b - 128) / 127.
    const unsigned char* data;
    std::size_t size;
};

std::span<const ZhPicture> ZhPictures();
