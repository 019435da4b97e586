/*
 * Implements the scalar, vector and rotation helpers on top of glm. Nothing is stored here:
 * SmoothDamp keeps its motion in the caller's velocity, which must be the same variable on each
 * call for one moving value. The vector SmoothDamp runs the scalar one per axis, so a speed limit
 * applies to each axis and not to the combined length.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Scalar::Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
float Scalar::Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float Scalar::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Scalar::MoveTowards(float current, float target, float maxDelta) {
    // Snapping within one step avoids overshoot: from 9.5 towards 10 with a step of 1 gives 10,
    // not 10.5.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Scalar::SmoothDamp(float current, float target, float& velocity, float smoothTime, float frameTime,
                         float maxSpeed) {
    // Closed-form critically damped spring, approximated as in the usual game-programming recipe.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * frameTime;
    const float expo = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the distance chased: maxSpeed 10 with smoothTime 0.5 treats a target 20 away as if it
    // were 5 away.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * frameTime;
    velocity = (velocity - omega * temp) * expo;
    float output = target + (change + temp) * expo;
    // Tests against originalTo, not the capped target: once the step has crossed it, output lands
    // on it and velocity becomes 0, so the motion does not swing back.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = frameTime > 0.0f ? (output - originalTo) / frameTime : 0.0f;
    }
    return output;
}

float Scalar::Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative remainder such as -1e-9 rounds to exactly 360 in the addition above; this
    // brings it back to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Quaternion QuaternionFromEuler(const Vector3& degrees) {
    const Vector3 r = degrees * Scalar::kDegToRad;
    const Quaternion qx = glm::angleAxis(r.x, kRight);
    const Quaternion qy = glm::angleAxis(r.y, kUp);
    const Quaternion qz = glm::angleAxis(r.z, kForward);
    // The rightmost factor acts first. EulerFromQuaternion picks its matrix elements for this
    // order, so change both together.
    return qy * qx * qz;
}

Vector3 EulerFromQuaternion(const Quaternion& qIn) {
    // R = Ry * Rx * Rz; element (row 1, col 2) = -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row].
    const float sx = Scalar::Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    // Both atan2 pairs carry a factor cos(x), which fades to 0 near x = 90 or -90 and leaves y and
    // z undetermined.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // Only y - z (at x = 90) or y + z (at x = -90) can be recovered: x = 90, y = 30, z = 10
        // comes back as 90, 20, 0.
        z = 0.0f;
    }
    return {Scalar::Repeat360(x * Scalar::kRadToDeg), Scalar::Repeat360(y * Scalar::kRadToDeg),
            Scalar::Repeat360(z * Scalar::kRadToDeg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    if (glm::dot(forwardIn, forwardIn) < 1e-12f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = glm::normalize(forwardIn);
    Vector3 up = upIn;
    // An up parallel to f would make the cross product below zero, so a world axis away from f
    // replaces it.
    if (std::fabs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = std::fabs(f.z) < 0.9f ? kForward : kRight;
    const Vector3 r = glm::normalize(glm::cross(up, f));
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    // The zero test matters for a negative step, where the first test fails and d / len would
    // divide by zero.
    if (len <= maxDistanceDelta || len == 0.0f) return target;
    return current + d / len * maxDistanceDelta;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float frameTime,
                   float maxSpeed) {
    Vector3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = Scalar::SmoothDamp(current[i], target[i], velocity[i], smoothTime, frameTime, maxSpeed);
    return out;
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Scalar::Clamp01(t);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A near-zero vector has no direction to rotate, so blend in a straight line.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const Vector3 na = a / la;
    const Vector3 nb = b / lb;
    const float cosA = Scalar::Clamp(glm::dot(na, nb), -1.0f, 1.0f);
    const float angle = std::acos(cosA);
    Vector3 dir;
    if (angle < 1e-4f) {
        dir = glm::normalize(na + (nb - na) * t);
    } else {
        Vector3 axis = glm::cross(na, nb);
        if (glm::dot(axis, axis) < 1e-12f) {
            // Opposite directions: any perpendicular axis will do.
            axis = glm::cross(na, std::fabs(na.x) < 0.9f ? kRight : kUp);
        }
        dir = glm::angleAxis(angle * t, glm::normalize(axis)) * na;
    }
    // Length blends separately from direction: from length 2 to 4, t = 0.5 gives 3.
    return dir * (la + (lb - la) * t);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Scalar::Clamp01(t));
}

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

}  // namespace engine
