#include "game/board/overlap_probe.h"

#include "engine/core/log.h"
#include "engine/paths/path_creator.h"
#include "engine/physics/physics.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/context/game_context.h"
#include "game/fx/path_follower.h"
#include "game/fx/tween.h"

using namespace engine;

namespace {
// The cube of a probed part is still on its fly-in path (or waiting at its start, hidden), or the
// part is shaking or turning over: it is not where it rests.
bool InMotion(const Node& part) {
    for (const auto& p : part.Parts())
        if (const auto* tween = dynamic_cast<const Tween*>(p.get()); tween != nullptr && !tween->Done()) return true;
    const Node* cube = part.Parent();
    const auto* follower = cube != nullptr ? cube->GetPart<PathFollower>() : nullptr;
    return follower != nullptr && follower->started && follower->pathCreator.Get() != nullptr;
}
}  // namespace

bool OverlapReports::WindowOpen() const {
    return play.overlapCheckOn && !play.overlapCheckOff;
}

void OverlapProbe::ConnectCube(Node& cube, OverlapReports& reports) {
    if (auto* probe = cube.GetPart<OverlapProbe>()) probe->Connect(reports);
    for (int c = 0; c < cube.ChildCount(); ++c) ConnectCube(*cube.GetChild(c), reports);
}

void OverlapProbe::OnStart() {
    if (reports_ != nullptr) reports_->counted = 0;
    EnableTriggers(WindowOpen());
}

void OverlapProbe::OnUpdate() {
    const bool open = WindowOpen();
    if (open != triggersOn_) EnableTriggers(open);
}

void OverlapProbe::EnableTriggers(bool on) {
    triggersOn_ = on;
    for (const auto& c : Owner().Parts())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider != nullptr && collider->isTrigger)
            collider->enabled = on;
}

void OverlapProbe::OnOverlap(Collider& other) {
    if (!WindowOpen()) return;
    // Cubes pass through one another on their way in, and brush their neighbours as they shake
    // or turn; only where they rest counts.
    if (InMotion(Owner()) || InMotion(other.Owner())) return;
    if (reports_->counted >= kMaxCountedOverlaps) return;
    const auto k = static_cast<size_t>(reports_->counted);
    Node& object = other.Owner();
    if (const auto marker = Resources::Load<NodeTemplate>("BasePokerOrg/pk__MaskError")) {
        // A marker left in this slot by an uncounted report is replaced, not leaked.
        if (Node* old = markers_[k].Get()) Destroy(old);
        Node* m = Spawn(*marker, Vector3(0.0f), Vector3(270.0f, 0.0f, 0.0f));
        markers_[k] = m;
        m->SetActive(false);
        m->GetTransform().SetPosition(object.GetTransform().Position());
        m->GetTransform().SetEulerAngles(object.GetTransform().EulerAngles());
        m->SetActive(true);
    }
    const Node* parent = object.Parent();
    if (parent == nullptr) {
        return;
    }
    Log::Debug("board", "overlap with " + object.Name() + " of " + parent->Name());
    reports_->play.alertText += "\nOverlaps\n" + parent->Name();
    ++reports_->counted;
}

void OverlapProbe::OnContact(Collider& /*other*/) {}
