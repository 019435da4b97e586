/*
 * Answers ray, sphere-cast and overlap queries and reports touching colliders, with world shapes
 * cached between calls. A collider keeps its shape, bounds and attached body, and rebuilds them
 * when its settings, its transform chain or the rigidbody epoch have changed. LiveColliders brings
 * those caches up to date, then queries reject by bounds before the exact shape test. Step sorts
 * the bounds along one axis, collects trigger and contact pairs, and sends reports after the
 * sweep. The contacts stored by one step decide which pairs count as new in the next.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/scene/game_object.h"

namespace engine {
namespace {
// Climbs from each object in turn, so the order of the arguments does not matter. An object is
// also related to itself, which keeps two colliders on one object from reporting.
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
    // Holds references, not raw pointers, because a handler may destroy a behaviour that is still
    // waiting for its call. Whether it is active is asked at call time, so switching one off in an
    // earlier handler takes effect at once.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& c : self.Owner().Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(b);
    for (const auto& r : receivers)
        if (Behaviour* b = r.Get(); b != nullptr && b->IsActiveAndEnabled()) (b->*report)(other);
}

// Cheap reject before the exact tests: can the ray (or a sphere of `grow` swept along it) reach
// the bounds within maxDistance? Errs on the side of yes.
bool MayReach(const Ray& ray, float maxDistance, const Aabb& bounds, float grow = 0.0f) {
    const float len = glm::length(ray.direction);
    if (!(len > 0.0f)) return true;  // let the exact test judge a bad ray
    // With a unit direction the t values below are distances and can be compared with maxDistance.
    const Vector3 d = ray.direction / len;
    // The range tmin..tmax is the part of the ray inside all slabs so far. For a ray along +x from
    // 0 and bounds x 4..6, a limit of 10 leaves 4..6 and passes, while a limit of 3 leaves 4..3
    // and fails. Starting at 0 rejects bounds behind the origin.
    float tmin = 0.0f;
    float tmax = maxDistance;
    for (int a = 0; a < 3; ++a) {
        // Growing the box by the sphere's radius covers every place its centre could be at
        // contact. The square corners admit a little too much, which the exact test sorts out.
        const float lo = bounds.min[a] - grow;
        const float hi = bounds.max[a] + grow;
        // A ray parallel to this slab would divide by almost zero. It either lies between the two
        // planes all the way or misses.
        if (std::fabs(d[a]) < 1e-12f) {
            if (ray.origin[a] < lo || ray.origin[a] > hi) return false;
            continue;
        }
        float t1 = (lo - ray.origin[a]) / d[a];
        float t2 = (hi - ray.origin[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        // The small slack keeps rounding from rejecting a grazing hit or a box with no thickness.
        if (tmin > tmax + 1e-4f) return false;
    }
    return true;
}

bool MayTouch(const Sphere& sphere, const Aabb& bounds) {
    // Clamping the centre to the bounds gives their nearest point, or the centre itself when it is
    // inside, where the gap is 0. Radius 1 at the origin against bounds starting at x = 2 leaves a
    // gap of 2, and 4 is more than about 1, so it is rejected.
    const Vector3 nearest = glm::clamp(sphere.center, bounds.min, bounds.max);
    const Vector3 gap = sphere.center - nearest;
    const float r = sphere.radius + 1e-4f;
    return glm::dot(gap, gap) <= r * r;
}

float MaxAbs(const Vector3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
}  // namespace

GameObject& RaycastHit::Object() const {
    return collider->Owner();
}

Rigidbody* Collider::AttachedRigidbody() const {
    EnsureFresh();
    return cachedBody_;
}

const Aabb& Collider::WorldBounds() const {
    EnsureFresh();
    return cachedBounds_;
}

// Rebuilds the cache only if needed, with the cheapest checks first. Say the cache was built at 10
// and the clock reads 14: a chain stamp of 9 means nothing above this collider moved, so 14 is
// noted as verified and the shape kept. A chain stamp of 12 forces a rebuild.
void Collider::EnsureFresh() const {
    const std::uint64_t now = Transform::Clock();
    if (cached_ && cachedBodyEpoch_ == Rigidbody::Epoch() && SettingsUnchanged()) {
        if (verifiedAt_ == now) return;  // nothing has moved anywhere since the last look
        if (GetTransform().ChainStamp() <= cachedAt_) {
            verifiedAt_ = now;
            return;
        }
    }
    Refresh();
}

// Joins the active check and the freshness check in one climb to the root. An inactive collider
// returns early with its cache untouched; EnsureFresh will catch up if someone asks for its shape
// later.
bool Collider::LiveAndFresh() const {
    if (!enabled) return false;
    std::uint64_t latest = 0;
    for (const GameObject* o = &Owner(); o != nullptr; o = o->Parent()) {
        if (!o->ActiveSelf()) return false;
        // The newest stamp on the way up decides, since moving any ancestor moves this collider as
        // well.
        latest = std::max(latest, o->GetTransform().Stamp());
    }
    const std::uint64_t now = Transform::Clock();
    if (cached_ && cachedBodyEpoch_ == Rigidbody::Epoch() && SettingsUnchanged() && latest <= cachedAt_)
        verifiedAt_ = now;
    else
        Refresh();
    return true;
}

void Collider::Refresh() const {
    // The clock is read before the shape is computed, so a later change carries a newer stamp and
    // is noticed.
    const std::uint64_t now = Transform::Clock();
    // ComputeWorldShape also fills the derived class's cached shape. It must not ask for WorldBox
    // or WorldSphere, because the cache is not marked fresh yet and they would come straight back
    // here.
    cachedBounds_ = ComputeWorldShape();
    cachedBody_ = nullptr;
    // Nearest body going up wins. The raw pointer may be used only while the rigidbody epoch stays
    // the same, which is why the epoch is stored beside it.
    for (GameObject* o = &Owner(); o != nullptr && cachedBody_ == nullptr; o = o->Parent())
        cachedBody_ = o->GetComponent<Rigidbody>();
    cachedAt_ = now;
    verifiedAt_ = now;
    cachedBodyEpoch_ = Rigidbody::Epoch();
    cached_ = true;
}

bool Collider::Live() const {
    return enabled && Owner().ActiveInHierarchy();
}

void Collider::OnAttached() {
    if (Engine::Exists()) Engine::Current().GetPhysics().Add(*this);
}

// box

const Obb& BoxCollider::WorldBox() const {
    EnsureFresh();
    return box_;
}

Aabb BoxCollider::ComputeWorldShape() const {
    const Transform::Pose pose = GetTransform().WorldPose();
    const Vector3 scale = glm::abs(pose.scale);
    // The centre is scaled, rotated, then moved: centre (1, 0, 0) with scale 2 and no rotation at
    // position (10, 0, 0) lands on (12, 0, 0). It uses the signed scale so mirroring flips it,
    // while the half extents use absolute values.
    box_ = Obb{pose.position + pose.rotation * (pose.scale * center), pose.rotation, glm::abs(size) * 0.5f * scale};
    // Remembers the settings this box was built from.
    center_ = center;
    size_ = size;
    return Aabb::Of(box_);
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

// Each side refreshes its own cache through WorldBox or WorldSphere. A collider of another type
// yields false.
bool BoxCollider::Overlaps(const Collider& other) const {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&other)) return OverlapObbObb(WorldBox(), box->WorldBox());
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&other))
        return OverlapSphereObb(sphere->WorldSphere(), WorldBox());
    return false;
}

// sphere

const Sphere& SphereCollider::WorldSphere() const {
    EnsureFresh();
    return sphere_;
}

Aabb SphereCollider::ComputeWorldShape() const {
    const Transform::Pose pose = GetTransform().WorldPose();
    // The largest absolute scale sets the radius, so under uneven scale the sphere covers the
    // longest axis instead of turning into an ellipsoid.
    sphere_ = Sphere{pose.position + pose.rotation * (pose.scale * center), radius * MaxAbs(pose.scale)};
    center_ = center;
    radius_ = radius;
    return Aabb::Of(sphere_);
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
    // Any other type is asked to test this sphere against its own shape.
    return other.Overlaps(WorldSphere());
}

// world

void PhysicsWorld::Add(Collider& collider) {
    colliders_.emplace_back(&collider);
}

void PhysicsWorld::Compact() {
    std::erase_if(colliders_, [](const Ref<Collider>& r) { return !r; });
}

std::vector<Collider*> PhysicsWorld::LiveColliders() const {
    std::vector<Collider*> out;
    out.reserve(colliders_.size());
    // After this pass each returned collider has a current cache, so the bounds and body lookups
    // that follow are cheap.
    for (const auto& ref : colliders_)
        if (Collider* c = ref.Get(); c != nullptr && c->LiveAndFresh()) out.push_back(c);
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance) const {
    std::optional<RaycastHit> best;
    for (Collider* c : LiveColliders()) {
        const float limit = best ? best->distance : maxDistance;
        // The limit shrinks with each closer hit, so colliders beyond the best one so far usually
        // fall out on their bounds alone.
        if (!MayReach(ray, limit, c->WorldBounds())) continue;
        if (auto hit = c->Raycast(ray, limit); hit && (!best || hit->distance < best->distance))
            best = RaycastHit{c, hit->distance, hit->point, hit->normal};
    }
    return best;
}

// Unlike Raycast, the limit stays at maxDistance, and the hits are left in registration order.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance) const {
    std::vector<RaycastHit> out;
    for (Collider* c : LiveColliders()) {
        if (!MayReach(ray, maxDistance, c->WorldBounds())) continue;
        if (auto hit = c->Raycast(ray, maxDistance))
            out.push_back(RaycastHit{c, hit->distance, hit->point, hit->normal});
    }
    return out;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Ray& ray, float radius, float maxDistance) const {
    std::vector<RaycastHit> out;
    for (Collider* c : LiveColliders()) {
        // Passing the radius widens the bounds, or a sphere brushing past a collider its centre
        // line misses would be lost.
        if (!MayReach(ray, maxDistance, c->WorldBounds(), radius)) continue;
        if (auto hit = c->SphereCast(ray, radius, maxDistance))
            out.push_back(RaycastHit{c, hit->distance, hit->point, hit->normal});
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius) const {
    std::vector<Collider*> out;
    const Sphere s{center, radius};
    for (Collider* c : LiveColliders())
        if (MayTouch(s, c->WorldBounds()) && c->Overlaps(s)) out.push_back(c);
    return out;
}

void PhysicsWorld::Step() {
    // Sweep and prune along the axis on which the bounds spread most; bounds come from the
    // colliders' caches, and pairs are tested only when their intervals on that axis meet.
    struct Entry {
        Collider* collider;
        Aabb bounds;
        const Rigidbody* body;
    };
    std::vector<Entry> entries;
    entries.reserve(colliders_.size());
    // Inverted start values, so the first collider's bounds replace both. With no colliders they
    // stay inverted, but the early return below comes before the spread is used.
    Vector3 lo(1e30f);
    Vector3 hi(-1e30f);
    bool anyReports = false;
    for (Collider* c : LiveColliders()) {
        const Rigidbody* body = c->AttachedRigidbody();
        entries.push_back(Entry{c, c->WorldBounds(), body});
        lo = glm::min(lo, entries.back().bounds.min);
        hi = glm::max(hi, entries.back().bounds.max);
        // A kinematic body alone does not make a step worth sweeping; a trigger or a non-kinematic
        // body does.
        anyReports = anyReports || c->isTrigger || (body != nullptr && !body->isKinematic);
    }
    if (!anyReports) {
        // Clearing here means a pair still touching when reports resume is treated as entering
        // again.
        contacts_.clear();
        return;
    }
    const Vector3 spread = hi - lo;
    // Sorting on the widest axis separates the most neighbours. A spread of (4, 10, 2) picks 1,
    // the y axis; ties go to x, then y.
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    std::sort(entries.begin(), entries.end(),
              [axis](const Entry& a, const Entry& b) { return a.bounds.min[axis] < b.bounds.min[axis]; });

    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> triggers;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    std::vector<std::pair<ObjectId, ObjectId>> touching;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        // Entries after i start no lower than a does, so the first one that starts past a's end
        // rules out all the rest.
        for (size_t j = i + 1; j < entries.size() && entries[j].bounds.min[axis] <= a.bounds.max[axis]; ++j) {
            const Entry& b = entries[j];
            const bool trigger = a.collider->isTrigger || b.collider->isTrigger;
            // A trigger reports whatever enters it; solids report contacts only when one of
            // them is a moving body: kinematic bodies are placed by the game, not simulated.
            const bool dynamic =
                (a.body != nullptr && !a.body->isKinematic) || (b.body != nullptr && !b.body->isKinematic);
            // A kinematic body against a plain wall stops here, while the same body against a
            // non-kinematic one goes on.
            if (!trigger && !dynamic) continue;
            if (!Overlaps(a.bounds, b.bounds)) continue;
            // Parts of one body never report against each other.
            if (a.body != nullptr && a.body == b.body) continue;
            if (Related(a.collider->Owner(), b.collider->Owner())) continue;
            // The exact shape test costs the most, so it runs after the bounds, body and family
            // checks.
            if (!a.collider->Overlaps(*b.collider)) continue;
            // A trigger pair skips the contact list and is therefore reported anew in each step it
            // lasts.
            if (trigger) {
                triggers.emplace_back(a.collider, b.collider);
                continue;
            }
            // Keyed with the lower slot first, so the pair reads the same in either order.
            const ObjectId ia = a.collider->Id();
            const ObjectId ib = b.collider->Id();
            // Slots 7 and 3 are stored as {3, 7} whichever comes first in the sort, so the search
            // in the last step's contacts finds them.
            const std::pair<ObjectId, ObjectId> pair = ia.index < ib.index ? std::pair{ia, ib} : std::pair{ib, ia};
            touching.push_back(pair);
            if (std::find(contacts_.begin(), contacts_.end(), pair) == contacts_.end())
                entered.emplace_back(a.collider, b.collider);
        }
    }
    // Pairs that no longer touch vanish with the old list, which lets them enter again later.
    contacts_ = std::move(touching);

    // Reports run after the sweep: handlers may create or destroy objects.
    for (auto& [a, b] : triggers) {
        if (a && b) Send(*a, *b, &Behaviour::OnTriggerStay);
        // The test is repeated since handlers of the first report may have destroyed a or b.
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
    // The caller's hit is written only when something was struck.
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
