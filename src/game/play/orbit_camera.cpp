#include "game/play/orbit_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/redraw.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "game/board/board.h"
#include "game/play/play_area.h"
#include "game/rules/cell_name.h"

using namespace engine;

namespace {

constexpr float kTiltUp = 75.0f;    // most the pivot tilts to look down on the board
constexpr float kTiltDown = 45.0f;  // most it tilts the other way
constexpr float kPivotYaw = 180.0f;
constexpr float kPullInTime = 0.05f;  // smoothing time when something comes between
constexpr float kProbeRadius = 0.1f;
// The angle the narrower side of the screen sees: narrow enough that the cubes at the back of
// a group look nearly as large as those in front.
constexpr float kNarrowSideFov = 14.0f;
// At the nearest zoom a card's face is this share of the screen's width.
constexpr float kNearCardShare = 1.0f / 3.0f;
// A new group is looked for from the angle as it stands, then this many degrees either way,
// and so on round to the far side.
constexpr float kClearViewStep = 30.0f;
constexpr int kClearViewSteps = 6;
// The zoom's range with nothing to frame: out to four times the distance, in to a quarter.
constexpr float kUnframedZoomOut = 0.25f;
constexpr float kUnframedZoomIn = 4.0f;
// Closer than this the eased turn, follow and framing take their goal: an exponential ease never
// gets there, and a camera that moves by a rounding error each frame makes every frame a new picture.
constexpr float kSettleDegrees = 0.01f;
constexpr float kSettleDistance = 2.0e-3f;  // a sixth of a pixel at 540 x 960
constexpr float kSettleZoom = 1.0e-4f;      // of the zoom's logarithm

// `current` eased toward `goal` by `t`, or `goal` once they are as good as one.
Quaternion EaseTurn(const Quaternion& current, const Quaternion& goal, float t) {
    const Quaternion next = Slerp(current, goal, t);
    const float cosine = std::min(1.0f, std::abs(glm::dot(next, goal)));
    return 2.0f * std::acos(cosine) * Scalar::kRadToDeg < kSettleDegrees ? goal : next;
}

// Turns `t` to `rotation`, and keeps the frames coming while it turns.
void Settle(Transform& t, const Quaternion& rotation) {
    if (t.LocalRotation() == rotation) return;
    t.SetLocalRotation(rotation);
    Redraw::Animate();
}

// Scalar::SmoothDamp that arrives: within `close` of the goal and moving less than that a frame,
// it is the goal and stops.
float DampToRest(float current, float goal, float& velocity, float smoothTime, float dt, float close) {
    const float next = Scalar::SmoothDamp(current, goal, velocity, smoothTime, dt);
    if (std::abs(next - goal) < close && std::abs(velocity) * dt < close) {
        velocity = 0.0f;
        return goal;
    }
    return next;
}

// Solid, and not a removed cube on its way out.
bool Obstructs(const Collider& c) {
    if (c.isTrigger) return false;
    const Node* cube = c.Owner().Parent();
    return cube == nullptr || !IsCubeLeavingPlay(cube->Name());
}

// How far behind `from` (along -forward) the camera may stand, up to `length`: the depth of the
// nearest obstruction between, which sets `blocked`. The probe starts `lead` ahead of `from`.
float ClearDepth(const Vector3& from, const Vector3& forward, float lead, float length, bool& blocked) {
    Ray ray{from + forward * lead, -forward};

    const auto overlapping = Physics::OverlapSphere(ray.origin, kProbeRadius);
    const bool startsInside =
        std::any_of(overlapping.begin(), overlapping.end(), [](const Collider* c) { return Obstructs(*c); });

    // Starting inside a collider a swept sphere would stop at once; a thin ray from a little
    // further forward still finds what lies behind.
    std::vector<RaycastHit> hits;
    if (startsInside) {
        ray.origin += forward * kProbeRadius;
        hits = Physics::RaycastAll(ray, std::max(0.0f, length + lead - kProbeRadius));
    } else {
        hits = Physics::SphereCastAll(ray, kProbeRadius, length + lead + kProbeRadius);
    }

    float depth = length;
    float nearest = std::numeric_limits<float>::infinity();
    blocked = false;
    for (const RaycastHit& hit : hits) {
        if (hit.distance >= nearest || !Obstructs(*hit.collider)) continue;
        nearest = hit.distance;
        depth = glm::dot(from - hit.point, forward);
        blocked = true;
    }
    return depth;
}

}  // namespace

