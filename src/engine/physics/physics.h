#pragma once
// Colliders and physics queries. There is no dynamics: colliders are boxes and spheres on
// objects; queries find candidates in a bounding-volume tree over the colliders' world bounds
// (colliders that moved since it was built are kept beside it in a short list), and each
// fixed step reports lasting trigger overlaps and new contacts between solid colliders.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/part.h"
#include "engine/core/ref.h"
#include "engine/physics/geometry.h"

namespace engine {

class Collider;
class PhysicsWorld;

/// Marks an object as a body; colliders on it or below it report it as attached.
class Rigidbody : public Part {
public:
    /// Kinematic bodies are placed by the game: they report triggers, never contacts.
    bool isKinematic = true;

    /// Goes up whenever a body is attached or detached anywhere (colliders cache theirs).
    static std::uint64_t Epoch() { return epoch_; }

private:
    void OnAttached() override;
    void OnDetached() override;
    static inline std::uint64_t epoch_ = 0;
};

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0.0f;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Node& Object() const;
};

class Collider : public Part {
public:
    bool isTrigger = false;
    bool enabled = true;

    /// Nearest Rigidbody on this object or an ancestor, or nullptr.
    Rigidbody* AttachedRigidbody() const;
    /// Takes part in queries: enabled and its object active in the hierarchy.
    bool Live() const;
    /// Live(), and the cached world shape brought up to date, in one walk up the chain.
    bool LiveAndFresh() const;

    /// World-axis bounds of the collider as it stands now.
    const Aabb& WorldBounds() const;
    virtual std::optional<Hit> Raycast(const Ray& ray, float maxDistance) const = 0;
    virtual std::optional<Hit> SphereCast(const Ray& ray, float radius, float maxDistance) const = 0;
    virtual bool Overlaps(const Sphere& sphere) const = 0;
    virtual bool Overlaps(const Collider& other) const = 0;

protected:
    // World shapes are cached: a query over a thousand colliders must not walk every chain
    // and compose every pose again. The cache holds while no transform on the chain changed
    // (Transform stamps), no body came or went, and the collider's own settings are the same.
    void EnsureFresh() const;
    void Refresh() const;
    /// Computes the world shape and returns its bounds.
    virtual Aabb ComputeWorldShape() const = 0;
    /// True while the settings the cached shape was made from are unchanged.
    virtual bool SettingsUnchanged() const = 0;

private:
    friend class PhysicsWorld;
    void OnAttached() override;
    void OnDetached() override;

    PhysicsWorld* world_ = nullptr;  // the world whose index holds this collider
    std::uint32_t slot_ = 0;         // its place there
    mutable bool cached_ = false;
    mutable std::uint64_t cachedAt_ = 0;
    mutable std::uint64_t verifiedAt_ = 0;  // the clock when the cache was last found fresh
    mutable std::uint64_t cachedBodyEpoch_ = 0;
    mutable Rigidbody* cachedBody_ = nullptr;
    mutable Aabb cachedBounds_;
};

/// A collider whose world shape is a `Shape` (Obb or Sphere); every query tests that shape.
template <class Shape>
class ShapeCollider : public Collider {
public:
    /// The world shape as it stands now.
    const Shape& WorldShape() const;
    std::optional<Hit> Raycast(const Ray& ray, float maxDistance) const override;
    std::optional<Hit> SphereCast(const Ray& ray, float radius, float maxDistance) const override;
    bool Overlaps(const Sphere& sphere) const override;
    bool Overlaps(const Collider& other) const override;

protected:
    mutable Shape shape_;  // made by ComputeWorldShape
};

class BoxCollider final : public ShapeCollider<Obb> {
public:
    Vector3 center{0.0f};  ///< local
    Vector3 size{1.0f};    ///< local, before the object's scale

private:
    Aabb ComputeWorldShape() const override;
    bool SettingsUnchanged() const override { return center_ == center && size_ == size; }
    // The settings the shape was made from sit beside the settings: every step compares them.
    mutable Vector3 center_{0.0f};
    mutable Vector3 size_{0.0f};
};

class SphereCollider final : public ShapeCollider<Sphere> {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;

private:
    Aabb ComputeWorldShape() const override;
    bool SettingsUnchanged() const override { return center_ == center && radius_ == radius; }
    mutable Vector3 center_{0.0f};
    mutable float radius_ = 0.0f;
};

extern template class ShapeCollider<Obb>;
extern template class ShapeCollider<Sphere>;

