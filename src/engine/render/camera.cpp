/*
 * Turns a camera's settings and its object's pose into view and projection matrices, and converts
 * between screen pixels and world space. Both directions and the projection draw on the same
 * cleaned-up inputs (Aspect, TanHalfFov, Shift), so drawing and picking line up; a formula changed
 * in one place must change in the others. Settings are read afresh on each call. A static list
 * that follows attach and detach serves the lookups of active cameras.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/node.h"

namespace engine {
namespace {
constexpr float kMinFov = 0.01f;
constexpr float kMaxFov = 179.0f;
constexpr float kMinNear = 1e-4f;
constexpr float kMinDepth = 1e-6f;

// Cameras in creation order; kept by attach/detach so Primary() needs no engine or world walk.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Zero, negative and non-finite values give the fallback, so callers can divide by the result.
float Positive(float v, float fallback) {
    return std::isfinite(v) && v > 0.0f ? v : fallback;
}
}  // namespace

void Camera::OnAttached() {
    Registry().push_back(this);
}

void Camera::OnDetached() {
    // The list holds raw pointers that Primary() and AllActive() dereference, so a detached camera
    // must not stay in it.
    std::erase(Registry(), this);
}

bool Camera::IsActive() const {
    return enabled && Owner().IsActiveInTree();
}

Rect Camera::PixelRect() const {
    const auto sw = static_cast<float>(Screen::width);
    const auto sh = static_cast<float>(Screen::height);
    return {viewport.x * sw, viewport.y * sh, viewport.w * sw, viewport.h * sh};
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return Positive(r.w, 1.0f) / Positive(r.h, 1.0f);
}

float Camera::TanHalfFov() const {
    // The clamp keeps the tangent finite and above zero, which WorldToPixel needs to divide by it;
    // 60 degrees gives tan(30), about 0.577.
    const float fov = std::isfinite(fieldOfView) ? Scalar::Clamp(fieldOfView, kMinFov, kMaxFov) : 60.0f;
    return std::tan(fov * 0.5f * Scalar::kDegToRad);
}

Vector2 Camera::Shift() const {
    return {std::isfinite(lensShift.x) ? lensShift.x : 0.0f, std::isfinite(lensShift.y) ? lensShift.y : 0.0f};
}

Ray Camera::RayThroughPixel(const Vector2& pixel) const {
    const Rect r = PixelRect();
    const Vector2 shift = Shift();
    // Maps the viewport to -1..1: with r.x = 0 and r.w = 800, pixel 600 gives 0.5. The shift comes
    // off here because WorldToPixel adds it.
    const float ndcX = 2.0f * (pixel.x - r.x) / Positive(r.w, 1.0f) - 1.0f - shift.x;
    const float ndcY = 2.0f * (pixel.y - r.y) / Positive(r.h, 1.0f) - 1.0f - shift.y;
    const float t = TanHalfFov();
    const Vector3 local(ndcX * t * Aspect(), ndcY * t, 1.0f);
    const Transform& tr = GetTransform();
    return Ray{tr.Position(), glm::normalize(tr.Rotation() * local)};
}

Vector3 Camera::WorldToPixel(const Vector3& world) const {
    const Transform& tr = GetTransform();
    const Vector3 local = glm::inverse(tr.Rotation()) * (world - tr.Position());
    // On the camera plane the pixel is undefined; keep it finite.
    const float z = std::fabs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
    const float t = TanHalfFov();
    const Vector2 shift = Shift();
    const float ndcX = local.x / (z * t * Aspect()) + shift.x;
    const float ndcY = local.y / (z * t) + shift.y;
    const Rect r = PixelRect();
    // Depth is the unadjusted local.z, so points behind the camera keep their negative sign.
    return {r.x + (ndcX + 1.0f) * 0.5f * r.w, r.y + (ndcY + 1.0f) * 0.5f * r.h, local.z};
}

Vector3 Camera::PixelToWorld(const Vector3& pixelAndDepth) const {
    const Rect r = PixelRect();
    const Vector2 shift = Shift();
    const float ndcX = 2.0f * (pixelAndDepth.x - r.x) / Positive(r.w, 1.0f) - 1.0f - shift.x;
    const float ndcY = 2.0f * (pixelAndDepth.y - r.y) / Positive(r.h, 1.0f) - 1.0f - shift.y;
    const float t = TanHalfFov();
    const float z = pixelAndDepth.z;
    const Transform& tr = GetTransform();
    // Scaling x and y by z undoes the perspective divide; at z = 0 every pixel gives the camera's
    // position.
    return tr.Position() + tr.Rotation() * Vector3(ndcX * t * Aspect() * z, ndcY * t * z, z);
}

Matrix4 Camera::ViewMatrix() const {
    // Scale is ignored: a camera's view never stretches with its object.
    const Transform& tr = GetTransform();
    const Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), tr.Position()) * glm::mat4_cast(tr.Rotation());
    // The mirror applies after the inverse: a point 5 units ahead ends at z = -5.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const {
    const float nearPlane = std::max(Positive(nearClip, 0.3f), kMinNear);
    float farPlane = std::isfinite(farClip) ? farClip : 1000.0f;
    // Equal planes would make the projection divide by zero; near 0.3 with far 0.1 gives far 0.6.
    if (farPlane <= nearPlane) farPlane = nearPlane * 2.0f;
    Matrix4 projection = glm::perspective(2.0f * std::atan(TanHalfFov()), Aspect(), nearPlane, farPlane);
    // An off-centre frustum: the clip w is the depth, so this adds the shift to every x and y.
    const Vector2 shift = Shift();
    // Eye z is negative ahead, so -shift.x * z is shift.x * w, and the divide by w leaves shift.x.
    projection[2][0] = -shift.x;
    projection[2][1] = -shift.y;
    return projection;
}

Camera* Camera::Primary() {
    Camera* firstActive = nullptr;
    for (Camera* c : Registry()) {
        if (!c->IsActive()) continue;
        if (c->Owner().Tag() == "MainCamera") return c;
        if (firstActive == nullptr) firstActive = c;
    }
    return firstActive;
}

std::vector<Camera*> Camera::AllActive() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->IsActive()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

}  // namespace engine
