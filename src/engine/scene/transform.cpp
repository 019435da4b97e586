#include "engine/scene/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/node.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
    const Node* p = owner_.Parent();
    return p != nullptr ? &p->GetTransform() : nullptr;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    const Transform* p = ParentTransform();
    return p != nullptr ? p->LocalToWorldMatrix() * local : local;
}

// World poses compose position, rotation and scale down the chain in one walk instead of
// multiplying and inverting matrices: cheaper, and exact for the uniform scales the game uses.
Transform::Pose Transform::WorldPose() const {
    const Transform* p = ParentTransform();
    if (p == nullptr) return Pose{localPosition_, localRotation_, localScale_};
    if (poseCached_ && ChainStamp() <= poseAt_) return pose_;
    const Pose parent = p->WorldPose();
    pose_ = Pose{parent.position + parent.rotation * (parent.scale * localPosition_), parent.rotation * localRotation_,
                 parent.scale * localScale_};
    poseAt_ = clock_;
    poseCached_ = true;
    return pose_;
}

namespace {
struct ChangedList {
    std::vector<ObjectId> ids;
    bool overflowed = false;
};
ChangedList& Changed() {
    static ChangedList list;
    return list;
}
// Far more than a scene holds; only reached when nothing reads the list (no physics running).
constexpr size_t kMaxChanged = 1 << 18;
}  // namespace

void Transform::Enqueue() {
    queuedIn_ = drainEpoch_;
    ChangedList& list = Changed();
    if (list.overflowed) return;
    if (list.ids.size() >= kMaxChanged) {
        list.overflowed = true;
        list.ids.clear();
        list.ids.shrink_to_fit();
        return;
    }
    list.ids.push_back(owner_.Id());
}

void Transform::TakeChanged(std::vector<ObjectId>& out, bool& overflowed) {
    ChangedList& list = Changed();
    out.clear();
    out.swap(list.ids);
    overflowed = list.overflowed;
    list.overflowed = false;
    ++drainEpoch_;  // every transform may queue again
}

namespace {
// No turn and no scale: composing with it is a plain offset, to the bit (a board's groups are
// mostly like this, and the per-frame movers place a thousand cubes in them).
bool Plain(const Transform::Pose& pose) {
    return pose.rotation.w == 1.0f && pose.rotation.x == 0.0f && pose.rotation.y == 0.0f && pose.rotation.z == 0.0f &&
           pose.scale == Vector3(1.0f);
}
}  // namespace

Vector3 Transform::Position() const {
    const Transform* p = ParentTransform();
    if (p == nullptr) return localPosition_;
    const Pose parent = p->WorldPose();
    if (Plain(parent)) return parent.position + localPosition_;
    return parent.position + parent.rotation * (parent.scale * localPosition_);
}

void Transform::SetPosition(const Vector3& world) {
    MarkChanged();
    const Transform* p = ParentTransform();
    if (p == nullptr) {
        localPosition_ = world;
        return;
    }
    const Pose parent = p->WorldPose();
    if (Plain(parent)) {
        localPosition_ = world - parent.position;
        return;
    }
    const Vector3 unrotated = glm::inverse(parent.rotation) * (world - parent.position);
    // A zero scale has no inverse: keep the point at the parent's origin on that axis.
    const Vector3& s = parent.scale;
    localPosition_ = Vector3(s.x != 0.0f ? unrotated.x / s.x : 0.0f, s.y != 0.0f ? unrotated.y / s.y : 0.0f,
                             s.z != 0.0f ? unrotated.z / s.z : 0.0f);
}

Quaternion Transform::Rotation() const {
    const Transform* p = ParentTransform();
    return p != nullptr ? p->WorldPose().rotation * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    MarkChanged();
    const Transform* p = ParentTransform();
    localRotation_ = glm::normalize(p != nullptr ? glm::inverse(p->WorldPose().rotation) * world : world);
}

std::uint64_t Transform::ChainStamp() const {
    std::uint64_t latest = stamp_;
    for (const Transform* p = ParentTransform(); p != nullptr; p = p->ParentTransform())
        latest = std::max(latest, p->stamp_);
    return latest;
}

Vector3 Transform::LossyScale() const {
    return WorldPose().scale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = glm::angleAxis(degrees * Scalar::kDegToRad, glm::normalize(axis));
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    SetRotation(LookRotation(worldPoint - Position(), up));
}

}  // namespace engine