/// The colliders of the world and the queries over them.
///
/// Results and their order are those of testing every collider in the order they were added:
/// the index only leaves out colliders whose bounds the query cannot reach. It learns what
/// moved from the transforms' change list; a collider's center, size or radius changed after
/// it was first indexed is seen at the next fixed step.
class PhysicsWorld {
public:
    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    void Add(Collider& collider);
    /// Forgets destroyed colliders (end of frame).
    void Compact();

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;
    /// Every hit within the distance, in no particular order.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance) const;
    /// Every collider a sphere swept along the ray touches, in no particular order.
    std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance) const;
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius) const;

    /// One fixed step: sends OnOverlap for every overlap involving a trigger (to the
    /// behaviours of both objects) and OnContact for solid pairs that just touched.
    void Step();

    int ColliderCount() const { return static_cast<int>(entries_.size()); }
    /// How many colliders the tree holds (the rest are in the list of those that moved).
    int IndexedCount() const;

    /// The running engine's physics; nullptr when no engine runs.
    static PhysicsWorld* Current() { return current_; }

private:
    friend class Collider;
    friend class Engine;
    static inline PhysicsWorld* current_ = nullptr;
    struct Entry {
        Collider* collider = nullptr;  // null once it left the world
        Aabb bounds;                   // its world bounds as the index knows them
        const Rigidbody* body = nullptr;
        bool inTree = false;
        bool loose = false;  // listed in loose_
        bool dirty = true;   // bounds (and body) must be read again
    };
    struct BvhNode {
        Aabb bounds;
        std::uint32_t first = 0;  // leaves: a range of leafSlots_
        std::uint32_t count = 0;  // 0 for an inner node, whose children are this + 1 and `right`
        std::uint32_t right = 0;
    };
    /// A step's live collider with what decides its reports.
    struct StepKey {
        Collider* collider;
        bool trigger;
        const Rigidbody* body;
        bool kinematic;
        bool operator==(const StepKey&) const = default;
    };
    using ColliderPair = std::pair<Ref<Collider>, Ref<Collider>>;
    struct SweepItem {
        Collider* collider;
        Aabb bounds;
        const Rigidbody* body;
    };

    void Remove(Collider& collider);
    void MarkDirty(std::uint32_t slot) const;
    /// Reads what moved since the last look and brings the index up to date.
    void Sync() const;
    void Rebuild() const;
    std::uint32_t BuildNode(std::uint32_t first, std::uint32_t count) const;
    /// Slots of every indexed collider whose bounds `mayHit` accepts, ascending (the order the
    /// colliders were added), into candidates_.
    template <class MayHit>
    void Candidates(const MayHit& mayHit, bool sync = true) const;

    // the step
    bool GatherStepKeys();
    void ForgetReports();
    void SortForSweep(std::vector<SweepItem>& items) const;
    void SweepPairs(std::vector<ColliderPair>& entered);
    void TestPair(const SweepItem& a, const SweepItem& b, std::vector<ColliderPair>& triggers,
                  std::vector<std::pair<ObjectId, ObjectId>>& touching, std::vector<ColliderPair>& entered) const;
    void SendReports(const std::vector<ColliderPair>& entered) const;

    // In the order the colliders were added. The index is a cache over the colliders that
    // queries bring up to date, hence mutable.
    mutable std::vector<Entry> entries_;
    mutable std::vector<std::uint32_t> dirty_;  // slots whose bounds must be read again
    mutable std::vector<std::uint32_t> loose_;  // live slots not in the tree
    mutable std::vector<BvhNode> nodes_;
    mutable std::vector<std::uint32_t> leafSlots_;  // kNoSlot where a collider has left
    mutable std::vector<ObjectId> changed_;
    mutable std::vector<std::uint32_t> candidates_;
    std::vector<int> rankOfSlot_;  // a step's sorted place of each live collider, -1 for none
    mutable std::vector<Node*> walk_;
    mutable std::uint64_t boundsVersion_ = 0;  // goes up whenever any entry's bounds were re-read
    mutable std::size_t goneLeaves_ = 0;       // leaves whose collider has left
    std::size_t dead_ = 0;

    // What the last step saw, to replay its reports while nothing changed.
    std::vector<StepKey> stepKeys_;
    std::vector<StepKey> lastStepKeys_;
    std::uint64_t lastStepVersion_ = ~std::uint64_t{0};
    std::vector<ColliderPair> lastTriggers_;
    std::vector<std::pair<ObjectId, ObjectId>> contacts_;  // solid pairs touching last step
};

/// Queries on the running engine's world, named as the game reads them.
namespace Physics {
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f);
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e30f);
std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = 1e30f);
std::vector<Collider*> OverlapSphere(const Vector3& center, float radius);
}  // namespace Physics

}  // namespace engine
