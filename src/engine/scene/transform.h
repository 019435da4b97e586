#pragma once
// Position, rotation and scale of a game object, local to its parent and read/written in world terms.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Node;

class Transform {
public:
    explicit Transform(Node& owner) : owner_(owner) {}

    // local
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        MarkChanged();
    }
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        MarkChanged();
    }
    Vector3 LocalEulerAngles() const { return EulerFromQuaternion(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        localRotation_ = QuaternionFromEuler(degrees);
        MarkChanged();
    }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        MarkChanged();
    }

    // world
    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return EulerFromQuaternion(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(QuaternionFromEuler(degrees)); }
    /// Product of the scales up the chain (rotation-free approximation, as scale is kept uniform here).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * kForward; }
    Vector3 Up() const { return Rotation() * kUp; }
    Vector3 Right() const { return Rotation() * kRight; }

    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }

    /// Turns about a world axis through the world point (an orbit).
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    /// Turns so that forward points at the world point.
    void LookAt(const Vector3& worldPoint, const Vector3& up = kUp);

    Node& Owner() const { return owner_; }

    /// World position, rotation and scale. Cached while nothing on the chain changed, so a
    /// thousand cubes under one group compose the group's pose once.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    Pose WorldPose() const;

    /// Change stamps, for caches of world-space data: every local change (and a new parent)
    /// stamps the transform with the next value of one process-wide clock.
    static std::uint64_t Clock() { return clock_; }
    void MarkChanged() {
        stamp_ = ++clock_;
        if (queuedIn_ != drainEpoch_) Enqueue();
    }
    std::uint64_t Stamp() const { return stamp_; }
    /// The latest stamp on the chain up to the root: a world pose computed when Clock() read
    /// c is still right while this is <= c.
    std::uint64_t ChainStamp() const;

    /// The objects whose transforms changed since the last TakeChanged(), each once (a moved
    /// parent stands for its whole subtree). Lets the physics index refresh only what moved.
    /// When too many pile up unread, the list is dropped and `overflowed` set: the reader
    /// must then look at everything.
    static void TakeChanged(std::vector<ObjectId>& out, bool& overflowed);

private:
    const Transform* ParentTransform() const;
    void Enqueue();

    Node& owner_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    std::uint64_t stamp_ = 0;
    std::uint64_t queuedIn_ = 0;  // drainEpoch_ when this was last put on the changed list
    mutable std::uint64_t poseAt_ = 0;
    mutable Pose pose_{};
    mutable bool poseCached_ = false;
    static inline std::uint64_t clock_ = 0;
    static inline std::uint64_t drainEpoch_ = 1;
};

}  // namespace engine
