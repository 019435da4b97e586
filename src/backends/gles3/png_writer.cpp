// PNG files through stb_image_write, kept private to this file.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include "backends/gles3/png_writer.h"

#include <stb/stb_image_write.h>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    const size_t stride = static_cast<size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != stride * static_cast<size_t>(height)) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), static_cast<int>(stride)) != 0;
}

}  // namespace engine
