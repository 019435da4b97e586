#pragma once
// A GLES 3 context with no window and no display server: EGL's surfaceless platform (Mesa) and a
// framebuffer object of the asked size. Screenshots and render tests draw through it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class OffscreenContext {
public:
    /// A current context with a `width` x `height` RGBA8 + depth framebuffer bound, or nullptr
    /// with the reason in `error`.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string* error = nullptr);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    /// True when this machine's EGL offers the surfaceless platform at all (cheap: loads no driver).
    static bool Available();
    /// Makes the context current on the calling thread (it was made on another one).
    bool MakeCurrent();
    /// Leaves the calling thread without a current context, so another thread can take it.
    void ReleaseCurrent();

    /// Makes the framebuffer `width` x `height` (and binds it).
    bool Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// The GL_RENDERER string, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& RendererName() const { return rendererName_; }

private:
    OffscreenContext() = default;
    struct Egl;
    std::unique_ptr<Egl> egl_;
    unsigned fbo_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string rendererName_;
};

class Renderer;
/// Compiles what a software rasteriser compiles on first use (shader variants of every pass),
/// with a frame that draws nothing. Lets a thread do it before the first real frame.
void WarmUpGles3Renderer(Renderer& renderer, int width, int height);

}  // namespace engine
