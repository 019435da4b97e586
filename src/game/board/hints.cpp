/*
 * Finds cards that can be removed, puts markers over them and takes the markers away when the time
 * is up. Find changes nothing but the found cards, so it can be called without using a hint; Show
 * builds on it, makes the group current, swaps the markers and starts the time. That time lives in
 * the board state, where Show reads it to refuse a second hint and Update counts it down.
 */
#include "game/board/hints.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/redraw.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/board/board_groups.h"
#include "game/board/board_state.h"
#include "game/board/cube_selection.h"
#include "game/board/scoring.h"
#include "game/context/game_context.h"
#include "game/rules/cell_name.h"
#include "game/rules/pairing_rule.h"

using namespace engine;

namespace {
constexpr float kHintLockSeconds = 0.15f;

// Value of a cube still in play, or 0 for anything else under a group.
int PlayValue(const Node& cube) {
    // Zero stands for "no card here", which lets the searches walk all children of a group,
    // whatever else hangs there.
    if (!IsCubeInPlay(cube.Name())) return 0;
    const auto cell = ParseCellName(cube.Name());
    return cell ? cell->value : 0;
}

void DestroyMarker(NodeRef& marker) {
    if (Node* m = marker.Get()) Destroy(m);
    marker.Reset();
}

// A hint marker over `cube`, turned like it.
NodeRef CreateMarker(const Node& cube) {
    const auto prefab = Resources::Load<NodeTemplate>("BasePokerOrg/pk__hint");
    if (prefab == nullptr) {
        Log::Warning("board", "missing template BasePokerOrg/pk__hint");
        return {};
    }
    Node* marker = Spawn(*prefab, cube.GetTransform().Position(), Vector3(270.0f, 0.0f, 0.0f));
    // Replaces the turn given to Spawn with the cube's own angles.
    if (marker != nullptr) marker->GetTransform().SetEulerAngles(cube.GetTransform().EulerAngles());
    return marker;
}
}  // namespace

Hints::Hints(CubeSelection& selection, Scoring& scoring, BoardGroups& groups, BoardState& state, GameContext& context)
    : selection_(selection), scoring_(scoring), groups_(groups), state_(state), context_(context) {}

void Hints::Show(int mode) {
    if (selection_.Locked() || state_.hintTimeLeft > 0.0f) return;
    const int group = Find(mode);
    if (group < 0) return;  // nothing to show, and no hint used
    // Comes before the markers and the hint lock, since changing group also changes the view and
    // drops the selection.
    if (group != selection_.Group()) selection_.ChangeToGroup(group, mode);

    DestroyMarker(markers_[0]);
    if (const Node* cube = found_[0].Get()) markers_[0] = CreateMarker(*cube);
    DestroyMarker(markers_[1]);
    // For a card removed alone both found entries are the same cube, and a second marker would lie
    // on the first.
    if (foundCards_ == 2) {
        if (const Node* cube = found_[1].Get()) markers_[1] = CreateMarker(*cube);
    }

    selection_.Cancel();
    scoring_.BreakStreak();  // a hint breaks the streak
    // At zero the hint still shows and the count stays at zero.
    if (context_.play.hintsLeft > 0) context_.play.hintsLeft -= 1;
    context_.play.sounds.RequestInstead(Sound::Hint, {Sound::GroupChange});  // over the group-change sound
    state_.hintTimeLeft = kShowSeconds;
    // Lock sets the time and does not add to it, so this replaces whatever lock is running.
    selection_.Lock(kHintLockSeconds);
}

// The current group first, then every group by number; a pair before a lone King.
int Hints::Find(int mode) {
    // Cleared first, so a search that finds nothing does not leave the cards of an earlier one
    // behind.
    found_[0].Reset();
    found_[1].Reset();
    auto tryGroup = [this, mode](int g) {
        if (FindPair(g, mode)) {
            foundCards_ = 2;
            return true;
        }
        if (FindSingle(g, mode)) {
            foundCards_ = 1;
            return true;
        }
        return false;
    };
    if (const int current = selection_.Group(); current >= 0 && tryGroup(current)) return current;
    for (int h = 0; h < context_.play.groupCount; ++h)
        if (tryGroup(h)) return h;
    foundCards_ = 0;
    return -1;
}

bool Hints::FindPair(int group, int mode) {
    const Node* g = groups_.Object(group);
    if (g == nullptr) return false;
    const int n = g->ChildCount();
    for (int i = 0; i < n; ++i) {
        Node* a = g->GetChild(i);
        const int va = PlayValue(*a);
        if (va == 0) continue;
        // Starts at 0 rather than i + 1, so IsPair is asked about each two cards in both orders.
        // The name test keeps a card from pairing with itself.
        for (int j = 0; j < n; ++j) {
            Node* b = g->GetChild(j);
            const int vb = PlayValue(*b);
            if (vb == 0 || b->Name() == a->Name()) continue;
            if (!IsPair(mode, va, vb)) continue;
            found_ = {NodeRef(a), NodeRef(b)};
            return true;
        }
    }
    return false;
}

bool Hints::FindSingle(int group, int mode) {
    const Node* g = groups_.Object(group);
    if (g == nullptr) return false;
    for (int i = 0; i < g->ChildCount(); ++i) {
        Node* cube = g->GetChild(i);
        // Children that are not cards in play arrive here as value 0, so RemovedAlone has to
        // answer false for 0 in every mode.
        if (!RemovedAlone(mode, PlayValue(*cube))) continue;
        found_ = {NodeRef(cube), NodeRef(cube)};
        return true;
    }
    return false;
}

// Leaves the hint time as it is: while that is above zero, Show still refuses a new hint.
void Hints::RemoveMarkers() {
    DestroyMarker(markers_[0]);
    DestroyMarker(markers_[1]);
}

void Hints::Update(float dt) {
    // A reference, so the countdown writes straight to the board state.
    float& left = state_.hintTimeLeft;
    if (left <= 0.0f) return;
    left -= dt;
    if (left >= 0.0f) {
        Redraw::WakeIn(left);  // the markers go on time
        return;
    }
    if (Node* m = markers_[0].Get()) Destroy(m);
    if (Node* m = markers_[1].Get()) Destroy(m);
}
