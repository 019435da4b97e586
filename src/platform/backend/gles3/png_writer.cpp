// PNG files through stb_image_write, kept private to this file.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "platform/backend/gles3/offscreen_context.h"

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp) {
    const size_t stride = static_cast<size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgbaBottomUp.size() != stride * static_cast<size_t>(height)) return false;
    // PNG rows run top first.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width, height, 4, rgbaBottomUp.data(), static_cast<int>(stride)) != 0;
}

}  // namespace engine
