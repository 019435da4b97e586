// Index:
//   helpers: reports, cheap rejects
//   bodies and colliders
//   shapes
//   the world's index
//   queries
//   the step: overlaps, contacts and their reports
//   queries on the running world

#include "engine/physics/physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"

namespace engine {
// [SECTION] helpers: reports, cheap rejects
namespace {
bool Related(const Node& a, const Node& b) {
    for (const Node* p = &a; p != nullptr; p = p->Parent())
        if (p == &b) return true;
    for (const Node* p = &b; p != nullptr; p = p->Parent())
        if (p == &a) return true;
    return false;
}

// Calls a report on every live behaviour of `self`'s object; handlers may destroy objects.
template <class Report>
void Send(Collider& self, Collider& other, Report report) {
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& c : self.Owner().Parts())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(b);
    for (const auto& r : receivers)
        if (Behaviour* b = r.Get(); b != nullptr && b->IsActiveAndEnabled()) (b->*report)(other);
}

// Cheap reject before the exact tests: can the ray (or a sphere of `grow` swept along it) reach
// the bounds within maxDistance? Errs on the side of yes.
bool MayReach(const Ray& ray, float maxDistance, const Aabb& bounds, float grow = 0.0f) {
    const float len = glm::length(ray.direction);
    if (!(len > 0.0f)) return true;  // let the exact test judge a bad ray
    const Vector3 d = ray.direction / len;
    float tmin = 0.0f;
    float tmax = maxDistance;
    for (int a = 0; a < 3; ++a) {
        const float lo = bounds.min[a] - grow;
        const float hi = bounds.max[a] + grow;
        if (std::fabs(d[a]) < 1e-12f) {
            if (ray.origin[a] < lo || ray.origin[a] > hi) return false;
            continue;
        }
        float t1 = (lo - ray.origin[a]) / d[a];
        float t2 = (hi - ray.origin[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax + 1e-4f) return false;
    }
    return true;
}

bool MayTouch(const Sphere& sphere, const Aabb& bounds) {
    const Vector3 nearest = glm::clamp(sphere.center, bounds.min, bounds.max);
    const Vector3 gap = sphere.center - nearest;
    const float r = sphere.radius + 1e-4f;
    return glm::dot(gap, gap) <= r * r;
}

float MaxAbs(const Vector3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
}  // namespace

// [SECTION] bodies and colliders
// A body that comes or goes changes what the colliders below it report: marking the object
// as changed sends the physics index to look at them again.
void Rigidbody::OnAttached() {
    ++epoch_;
    GetTransform().MarkChanged();
}

void Rigidbody::OnDetached() {
    ++epoch_;
    GetTransform().MarkChanged();
}

Node& RaycastHit::Object() const {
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

bool Collider::LiveAndFresh() const {
    if (!enabled) return false;
    std::uint64_t latest = 0;
    for (const Node* o = &Owner(); o != nullptr; o = o->Parent()) {
        if (!o->IsActiveSelf()) return false;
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
    const std::uint64_t now = Transform::Clock();
    cachedBounds_ = ComputeWorldShape();
    cachedBody_ = nullptr;
    for (Node* o = &Owner(); o != nullptr && cachedBody_ == nullptr; o = o->Parent())
        cachedBody_ = o->GetPart<Rigidbody>();
    cachedAt_ = now;
    verifiedAt_ = now;
    cachedBodyEpoch_ = Rigidbody::Epoch();
    cached_ = true;
}

bool Collider::Live() const {
    return enabled && Owner().IsActiveInTree();
}

void Collider::OnAttached() {
    ++Owner().colliderCount_;
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Add(*this);
}

void Collider::OnDetached() {
    --Owner().colliderCount_;
    if (world_ != nullptr) world_->Remove(*this);
}

// [SECTION] shapes

namespace {
// The geometry queries by overload, so that a ShapeCollider finds the one for its shape.
std::optional<Hit> RaycastShape(const Ray& ray, const Obb& box, float maxDistance) {
    return RaycastObb(ray, box, maxDistance);
}
std::optional<Hit> RaycastShape(const Ray& ray, const Sphere& sphere, float maxDistance) {
    return RaycastSphere(ray, sphere, maxDistance);
}
std::optional<Hit> SphereCastShape(const Ray& ray, float radius, const Obb& box, float maxDistance) {
    return SphereCastObb(ray, radius, box, maxDistance);
}
std::optional<Hit> SphereCastShape(const Ray& ray, float radius, const Sphere& sphere, float maxDistance) {
    return SphereCastSphere(ray, radius, sphere, maxDistance);
}
bool OverlapShapes(const Sphere& a, const Sphere& b) {
    return OverlapSphereSphere(a, b);
}
bool OverlapShapes(const Sphere& sphere, const Obb& box) {
    return OverlapSphereObb(sphere, box);
}
bool OverlapShapes(const Obb& box, const Sphere& sphere) {
    return OverlapSphereObb(sphere, box);
}
bool OverlapShapes(const Obb& a, const Obb& b) {
    return OverlapObbObb(a, b);
}
}  // namespace

template <class Shape>
const Shape& ShapeCollider<Shape>::WorldShape() const {
    EnsureFresh();
    return shape_;
}

template <class Shape>
std::optional<Hit> ShapeCollider<Shape>::Raycast(const Ray& ray, float maxDistance) const {
    return RaycastShape(ray, WorldShape(), maxDistance);
}

template <class Shape>
std::optional<Hit> ShapeCollider<Shape>::SphereCast(const Ray& ray, float radius, float maxDistance) const {
    return SphereCastShape(ray, radius, WorldShape(), maxDistance);
}

template <class Shape>
bool ShapeCollider<Shape>::Overlaps(const Sphere& sphere) const {
    return OverlapShapes(sphere, WorldShape());
}

template <class Shape>
bool ShapeCollider<Shape>::Overlaps(const Collider& other) const {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&other))
        return OverlapShapes(WorldShape(), box->WorldShape());
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&other))
        return OverlapShapes(WorldShape(), sphere->WorldShape());
    return false;
}

