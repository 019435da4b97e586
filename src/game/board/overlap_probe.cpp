#include "game/board/overlap_probe.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/context/play_state.h"

using namespace engine;

namespace {
bool CheckWindowOpen() {
    return PlayScreenState::overlapCheckOn && !PlayScreenState::overlapCheckOff;
}
}  // namespace

void OverlapProbe::OnStart() {
    OverlapCount = 0;
    EnableTriggers(CheckWindowOpen());
}

void OverlapProbe::OnUpdate() {
    const bool open = CheckWindowOpen();
    if (open != triggersOn_) EnableTriggers(open);
}

void OverlapProbe::EnableTriggers(bool on) {
    triggersOn_ = on;
    for (const auto& c : Owner().Parts())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider != nullptr && collider->isTrigger)
            collider->enabled = on;
}

void OverlapProbe::OnOverlap(Collider& other) {
    if (!CheckWindowOpen()) return;
    if (OverlapCount >= kMaxCountedOverlaps) return;
    const auto k = static_cast<size_t>(OverlapCount);
    Node& object = other.Owner();
    if (const auto marker = Resources::Load<NodeTemplate>("BasePokerOrg/pk__MaskError")) {
        // A marker left in this slot by an uncounted report is replaced, not leaked.
        if (Node* old = childCubeMask[k].Get()) Destroy(old);
        Node* m = Spawn(*marker, Vector3(0.0f), Vector3(270.0f, 0.0f, 0.0f));
        childCubeMask[k] = m;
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
    PlayScreenState::ErrorMessage += "\nOverlaps\n" + parent->Name();
    ++OverlapCount;
}

void OverlapProbe::OnContact(Collider& /*other*/) {}
