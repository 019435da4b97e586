#pragma once
// Vectors, rotations and the small helpers the game's movement needs.
// Euler angles are degrees applied z, then x, then y: q = qy * qx * qz (y is up).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// Helpers on single floats.
namespace Scalar {
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
/// Critically damped spring toward target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float frameTime,
                 float maxSpeed = 1e30f);
/// Angle in [0, 360).
float Repeat360(float degrees);
}  // namespace Scalar

/// Rotation from Euler angles in degrees (z, then x, then y).
Quaternion QuaternionFromEuler(const Vector3& degrees);
/// Euler angles in degrees, each in [0, 360), that give back the rotation.
Vector3 EulerFromQuaternion(const Quaternion& q);
/// Rotation whose forward (+z) looks along `forward` with up as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float frameTime,
                   float maxSpeed = 1e30f);
/// Spherical interpolation of two position vectors: directions rotate, lengths blend. t clamped.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
float Distance(const Vector3& a, const Vector3& b);

inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kRight{1, 0, 0};

}  // namespace engine