template class ShapeCollider<Obb>;
template class ShapeCollider<Sphere>;

Aabb BoxCollider::ComputeWorldShape() const {
    const Transform::Pose pose = GetTransform().WorldPose();
    const Vector3 scale = glm::abs(pose.scale);
    shape_ = Obb{pose.position + pose.rotation * (pose.scale * center), pose.rotation, glm::abs(size) * 0.5f * scale};
    center_ = center;
    size_ = size;
    return Aabb::Of(shape_);
}

Aabb SphereCollider::ComputeWorldShape() const {
    const Transform::Pose pose = GetTransform().WorldPose();
    shape_ = Sphere{pose.position + pose.rotation * (pose.scale * center), radius * MaxAbs(pose.scale)};
    center_ = center;
    radius_ = radius;
    return Aabb::Of(shape_);
}

// [SECTION] the world's index

namespace {
constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};
constexpr std::uint32_t kLeafSize = 4;

Aabb Union(const Aabb& a, const Aabb& b) {
    return Aabb{glm::min(a.min, b.min), glm::max(a.max, b.max)};
}
}  // namespace

PhysicsWorld::~PhysicsWorld() {
    for (Entry& e : entries_)
        if (e.collider != nullptr) e.collider->world_ = nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    collider.world_ = this;
    collider.slot_ = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(Entry{&collider});
    dirty_.push_back(collider.slot_);
}

void PhysicsWorld::Remove(Collider& collider) {
    Entry& e = entries_[collider.slot_];
    e.collider = nullptr;
    e.inTree = false;
    e.loose = false;
    collider.world_ = nullptr;
    ++dead_;
    ++boundsVersion_;
}

void PhysicsWorld::MarkDirty(std::uint32_t slot) const {
    Entry& e = entries_[slot];
    if (e.dirty) return;
    e.dirty = true;
    dirty_.push_back(slot);
}

int PhysicsWorld::IndexedCount() const {
    Sync();
    int n = 0;
    for (const Entry& e : entries_) n += e.collider != nullptr && e.inTree ? 1 : 0;
    return n;
}

void PhysicsWorld::Compact() {
    if (dead_ == 0) return;
    std::vector<std::uint32_t> moved(entries_.size(), kNoSlot);
    std::uint32_t next = 0;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].collider == nullptr) continue;
        moved[i] = next;
        entries_[i].collider->slot_ = next;
        entries_[next++] = entries_[i];
    }
    entries_.resize(next);
    const auto remap = [&](std::vector<std::uint32_t>& slots) {
        std::erase_if(slots, [&](std::uint32_t& s) {
            s = moved[s];
            return s == kNoSlot;
        });
    };
    remap(dirty_);
    remap(loose_);
    goneLeaves_ = 0;
    for (std::uint32_t& s : leafSlots_) {
        s = s == kNoSlot ? kNoSlot : moved[s];
        goneLeaves_ += s == kNoSlot ? 1 : 0;
    }
    dead_ = 0;
    ++boundsVersion_;
}

