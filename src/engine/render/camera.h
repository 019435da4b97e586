#pragma once
// Perspective camera. It looks along its object's forward (+z) with its up (+y); screen right is the
// object's right (+x). Pixels have their origin at the bottom left of the screen (Screen::width x
// Screen::height); the viewport is the part of the screen the camera draws to, in 0..1 of it.
//
// ViewMatrix maps world to GL eye space (looking down -z, so it mirrors z); ProjectionMatrix is GL's
// (depth -1..1). RayThroughPixel and WorldToPixel agree with ProjectionMatrix * ViewMatrix.
// Out-of-range settings (fov outside (0, 180), near <= 0, far <= near, an empty viewport) are read
// clamped to something drawable rather than producing NaN.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/part.h"
#include "engine/physics/geometry.h"
#include "engine/render/screen.h"

namespace engine {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Part {
public:
    /// Vertical field of view, degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    /// Normalised x, y, w, h of the screen, origin bottom left.
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    /// Where the camera's axis meets the viewport, in its normalised units (-1..1 across, 0 the
    /// middle): a shifted lens moves the picture without turning the camera, so a view can be
    /// centred on part of the screen and still zoom about that part's middle.
    Vector2 lensShift{0.0f};
    CameraClear clearFlags = CameraClear::SolidColor;
    Vector4 clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    /// Cameras draw in increasing depth; the higher one draws on top.
    float depth = 0.0f;
    bool enabled = true;

    /// Enabled and its object active in the hierarchy.
    bool IsActive() const;

    /// The viewport in screen pixels.
    Rect PixelRect() const;
    /// Width over height of the viewport in pixels.
    float Aspect() const;

    /// Ray from the camera's position through a screen pixel (origin bottom left).
    Ray RayThroughPixel(const Vector2& pixel) const;
    /// Screen pixel (x, y) of a world point, and in z its distance in front of the camera along
    /// forward (negative behind it).
    Vector3 WorldToPixel(const Vector3& world) const;
    /// The world point at pixel (x, y) and distance z in front of the camera (inverse of WorldToPixel).
    Vector3 PixelToWorld(const Vector3& pixelAndDepth) const;

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    /// First active camera on an object tagged "MainCamera", else the first active camera, else nullptr.
    static Camera* Primary();
    /// Active cameras in drawing order (increasing depth, ties in creation order).
    static std::vector<Camera*> AllActive();

private:
    void OnAttached() override;
    void OnDetached() override;

    float TanHalfFov() const;
    Vector2 Shift() const;  // lensShift, 0 where it is not a number
};

}  // namespace engine
