#include "app/screenshot.h"

#include <filesystem>

#include "platform/backend/backend.h"
#include "platform/backend/gles3/png_writer.h"
#include "platform/backend/renderer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/screen.h"

bool WriteScreenshot(engine::Backend& backend, engine::Engine& eng, const std::string& path) {
    engine::Renderer* renderer = backend.GetRenderer();
    if (renderer == nullptr) {
        engine::Debug::LogError(std::string("no picture: the ") + backend.Name() + " backend draws nothing");
        return false;
    }
    const int w = engine::Screen::width;
    const int h = engine::Screen::height;
    renderer->Draw(eng, w, h);
    const auto pixels = renderer->ReadPixels(w, h);
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!engine::WritePng(path, w, h, pixels)) {
        engine::Debug::LogError("cannot write the picture " + path);
        return false;
    }
    return true;
}

std::string DemoPicturePath(const std::string& name) {
    return (std::filesystem::path("build") / name).string();
}
