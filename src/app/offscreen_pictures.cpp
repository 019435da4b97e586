/*
 * Renders the engine's world into an offscreen GL context and saves the result as PNG. Open must
 * succeed first, since it creates the context and then the renderer that depends on it; Write
 * draws a fresh frame, reads its pixels back and stores them.
 */
#include "app/offscreen_pictures.h"

#include <filesystem>

#include "platform/backend/gles3/offscreen_context.h"
#include "platform/backend/renderer.h"
#include "platform/core/engine.h"
#include "platform/render/screen.h"

// Defined here because the header only forward-declares the types its unique_ptr members must be
// able to delete.
OffscreenPictures::OffscreenPictures() = default;
OffscreenPictures::~OffscreenPictures() {
    renderer_.reset();  // its GL objects go while the context is still current
    context_.reset();
}

bool OffscreenPictures::Open(int width, int height) {
    context_ = engine::OffscreenContext::Create(width, height, &error_);
    if (context_ == nullptr) return false;
    engine::Screen::width = width;
    engine::Screen::height = height;
    renderer_ = engine::CreateGles3Renderer();
    return true;
}

void OffscreenPictures::Draw(engine::Engine& eng) {
    // Before a successful Open there is no renderer, and the call does nothing.
    if (renderer_ != nullptr) renderer_->Draw(eng, context_->Width(), context_->Height());
}

bool OffscreenPictures::Write(engine::Engine& eng, const std::string& path) {
    if (renderer_ == nullptr) {
        error_ = "no offscreen context";
        return false;
    }
    Draw(eng);
    const auto pixels = renderer_->ReadPixels(context_->Width(), context_->Height());
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A folder error is not reported here; it shows when WritePng fails.
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!engine::WritePng(path, context_->Width(), context_->Height(), pixels)) {
        error_ = "cannot write " + path;
        return false;
    }
    return true;
}