void PhysicsWorld::Sync() const {
    bool overflowed = false;
    Transform::TakeChanged(changed_, overflowed);
    if (overflowed) {
        for (std::uint32_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].collider != nullptr) MarkDirty(i);
    } else {
        // A moved object moves its whole subtree.
        for (const ObjectId id : changed_) {
            auto* root = static_cast<Node*>(Object::Lookup(id));
            if (root == nullptr) continue;
            walk_.clear();
            walk_.push_back(root);
            while (!walk_.empty()) {
                Node* o = walk_.back();
                walk_.pop_back();
                if (o->HasColliders())
                    for (const auto& c : o->Parts())
                        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->world_ == this)
                            MarkDirty(collider->slot_);
                for (int i = o->ChildCount() - 1; i >= 0; --i) walk_.push_back(o->GetChild(i));
            }
        }
    }
    std::size_t movedNow = 0;
    for (const std::uint32_t slot : dirty_) {
        Entry& e = entries_[slot];
        e.dirty = false;
        if (e.collider == nullptr) continue;
        const Aabb bounds = e.collider->WorldBounds();
        e.body = e.collider->AttachedRigidbody();
        // Set again to where it was (movers often do): the tree still holds it rightly.
        if (e.inTree && bounds.min == e.bounds.min && bounds.max == e.bounds.max) continue;
        e.bounds = bounds;
        e.inTree = false;
        if (!e.loose) {
            e.loose = true;
            loose_.push_back(slot);
        }
        ++movedNow;
    }
    if (!dirty_.empty()) ++boundsVersion_;
    dirty_.clear();
    // Rebuild once many of the moved colliders have settled (while most are still moving the
    // list beside the tree is as quick to search), or when the tree is mostly gone colliders.
    const std::size_t settled = loose_.size() > movedNow ? loose_.size() - movedNow : 0;
    const std::size_t inTree = entries_.size() - loose_.size();
    if (settled >= std::max<std::size_t>(32, inTree / 4) || goneLeaves_ > 32 + leafSlots_.size() / 2) Rebuild();
}

void PhysicsWorld::Rebuild() const {
    leafSlots_.clear();
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        e.inTree = e.collider != nullptr;
        e.loose = false;
        if (e.inTree) leafSlots_.push_back(i);
    }
    loose_.clear();
    goneLeaves_ = 0;
    nodes_.clear();
    if (!leafSlots_.empty()) BuildNode(0, static_cast<std::uint32_t>(leafSlots_.size()));
}

std::uint32_t PhysicsWorld::BuildNode(std::uint32_t first, std::uint32_t count) const {
    const auto at = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(BvhNode{});
    Aabb bounds = entries_[leafSlots_[first]].bounds;
    Aabb centers{(bounds.min + bounds.max) * 0.5f, (bounds.min + bounds.max) * 0.5f};
    for (std::uint32_t i = first + 1; i < first + count; ++i) {
        const Aabb& b = entries_[leafSlots_[i]].bounds;
        bounds = Union(bounds, b);
        const Vector3 c = (b.min + b.max) * 0.5f;
        centers = Aabb{glm::min(centers.min, c), glm::max(centers.max, c)};
    }
    if (count <= kLeafSize) {
        nodes_[at] = BvhNode{bounds, first, count, 0};
        return at;
    }
    // Split at the median centre along the axis where the centres spread most.
    const Vector3 spread = centers.max - centers.min;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const std::uint32_t half = count / 2;
    const auto begin = leafSlots_.begin() + first;
    std::nth_element(begin, begin + half, begin + count, [&](std::uint32_t a, std::uint32_t b) {
        const Aabb& ba = entries_[a].bounds;
        const Aabb& bb = entries_[b].bounds;
        return ba.min[axis] + ba.max[axis] < bb.min[axis] + bb.max[axis];
    });
    BuildNode(first, half);
    const std::uint32_t right = BuildNode(first + half, count - half);
    nodes_[at] = BvhNode{bounds, 0, 0, right};
    return at;
}

template <class MayHit>
void PhysicsWorld::Candidates(const MayHit& mayHit, bool sync) const {
    if (sync) Sync();
    candidates_.clear();
    if (!nodes_.empty()) {
        std::uint32_t stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const BvhNode& n = nodes_[stack[--top]];
            if (!mayHit(n.bounds)) continue;
            if (n.count > 0) {
                for (std::uint32_t i = n.first; i < n.first + n.count; ++i) {
                    const std::uint32_t slot = leafSlots_[i];
                    if (slot != kNoSlot && entries_[slot].inTree && mayHit(entries_[slot].bounds))
                        candidates_.push_back(slot);
                }
                continue;
            }
            stack[top++] = n.right;
            stack[top++] = static_cast<std::uint32_t>(&n - nodes_.data()) + 1;
        }
    }
    for (const std::uint32_t slot : loose_)
        if (entries_[slot].collider != nullptr && mayHit(entries_[slot].bounds)) candidates_.push_back(slot);
    std::sort(candidates_.begin(), candidates_.end());
}