float OrbitCamera::FieldOfViewFor(float aspect) {
    if (!(aspect > 0.0f) || aspect >= 1.0f) return kNarrowSideFov;
    const float tanHalf = std::tan(kNarrowSideFov * 0.5f * Scalar::kDegToRad) / aspect;
    return 2.0f * std::atan(tanHalf) * Scalar::kRadToDeg;
}

void OrbitCamera::OnCreate() {
    Camera* camera = Owner().FindPart<Camera>();
    camera_ = camera;
    pivot_ = camera != nullptr ? camera->Owner().Parent() : nullptr;
    if (camera == nullptr || pivot_.Get() == nullptr)
        Log::Warning("play", "orbit camera " + Owner().Name() + " has no camera under a pivot");
}

void OrbitCamera::OnStart() {
    const Camera* camera = camera_.Get();
    if (camera == nullptr) return;
    const Vector3 laidOut = camera->Owner().GetTransform().LocalPosition();
    laidOutDistance_ = glm::length(laidOut);
    depth_ = -laidOut.z;
    offset_ = Vector2(laidOut.x, laidOut.y);
}

void OrbitCamera::OnUpdate() {
    Turn();
}

// Follow first: the framing and the probe start from where the pivot stands this frame.
void OrbitCamera::AfterUpdate() {
    Follow(FrameClock::frameTime);
    PlaceCamera(FrameClock::frameTime);
}

void OrbitCamera::Turn() {
    // Time stopped (pause): the camera holds its view.
    if (FrameClock::speed < std::numeric_limits<float>::denorm_min()) return;

    lookAngle_ += context_.orbitCamera.turnInput * turnSpeed;
    const Quaternion rigGoal = QuaternionFromEuler(Vector3(0.0f, lookAngle_, 0.0f));
    tiltAngle_ -= context_.orbitCamera.tiltInput * turnSpeed;
    tiltAngle_ = Scalar::Clamp(tiltAngle_, -kTiltDown, kTiltUp);
    const Quaternion pivotGoal = QuaternionFromEuler(Vector3(tiltAngle_, kPivotYaw, 0.0f));

    Transform& rig = GetTransform();
    Node* pivot = pivot_.Get();
    if (turnSmoothing > 0.0f) {
        const float t = turnSmoothing * FrameClock::frameTime;
        if (pivot != nullptr)
            Settle(pivot->GetTransform(), EaseTurn(pivot->GetTransform().LocalRotation(), pivotGoal, t));
        Settle(rig, EaseTurn(rig.LocalRotation(), rigGoal, t));
    } else {
        if (pivot != nullptr) pivot->GetTransform().SetLocalRotation(pivotGoal);
        rig.SetLocalRotation(rigGoal);
    }
}

void OrbitCamera::Follow(float dt) {
    const Node* target = target_.Get();
    if (target == nullptr) return;
    Transform& rig = GetTransform();
    const float t = Scalar::Clamp01(dt * followSpeed);
    const Vector3 goal = target->GetTransform().Position();
    const Vector3 now = rig.Position();
    if (now == goal) return;
    rig.SetPosition(engine::Distance(now, goal) < kSettleDistance ? goal : glm::mix(now, goal, t));
    Redraw::Animate();
}

