/*
 * Spots colliders that stay inside this object's triggers while the check window is open, puts a
 * marker on them and adds their parent's name to ErrorMessage. Update compares the window with
 * triggersOn_ and switches the trigger colliders when the two differ; OnTriggerStay checks the
 * window again itself. OverlapCount is both the tally held to the limit and the index of the
 * marker slot.
 */
#include "game/board/trigger_script.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/context/play_state.h"

using namespace engine;

namespace {
bool CheckWindowOpen() {
    return PlayScriptState::StartCheckTigger && !PlayScriptState::DisCheckTigger;
}
}  // namespace

void TriggerScript::Start() {
    OverlapCount = 0;
    // Set whatever the window is, so triggersOn_ and the colliders agree from the start.
    EnableTriggers(CheckWindowOpen());
}

void TriggerScript::Update() {
    const bool open = CheckWindowOpen();
    if (open != triggersOn_) EnableTriggers(open);
}

void TriggerScript::EnableTriggers(bool on) {
    triggersOn_ = on;
    for (const auto& c : Owner().Components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider != nullptr && collider->isTrigger)
            collider->enabled = on;
}

void TriggerScript::OnTriggerStay(Collider& other) {
    if (!CheckWindowOpen()) return;
    if (OverlapCount >= kMaxCountedOverlaps) return;
    const auto k = static_cast<size_t>(OverlapCount);
    GameObject& object = other.Owner();
    if (const auto marker = Resources::Load<Prefab>("BasePokerOrg/pk__MaskError")) {
        // A marker left in this slot by an uncounted report is replaced, not leaked.
        if (GameObject* old = childCubeMask[k].Get()) Destroy(old);
        GameObject* m = Instantiate(*marker, Vector3(0.0f), Vector3(270.0f, 0.0f, 0.0f));
        childCubeMask[k] = m;
        // Hidden while it is moved into place.
        m->SetActive(false);
        m->GetTransform().SetPosition(object.GetTransform().Position());
        m->GetTransform().SetEulerAngles(object.GetTransform().EulerAngles());
        m->SetActive(true);
    }
    const GameObject* parent = object.Parent();
    // The marker stays but the count does not go up, so the next report uses slot k again.
    if (parent == nullptr) {
        return;
    }
    Log::Debug("board", "overlap with " + object.Name() + " of " + parent->Name());
    PlayScriptState::ErrorMessage += "\nOverlaps\n" + parent->Name();
    ++OverlapCount;
}

void TriggerScript::OnCollisionEnter(Collider& /*other*/) {}
