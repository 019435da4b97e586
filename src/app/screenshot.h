#pragma once
// Pictures of the running game through the backend's renderer (the offscreen one without a
// display, the window's otherwise).

#include <string>

namespace engine {
class Backend;
class Engine;
}  // namespace engine

/// Draws the world as it stands at the engine's screen size and writes it to `path` as PNG
/// (creating its folder), at 1/`shrink` of that size (averaged over shrink × shrink blocks).
/// False, after one error line, when the backend draws nothing or the file cannot be written.
bool WriteScreenshot(engine::Backend& backend, engine::Engine& eng, const std::string& path, int shrink = 1);

/// Where the game without a display puts its pictures: "build/" under the working folder.
std::string DemoPicturePath(const std::string& name);