bool OrbitCamera::GatherBoxes(Board& board) {
    boxes_.clear();
    const int group = board.Select().Group();
    if (group >= 0) board.Groups().AppendCubeBoxes(group, boxes_);
    int subject = group;
    if (boxes_.empty()) {
        // Nothing of the group left (or none chosen yet): the whole board, to choose the next.
        subject = kWholeBoard;
        for (int g = 0; g < board.GroupCount(); ++g) board.Groups().AppendCubeBoxes(g, boxes_);
    }
    if (boxes_.empty()) return false;
    landed_ = board.State().flyInDone;
    if (subject != subject_) {
        // Something new in view opens on the whole of it.
        subject_ = subject;
        newSubject_ = true;
        context_.orbitCamera.zoom = 1.0f;
        obstacles_.clear();
        if (subject != kWholeBoard)
            for (int g = 0; g < board.GroupCount(); ++g)
                if (g != subject) board.Groups().AppendCubeBoxes(g, obstacles_);
    }
    return true;
}

OrbitCamera::Lens OrbitCamera::LensFor(Camera& camera) const {
    const float w = static_cast<float>(std::max(1, Screen::width));
    const float h = static_cast<float>(std::max(1, Screen::height));
    const Rect area = PlayArea();
    const float tanY = std::tan(camera.fieldOfView * 0.5f * Scalar::kDegToRad);
    const float tanX = tanY * camera.Aspect();
    const float keep = 1.0f - 2.0f * kMargin;
    Lens lens;
    lens.halfWindow = Vector2(area.w / w * tanX * keep, area.h / h * tanY * keep);
    // A card of `edge` at depth z spans edge / (2 z tanX) of the screen's width.
    const float edge = boxes_.empty() ? 0.0f : 2.0f * boxes_.front().halfExtents.x;
    lens.cardDepth = edge / (2.0f * tanX * kNearCardShare);
    return lens;
}

ViewFraming OrbitCamera::FrameFrom(const Vector3& origin, const Quaternion& turn, const Lens& lens) {
    const Quaternion back = glm::inverse(turn);
    inView_.clear();
    for (const Obb& box : boxes_)
        for (int c = 0; c < 8; ++c) {
            const Vector3 corner((c & 1) != 0 ? 1.0f : -1.0f, (c & 2) != 0 ? 1.0f : -1.0f, (c & 4) != 0 ? 1.0f : -1.0f);
            inView_.push_back(back * (box.center + box.rotation * (corner * box.halfExtents) - origin));
        }
    return FrameView(inView_, lens.halfWindow, lens.cardDepth);
}

float OrbitCamera::ClearLookAngle(const Vector3& origin, const Lens& lens) {
    if (obstacles_.empty()) return lookAngle_;
    const Node* parent = Owner().Parent();
    const Quaternion above = parent != nullptr ? parent->GetTransform().Rotation() : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    const Quaternion tilt = QuaternionFromEuler(Vector3(tiltAngle_, kPivotYaw, 0.0f));
    // The angle as it is, then a step either way, then two steps, round to the far side.
    for (int k = 0; k <= 2 * kClearViewSteps; ++k) {
        const float side = k % 2 == 1 ? 1.0f : -1.0f;
        const float yaw = lookAngle_ + side * kClearViewStep * static_cast<float>((k + 1) / 2);
        const Quaternion turn = above * QuaternionFromEuler(Vector3(0.0f, yaw, 0.0f)) * tilt;
        const ViewFraming f = FrameFrom(origin, turn, lens);
        if (!f.Valid()) break;
        const float front = f.frontDepth - f.distance;
        const Vector3 from = origin + turn * Vector3(f.offset.x, f.offset.y, front - 2.0f * kProbeRadius);
        const Vector3 to = origin + turn * Vector3(f.offset.x, f.offset.y, -f.distance);
        const float length = glm::length(to - from);
        const Ray sight{from, (to - from) / std::max(length, 1e-6f)};
        const bool blocked = std::any_of(obstacles_.begin(), obstacles_.end(), [&](const Obb& box) {
            return SphereCastObb(sight, kProbeRadius, box, length).has_value();
        });
        if (!blocked) return yaw;
    }
    return lookAngle_;
}