// [SECTION] queries
std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance) const {
    Candidates([&](const Aabb& b) { return MayReach(ray, maxDistance, b); });
    std::optional<RaycastHit> best;
    for (const std::uint32_t slot : candidates_) {
        Collider* c = entries_[slot].collider;
        if (!c->Live()) continue;
        const float limit = best ? best->distance : maxDistance;
        if (!MayReach(ray, limit, c->WorldBounds())) continue;
        if (auto hit = c->Raycast(ray, limit); hit && (!best || hit->distance < best->distance))
            best = RaycastHit{c, hit->distance, hit->point, hit->normal};
    }
    return best;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance) const {
    Candidates([&](const Aabb& b) { return MayReach(ray, maxDistance, b); });
    std::vector<RaycastHit> out;
    for (const std::uint32_t slot : candidates_) {
        Collider* c = entries_[slot].collider;
        if (!c->Live() || !MayReach(ray, maxDistance, c->WorldBounds())) continue;
        if (auto hit = c->Raycast(ray, maxDistance))
            out.push_back(RaycastHit{c, hit->distance, hit->point, hit->normal});
    }
    return out;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Ray& ray, float radius, float maxDistance) const {
    Candidates([&](const Aabb& b) { return MayReach(ray, maxDistance, b, radius); });
    std::vector<RaycastHit> out;
    for (const std::uint32_t slot : candidates_) {
        Collider* c = entries_[slot].collider;
        if (!c->Live() || !MayReach(ray, maxDistance, c->WorldBounds(), radius)) continue;
        if (auto hit = c->SphereCast(ray, radius, maxDistance))
            out.push_back(RaycastHit{c, hit->distance, hit->point, hit->normal});
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius) const {
    const Sphere s{center, radius};
    Candidates([&](const Aabb& b) { return MayTouch(s, b); });
    std::vector<Collider*> out;
    for (const std::uint32_t slot : candidates_) {
        Collider* c = entries_[slot].collider;
        if (c->Live() && MayTouch(s, c->WorldBounds()) && c->Overlaps(s)) out.push_back(c);
    }
    return out;
}

// [SECTION] the step: overlaps, contacts and their reports
void PhysicsWorld::Step() {
    Sync();
    if (!GatherStepKeys()) {
        ForgetReports();
        return;
    }
    std::vector<ColliderPair> entered;
    if (stepKeys_ != lastStepKeys_ || boundsVersion_ != lastStepVersion_) SweepPairs(entered);
    // Else unchanged since the last step: the same overlaps, and no solid pair that just touched.
    SendReports(entered);
}

// One pass over the colliders: who takes part, and whether a collider's settings (center,
// size, radius: plain fields) changed, which the index then reads again. True when any of
// them can report.
bool PhysicsWorld::GatherStepKeys() {
    stepKeys_.clear();
    bool anyReports = false;
    bool resized = false;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.collider == nullptr) continue;
        if (!e.dirty && !e.collider->SettingsUnchanged()) {
            MarkDirty(i);
            resized = true;
        }
        if (!e.collider->Live()) continue;
        const bool kinematic = e.body == nullptr || e.body->isKinematic;
        stepKeys_.push_back(StepKey{e.collider, e.collider->isTrigger, e.body, kinematic});
        anyReports = anyReports || e.collider->isTrigger || !kinematic;
    }
    if (resized) Sync();
    return anyReports;
}

void PhysicsWorld::ForgetReports() {
    contacts_.clear();
    lastStepKeys_.clear();
    lastTriggers_.clear();
    lastStepVersion_ = ~std::uint64_t{0};
}

// The step's colliders sorted along the axis on which their bounds spread most.
void PhysicsWorld::SortForSweep(std::vector<SweepItem>& items) const {
    items.reserve(stepKeys_.size());
    Vector3 lo(1e30f);
    Vector3 hi(-1e30f);
    for (const StepKey& k : stepKeys_) {
        items.push_back(SweepItem{k.collider, entries_[k.collider->slot_].bounds, k.body});
        lo = glm::min(lo, items.back().bounds.min);
        hi = glm::max(hi, items.back().bounds.max);
    }
    const Vector3 spread = hi - lo;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    std::sort(items.begin(), items.end(),
              [axis](const SweepItem& a, const SweepItem& b) { return a.bounds.min[axis] < b.bounds.min[axis]; });
}

