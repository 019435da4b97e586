#pragma once
// PNG files of pictures the renderer read back.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Writes RGBA8 pixels (top row first, as Renderer::ReadPixels gives them) as a PNG file. False on
/// failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