void OrbitCamera::UpdateFraming(Camera& camera, const Transform& pivot) {
    camera.fieldOfView = FieldOfViewFor(camera.Aspect());
    Board* board = Board::Of(boardHolder_.Get());
    if (board == nullptr) return;
    const float w = static_cast<float>(std::max(1, Screen::width));
    const float h = static_cast<float>(std::max(1, Screen::height));
    const Vector2 middle = PlayArea().Center();
    camera.lensShift = Vector2(2.0f * middle.x / w - 1.0f, 2.0f * middle.y / h - 1.0f);
    if (!GatherBoxes(*board)) return;  // the last framing stands
    const Lens lens = LensFor(camera);
    if (newSubject_) {
        newSubject_ = false;
        lookAngle_ = ClearLookAngle(pivot.Position(), lens);
    }
    framing_ = FrameFrom(pivot.Position(), pivot.Rotation(), lens);
}

void OrbitCamera::PlaceCamera(float dt) {
    Camera* camera = camera_.Get();
    const Node* pivotNode = pivot_.Get();
    if (camera == nullptr || pivotNode == nullptr) return;
    const Transform& pivot = pivotNode->GetTransform();
    UpdateFraming(*camera, pivot);

    // The pivot gliding to a new centre leaves a framed camera where it stands: the framing
    // already allows for where the pivot is.
    if (framing_.Valid() && framedBefore_) {
        const Vector3 moved = glm::inverse(pivot.Rotation()) * (pivot.Position() - lastPivot_);
        offset_ -= Vector2(moved.x, moved.y);
        depth_ += moved.z;
    }
    framedBefore_ = framing_.Valid();
    lastPivot_ = pivot.Position();

    // Framed, the zoom runs from the whole group to a card's nearest; with nothing to frame (the
    // authoring mode) it scales the laid-out distance.
    float& zoom = context_.orbitCamera.zoom;
    const float least = framing_.Valid() ? 1.0f : kUnframedZoomOut;
    const float most = framing_.Valid() ? std::max(1.0f, framing_.MostZoom()) : kUnframedZoomIn;
    zoom = std::isfinite(zoom) ? Scalar::Clamp(zoom, least, most) : 1.0f;
    shownZoom_ = DampToRest(shownZoom_, std::log(zoom), shownZoomVelocity_, zoomTime, dt, kSettleZoom);
    float goalDepth = laidOutDistance_ / std::exp(shownZoom_);
    Vector2 goalOffset(0.0f);
    float front = 0.0f;  // depth of the framed points' nearest plane ahead of the pivot
    if (framing_.Valid()) {
        goalDepth = framing_.DistanceAt(std::exp(shownZoom_));
        goalOffset = framing_.offset;
        front = framing_.frontDepth - framing_.distance;
    }
    offset_.x = DampToRest(offset_.x, goalOffset.x, offsetVelocity_.x, framingTime, dt, kSettleDistance);
    offset_.y = DampToRest(offset_.y, goalOffset.y, offsetVelocity_.y, framingTime, dt, kSettleDistance);

    // The probe looks from the group's front back to the camera's goal; it starts a little in
    // front of the group, so that the group's own cubes never count as something between.
    // Cubes still flying in pass through the view: nothing pulls the camera in until they land.
    float goal = goalDepth;
    pulledIn_ = false;
    if (!framing_.Valid() || landed_) {
        const Vector3 from = pivot.TransformPoint(Vector3(offset_.x, offset_.y, front));
        const float lead = framing_.Valid() ? -2.0f * kProbeRadius : kProbeRadius;
        goal = std::min(goalDepth, ClearDepth(from, pivot.Forward(), lead, goalDepth + front, pulledIn_) - front);
    }
    const float smoothTime = pulledIn_ && depth_ > goal ? kPullInTime : framingTime;
    depth_ = DampToRest(depth_, goal, depthVelocity_, smoothTime, dt, kSettleDistance);
    if (pulledIn_) depth_ = std::max(depth_, -front);  // never behind the group's front
    Transform& placed = camera->Owner().GetTransform();
    const Vector3 place(offset_.x, offset_.y, -depth_);
    if (placed.LocalPosition() == place) return;
    placed.SetLocalPosition(place);
    Redraw::Animate();
}
