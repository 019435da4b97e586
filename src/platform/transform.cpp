/*
 * Converts between local and world space by climbing the parent chain. Only local values are
 * stored, so moving a parent carries its children along, and the world setters convert back to
 * local.
 */
#include "platform/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
    const GameObject* p = owner_.Parent();
    return p != nullptr ? &p->GetTransform() : nullptr;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    // Read from the right: scale, then rotate, then move. The parent's matrix goes on the left, so
    // it applies last.
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    const Transform* p = ParentTransform();
    return p != nullptr ? p->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::Position() const {
    const Transform* p = ParentTransform();
    return p != nullptr ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* p = ParentTransform();
    localPosition_ = p != nullptr ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    const Transform* p = ParentTransform();
    return p != nullptr ? p->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = ParentTransform();
    // Removes the parent's turn: parent 90 degrees and world 120 about one axis leave 30 local.
    // Normalizing stops rounding drift from building up.
    localRotation_ = glm::normalize(p != nullptr ? glm::inverse(p->Rotation()) * world : world);
}

Vector3 Transform::LossyScale() const {
    const Transform* p = ParentTransform();
    // Multiplies axis by axis and ignores rotation between levels: (2, 1, 1) under (3, 1, 1) gives
    // (6, 1, 1).
    return p != nullptr ? p->LossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
    // Swings the offset from the point, then turns the object by the same angle.
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    SetRotation(LookRotation(worldPoint - Position(), up));
}

}  // namespace engine
