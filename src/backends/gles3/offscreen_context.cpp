/*
 * Builds an OpenGL ES 3 context on EGL's surfaceless platform and gives it a framebuffer object to
 * draw into, since there is no window surface. Create goes step by step from extension checks to
 * display, context, making it current and finally Resize, whose GL calls need that current
 * context. Each failure returns early and leaves the cleanup to the destructor, which reads from
 * the stored handles how far the set-up came.
 */
#include "backends/gles3/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>

namespace engine {

// Holds the EGL handles here so that the header needs no EGL include. The two "no" values mark
// what has not been created yet, and the destructor relies on them.
struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {
bool Fail(std::string* error, const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
}

// Matches whole names in a space-separated list. A plain strstr would also accept a name that is
// only the start or middle of a longer one, so both neighbours are checked and the search goes on
// after a partial hit. The list is null when EGL cannot answer the query, which counts as not
// found.
bool HasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}
}  // namespace

bool OffscreenContext::Available() {
    return HasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless") &&
           eglGetProcAddress("eglGetPlatformDisplayEXT") != nullptr;
}

// Passing no draw or read surface relies on EGL_KHR_surfaceless_context, which Create has checked.
bool OffscreenContext::MakeCurrent() {
    return eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context) == EGL_TRUE;
}

void OffscreenContext::ReleaseCurrent() {
    eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string* error) {
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
    ctx->egl_ = std::make_unique<Egl>();
    Egl& egl = *ctx->egl_;

    // The same conditions as in Available, tested one at a time so that the caller learns which
    // one failed.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        Fail(error, "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
        return nullptr;
    }
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        Fail(error, "eglGetPlatformDisplayEXT is missing");
        return nullptr;
    }
    egl.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (egl.display == EGL_NO_DISPLAY || eglInitialize(egl.display, &major, &minor) != EGL_TRUE) {
        // Without an initialised display there is nothing to terminate; resetting the handle makes
        // the destructor return at once.
        egl.display = EGL_NO_DISPLAY;
        Fail(error, "no surfaceless EGL display");
        return nullptr;
    }
    if (!HasExtension(eglQueryString(egl.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        Fail(error, "EGL_KHR_surfaceless_context is missing");
        return nullptr;
    }
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        Fail(error, "EGL cannot bind OpenGL ES");
        return nullptr;
    }
    // EGL_SURFACE_TYPE defaults to window support, which a surfaceless display need not offer. A
    // mask of 0 asks for no surface type at all.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // With no matching config the context is requested without one; if the driver refuses that,
    // the check after eglCreateContext reports it.
    if (eglChooseConfig(egl.display, configAttribs, &config, 1, &count) != EGL_TRUE || count < 1) config = nullptr;
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    egl.context = eglCreateContext(egl.display, config, EGL_NO_CONTEXT, contextAttribs);
    if (egl.context == EGL_NO_CONTEXT) {
        Fail(error, "no OpenGL ES 3 context on the surfaceless display");
        return nullptr;
    }
    if (eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl.context) != EGL_TRUE) {
        Fail(error, "cannot make the surfaceless context current");
        return nullptr;
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ctx->rendererName_ = name != nullptr ? name : "?";
    if (!ctx->Resize(width, height)) {
        Fail(error, "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " framebuffer");
        return nullptr;
    }
    return ctx;
}

// The GL objects are deleted while the context still exists, and these calls act on the calling
// thread's current context, so destroy the object on the thread where its context is current. If
// Create failed before Resize, the names are still 0 and no GL delete is called.
OffscreenContext::~OffscreenContext() {
    if (egl_ == nullptr || egl_->display == EGL_NO_DISPLAY) return;
    if (egl_->context != EGL_NO_CONTEXT) {
        if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
        if (color_ != 0) glDeleteRenderbuffers(1, &color_);
        if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
        eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(egl_->display, egl_->context);
    }
    eglTerminate(egl_->display);
}

// Sizes that are not positive or exceed the driver's limit are refused before any GL object is
// touched. The names are generated once; later calls give the same renderbuffers new storage,
// which discards the old picture. Width() and Height() change only once the framebuffer is
// complete.
bool OffscreenContext::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) return false;
    if (fbo_ == 0) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    width_ = width;
    height_ = height;
    return true;
}

}  // namespace engine
