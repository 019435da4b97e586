/*
 * Answers ray, sphere-cast and overlap queries against registered colliders, and works out in each
 * step which of them touch. Colliders build their world shape from the transform when asked and
 * hand it to shared geometry tests. PhysicsWorld holds references, narrows them to live colliders
 * for a query, and in Step goes from sorted bounds to exact shapes before it sends reports to
 * behaviours. The solid pairs kept from one step to the next turn a lasting contact into a single
 * enter report. The static Physics calls forward to the current engine's world.
 */
#include "platform/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace engine {
namespace {
// True when one object is the other or one of its ancestors, found by climbing from both ends.
// Siblings under a common parent are not related, so they can still report against each other.
bool Related(const GameObject& a, const GameObject& b) {
    for (const GameObject* p = &a; p != nullptr; p = p->Parent())
        if (p == &b) return true;
    for (const GameObject* p = &b; p != nullptr; p = p->Parent())
        if (p == &a) return true;
    return false;
}

// Calls a report on every live behaviour of `self`'s object; handlers may destroy objects.
template <class Report>
void Send(Collider& self, Collider& other, Report report) {
    // The receivers are gathered before the first call, because a handler may change the component
    // list being walked. Each reference is checked again just before its call, so a behaviour
    // destroyed or disabled by an earlier handler is skipped.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& c : self.Owner().Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(b);
    for (const auto& r : receivers)
        if (Behaviour* b = r.Get(); b != nullptr && b->IsActiveAndEnabled()) (b->*report)(other);
}

float MaxAbs(const Vector3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
}  // namespace

// Needs a hit filled in by a query whose collider still exists.
GameObject& RaycastHit::Object() const {
    return collider->Owner();
}

// The search starts at the collider's own object and climbs, so the nearest body wins. Null means
// no object up to the root has one.
Rigidbody* Collider::AttachedRigidbody() const {
    for (GameObject* o = &Owner(); o != nullptr; o = o->Parent())
        if (auto* body = o->GetComponent<Rigidbody>()) return body;
    return nullptr;
}

bool Collider::Live() const {
    return enabled && Owner().ActiveInHierarchy();
}

// A collider attached while no engine exists is not registered here, so queries and steps do not
// see it unless Add is called for it.
void Collider::OnAttached() {
    if (Engine::Exists()) Engine::Current().GetPhysics().Add(*this);
}

// box

Obb BoxCollider::WorldBox() const {
    const Transform& t = GetTransform();
    // Mirroring gives a negative scale, but half extents must stay positive: size 2 with scale -3
    // gives 2 * 0.5 * 3 = 3. The centre goes through the full transform and keeps the sign.
    const Vector3 scale = glm::abs(t.LossyScale());
    return Obb{t.TransformPoint(center), t.Rotation(), glm::abs(size) * 0.5f * scale};
}

Aabb BoxCollider::WorldBounds() const {
    return Aabb::Of(WorldBox());
}

std::optional<Hit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    return RaycastObb(ray, WorldBox(), maxDistance);
}

std::optional<Hit> BoxCollider::SphereCast(const Ray& ray, float radius, float maxDistance) const {
    return SphereCastObb(ray, radius, WorldBox(), maxDistance);
}

bool BoxCollider::Overlaps(const Sphere& sphere) const {
    return OverlapSphereObb(sphere, WorldBox());
}

// Picks the exact test by the other collider's type; one that is neither box nor sphere counts as
// not overlapping.
bool BoxCollider::Overlaps(const Collider& other) const {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&other)) return OverlapObbObb(WorldBox(), box->WorldBox());
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&other))
        return OverlapSphereObb(sphere->WorldSphere(), WorldBox());
    return false;
}

// sphere

Sphere SphereCollider::WorldSphere() const {
    const Transform& t = GetTransform();
    // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 with scale
    // (1, 2, -3) becomes 1.5.
    return Sphere{t.TransformPoint(center), radius * MaxAbs(t.LossyScale())};
}

Aabb SphereCollider::WorldBounds() const {
    return Aabb::Of(WorldSphere());
}

std::optional<Hit> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
    return RaycastSphere(ray, WorldSphere(), maxDistance);
}

std::optional<Hit> SphereCollider::SphereCast(const Ray& ray, float r, float maxDistance) const {
    return SphereCastSphere(ray, r, WorldSphere(), maxDistance);
}

bool SphereCollider::Overlaps(const Sphere& sphere) const {
    return OverlapSphereSphere(sphere, WorldSphere());
}

bool SphereCollider::Overlaps(const Collider& other) const {
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&other))
        return OverlapSphereSphere(WorldSphere(), sphere->WorldSphere());
    // Goes to the overload that takes a Sphere, so the other collider tests its own shape and the
    // call cannot bounce back here.
    return other.Overlaps(WorldSphere());
}

// world

void PhysicsWorld::Add(Collider& collider) {
    colliders_.emplace_back(&collider);
}

// Drops references whose collider is gone and keeps the order of the rest. Queries skip dead
// entries anyway, so this changes the list's length, not the results.
void PhysicsWorld::Compact() {
    std::erase_if(colliders_, [](const Ref<Collider>& r) { return !r; });
}