// Something moved, came, went or changed: sweep and prune, testing pairs only when their
// bounds meet. Keeps the step's overlaps and lists the solid pairs that just touched.
void PhysicsWorld::SweepPairs(std::vector<ColliderPair>& entered) {
    std::vector<SweepItem> items;
    SortForSweep(items);

    // The pairs are those of sweeping the sorted list (each item against the later ones
    // whose bounds meet its own), found through the index rather than along one axis:
    // a block of cubes shares every interval of its columns.
    if (loose_.size() > 32) Rebuild();  // a query per collider: put them all in the tree first
    rankOfSlot_.assign(entries_.size(), -1);
    for (size_t r = 0; r < items.size(); ++r) rankOfSlot_[items[r].collider->slot_] = static_cast<int>(r);
    std::vector<ColliderPair> triggers;
    std::vector<std::pair<ObjectId, ObjectId>> touching;
    std::vector<int> later;
    for (size_t i = 0; i < items.size(); ++i) {
        const SweepItem& a = items[i];
        Candidates([&](const Aabb& box) { return Overlaps(box, a.bounds); }, false);
        later.clear();
        for (const std::uint32_t slot : candidates_)
            if (const int r = rankOfSlot_[slot]; r > static_cast<int>(i)) later.push_back(r);
        std::sort(later.begin(), later.end());
        for (const int j : later) TestPair(a, items[static_cast<size_t>(j)], triggers, touching, entered);
    }
    contacts_ = std::move(touching);
    lastTriggers_ = std::move(triggers);
    std::swap(lastStepKeys_, stepKeys_);
    lastStepVersion_ = boundsVersion_;
}

// Files a pair whose bounds may meet: as a trigger overlap, or as a touching solid pair (and
// one that just touched when it did not last step).
void PhysicsWorld::TestPair(const SweepItem& a, const SweepItem& b, std::vector<ColliderPair>& triggers,
                            std::vector<std::pair<ObjectId, ObjectId>>& touching,
                            std::vector<ColliderPair>& entered) const {
    const bool trigger = a.collider->isTrigger || b.collider->isTrigger;
    // A trigger reports whatever enters it; solids report contacts only when one of
    // them is a moving body: kinematic bodies are placed by the game, not simulated.
    const bool dynamic = (a.body != nullptr && !a.body->isKinematic) || (b.body != nullptr && !b.body->isKinematic);
    if (!trigger && !dynamic) return;
    if (!Overlaps(a.bounds, b.bounds)) return;
    // Parts of one body never report against each other.
    if (a.body != nullptr && a.body == b.body) return;
    if (Related(a.collider->Owner(), b.collider->Owner())) return;
    if (!a.collider->Overlaps(*b.collider)) return;
    if (trigger) {
        triggers.emplace_back(a.collider, b.collider);
        return;
    }
    // Keyed with the lower slot first, so the pair reads the same in either order.
    const ObjectId ia = a.collider->Id();
    const ObjectId ib = b.collider->Id();
    const std::pair<ObjectId, ObjectId> pair = ia.index < ib.index ? std::pair{ia, ib} : std::pair{ib, ia};
    touching.push_back(pair);
    if (std::find(contacts_.begin(), contacts_.end(), pair) == contacts_.end())
        entered.emplace_back(a.collider, b.collider);
}

// Reports run after the sweep: handlers may create or destroy objects. The list is copied
// because a handler may move something, and the next step must sweep again.
void PhysicsWorld::SendReports(const std::vector<ColliderPair>& entered) const {
    const auto triggers = lastTriggers_;
    for (const auto& [a, b] : triggers) {
        if (a && b) Send(*a, *b, &Behaviour::OnOverlap);
        if (a && b) Send(*b, *a, &Behaviour::OnOverlap);
    }
    for (const auto& [a, b] : entered) {
        if (a && b) Send(*a, *b, &Behaviour::OnContact);
        if (a && b) Send(*b, *a, &Behaviour::OnContact);
    }
}

// [SECTION] queries on the running world

static const PhysicsWorld& Running() {
    assert(PhysicsWorld::Current() != nullptr && "no engine running");
    return *PhysicsWorld::Current();
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    auto best = Running().Raycast(ray, maxDistance);
    if (!best) return false;
    hit = *best;
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
    return Running().RaycastAll(ray, maxDistance);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance) {
    return Running().SphereCastAll(ray, radius, maxDistance);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius) {
    return Running().OverlapSphere(center, radius);
}

}  // namespace engine