// The raw pointers are good only until something destroys a collider, so use them before running
// game code.
std::vector<Collider*> PhysicsWorld::LiveColliders() const {
    std::vector<Collider*> out;
    out.reserve(colliders_.size());
    for (const auto& ref : colliders_)
        if (Collider* c = ref.Get(); c != nullptr && c->Live()) out.push_back(c);
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance) const {
    std::optional<RaycastHit> best;
    for (Collider* c : LiveColliders()) {
        // The best distance so far becomes the limit for the colliders that follow. On a tie the
        // earlier registered one stays: hits at 8, 5 and 5 return the second.
        const float limit = best ? best->distance : maxDistance;
        if (auto hit = c->Raycast(ray, limit); hit && (!best || hit->distance < best->distance))
            best = RaycastHit{c, hit->distance, hit->point, hit->normal};
    }
    return best;
}

// Hits come in registration order, not sorted by distance, with at most one per collider.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance) const {
    std::vector<RaycastHit> out;
    for (Collider* c : LiveColliders())
        if (auto hit = c->Raycast(ray, maxDistance))
            out.push_back(RaycastHit{c, hit->distance, hit->point, hit->normal});
    return out;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Ray& ray, float radius, float maxDistance) const {
    std::vector<RaycastHit> out;
    for (Collider* c : LiveColliders())
        if (auto hit = c->SphereCast(ray, radius, maxDistance))
            out.push_back(RaycastHit{c, hit->distance, hit->point, hit->normal});
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius) const {
    std::vector<Collider*> out;
    const Sphere s{center, radius};
    for (Collider* c : LiveColliders())
        if (c->Overlaps(s)) out.push_back(c);
    return out;
}

void PhysicsWorld::Step() {
    // Sweep and prune on x: bounds are computed once per step, pairs tested only when their
    // x intervals meet.
    struct Entry {
        Collider* collider;
        Aabb bounds;
        bool listens;  // a trigger, or on a body: only those report
    };
    std::vector<Entry> entries;
    for (Collider* c : LiveColliders())
        entries.push_back(Entry{c, c->WorldBounds(), c->isTrigger || c->AttachedRigidbody() != nullptr});
    // With no trigger and no body nothing can report. The contacts are forgotten too, so a pair
    // that still touches once a body appears counts as newly entered.
    if (std::none_of(entries.begin(), entries.end(), [](const Entry& e) { return e.listens; })) {
        contacts_.clear();
        return;
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.bounds.min.x < b.bounds.min.x; });

    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> triggers;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    std::vector<std::pair<ObjectId, ObjectId>> touching;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entries are sorted by their low x, so the first one starting beyond a's high x ends the
        // search. With x intervals 0..2, 1..3 and 5..6, only the first two are paired.
        for (size_t j = i + 1; j < entries.size() && entries[j].bounds.min.x <= entries[i].bounds.max.x; ++j) {
            const Entry& a = entries[i];
            const Entry& b = entries[j];
            // Two plain solids without a body have nothing to report. The checks run from cheap to
            // costly, with the exact shape test last.
            if (!a.listens && !b.listens) continue;
            if (!Overlaps(a.bounds, b.bounds)) continue;
            if (Related(a.collider->Owner(), b.collider->Owner())) continue;
            // Parts of one body never report against each other.
            if (const Rigidbody* body = a.collider->AttachedRigidbody();
                body != nullptr && body == b.collider->AttachedRigidbody())
                continue;
            if (!a.collider->Overlaps(*b.collider)) continue;
            // Trigger pairs are not remembered in contacts_, so they report again in each step
            // while they overlap.
            if (a.collider->isTrigger || b.collider->isTrigger) {
                triggers.emplace_back(a.collider, b.collider);
                continue;
            }
            // Keyed with the lower slot first, so the pair reads the same in either order.
            const ObjectId ia = a.collider->Id();
            const ObjectId ib = b.collider->Id();
            const std::pair<ObjectId, ObjectId> pair = ia.index < ib.index ? std::pair{ia, ib} : std::pair{ib, ia};
            touching.push_back(pair);
            // A pair missing from the last step's contacts has just begun to touch.
            if (std::find(contacts_.begin(), contacts_.end(), pair) == contacts_.end())
                entered.emplace_back(a.collider, b.collider);
        }
    }
    // Replaces the old set whole: a pair that has separated drops out and will report an enter
    // when it meets again.
    contacts_ = std::move(touching);

    // Reports run after the sweep: handlers may create or destroy objects.
    for (auto& [a, b] : triggers) {
        if (a && b) Send(*a, *b, &Behaviour::OnTriggerStay);
        // Checked again because the first Send may have destroyed either collider.
        if (a && b) Send(*b, *a, &Behaviour::OnTriggerStay);
    }
    for (auto& [a, b] : entered) {
        if (a && b) Send(*a, *b, &Behaviour::OnCollisionEnter);
        if (a && b) Send(*b, *a, &Behaviour::OnCollisionEnter);
    }
}

// facades

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    auto best = Engine::Current().GetPhysics().Raycast(ray, maxDistance);
    // On a miss the caller's hit is left as it was.
    if (!best) return false;
    hit = *best;
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
    return Engine::Current().GetPhysics().RaycastAll(ray, maxDistance);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance) {
    return Engine::Current().GetPhysics().SphereCastAll(ray, radius, maxDistance);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius) {
    return Engine::Current().GetPhysics().OverlapSphere(center, radius);
}

}  // namespace engine
