#include "game/board/cube_selection.h"

#include <algorithm>

#include "engine/core/redraw.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/board/board_groups.h"
#include "game/board/board_state.h"
#include "game/board/bonus_frames.h"
#include "game/board/cube_table.h"
#include "game/board/scoring.h"
#include "game/board/selection_tray.h"
#include "game/board/undo_history.h"
#include "game/context/game_context.h"
#include "game/fx/tween_presets.h"
#include "game/rules/cell_name.h"
#include "game/rules/pairing_rule.h"

using namespace engine;

namespace {
constexpr float kTapLockSeconds = 0.15f;
constexpr float kShrinkSeconds = 0.3f;
constexpr float kShrinkPerFrame = 0.05f;
constexpr float kClearDelaySeconds = 0.3f;
// How far the centre of a group's remaining cubes may wander from the point the camera orbits
// before the camera follows it. In a portrait view at the start distance about 3 units either
// side of the centre are in sight; a group cleared from one side would otherwise leave its
// last cubes outside the picture.
constexpr float kCentreDriftMax = 1.5f;
const Vector3 kMaskPosition{-4.8f, 0.0f, -4.8f};  // out of sight
// How far a refused cube swings: a seventh of its edge, inside the gap its probe keeps to a
// neighbour that touches it.
constexpr float kShakeReach = 0.05f;
// Buzzes where the device has a motor: a tick for a removal, a longer one for a wrong pair.
constexpr int kRemovalBuzzMs = 30;
constexpr int kMismatchBuzzMs = 120;

// The group number of a group object's name ("Group0" .. "Group99"), or `otherwise`.
int GroupOfName(const std::string& name, int otherwise) {
    if (name.size() == 6) return name[5] - '0';
    if (name.size() == 7) return (name[5] - '0') * 10 + (name[6] - '0');
    return otherwise;
}

// The body of a card cube carries its picture and the collider taps hit; the cube itself keeps
// its place and turn, which the selection mask, the hints and the saved game read.
void ShakeCube(Node& cube, const Vector3& reach) {
    if (Node* body = cube.FindChild("pk_body")) AddShake(*body, reach);
}

void ReplaceWave(NodeRef& slot, const Vector3& position) {
    if (Node* old = slot.Get()) Destroy(old);
    slot.Reset();
    if (const auto wave = Resources::Load<NodeTemplate>("Playing/MyShockwave")) slot = Spawn(*wave, position);
}
}  // namespace

CubeSelection::CubeSelection(CubeTable& cubes, BoardGroups& groups, Scoring& scoring, SelectionTray& tray,
                             BonusFrames& bonus, UndoHistory& undo, BoardState& state, GameContext& context)
    : cubes_(cubes),
      groups_(groups),
      scoring_(scoring),
      tray_(tray),
      bonus_(bonus),
      undo_(undo),
      state_(state),
      context_(context) {}

void CubeSelection::Reset() {
    for (Removal& r : removing_) {
        r.status = 0;
        r.timeLeft = -0.01f;
    }
    clearDelay_ = -1.0f;
    count_ = 0;
}

void CubeSelection::CreateMasks() {
    const auto mask = Resources::Load<NodeTemplate>("BasePokerOrg/pk__mask");
    if (!mask) return;
    Node* m0 = Spawn(*mask, kMaskPosition, Vector3(270.0f, 0.0f, 0.0f));
    Node* m1 = Spawn(*mask, kMaskPosition, Vector3(0.0f));
    m0->SetName("MJMask0");
    m1->SetName("MJMask1");
    m0->SetActive(false);
    m1->SetActive(false);
    masks_ = {NodeRef(m0), NodeRef(m1)};
}

void CubeSelection::DestroyMasks() {
    for (NodeRef& mask : masks_) {
        if (Node* m = mask.Get()) Destroy(m);
        mask.Reset();
    }
}

void CubeSelection::Tap(const std::string& name, int mode, bool bonusRun) {
    if (Locked()) return;
    Node* cube = TappedCube(name);
    if (cube == nullptr) return;
    const Vector3 p = cube->GetTransform().Position();
    const Vector3 r = cube->GetTransform().EulerAngles();
    lock_ = kTapLockSeconds;
    ReadTapped(*cube, name);

    if (group_ != tapped_.group) {
        ChangeToGroup(tapped_.group, mode);
        return;
    }
    if (state_.hintTimeLeft > 0.1f) state_.hintTimeLeft = 0.001f;
    if (RemoveByTap(*cube, name, p, mode, bonusRun)) return;
    if (count_ == 1) ShowMismatch(*cube);
    SelectTapped(*cube, name, p, r);
}

Node* CubeSelection::TappedCube(const std::string& name) const {
    // Only card cubes are tapped; any other name would act on the previous tap's fields.
    if (!IsCellName(name)) return nullptr;
    Node* cube = cubes_.Find(name);
    if (cube == nullptr) return nullptr;
    const Node* parent = cube->Parent();
    if (parent == nullptr || parent->Name().size() < 6) return nullptr;
    return cube;
}

void CubeSelection::ReadTapped(const Node& cube, const std::string& name) {
    tapped_.group = GroupOfName(cube.Parent()->Name(), tapped_.group);
    if (const auto cell = ParseCellName(name)) {
        tapped_.index = cell->index;
        tapped_.value = cell->value;
        tapped_.faceCode = cell->faceCode;
    }
}

bool CubeSelection::RemoveByTap(Node& cube, const std::string& name, const Vector3& p, int mode, bool bonusRun) {
    // The undo step holds the board as it was before this tap.
    UndoHistory::Step undoStep = undo_.BeginRemoval();
    if (count_ == 0 && RemovedAlone(mode, tapped_.value)) {
        undo_.AddCube(undoStep, cube);
        scoring_.OnRemoval();
        tray_.ShowRemoved(0, cubes_.Face(tapped_.index));
        RemoveSingle(cube, p, bonusRun);
        undo_.EndRemoval(std::move(undoStep));
        return true;
    }
    if (count_ == 1) {
        if (name == selectedName_) return true;  // the selected card again: nothing changes
        if (IsPair(mode, value_, tapped_.value)) {
            if (const Node* selected = selected_.Get()) undo_.AddCube(undoStep, *selected);
            undo_.AddCube(undoStep, cube);
            RemovePair(cube, p, bonusRun);
            undo_.EndRemoval(std::move(undoStep));
            return true;
        }
        scoring_.BreakStreak();
    }
    if (RemovedAlone(mode, tapped_.value)) {  // a King while another card was selected
        undo_.AddCube(undoStep, cube);
        count_ = 0;
        tray_.ShowRemoved(0, cubes_.Face(tapped_.index));
        scoring_.OnRemoval();
        RemoveSingle(cube, p, bonusRun);
        undo_.EndRemoval(std::move(undoStep));
        return true;
    }
    return false;
}

void CubeSelection::SelectTapped(Node& cube, const std::string& name, const Vector3& p, const Vector3& r) {
    value_ = tapped_.value;
    index_ = tapped_.index;
    group_ = tapped_.group;
    faceCode_ = tapped_.faceCode;
    selectedName_ = name;
    selectedPlace_ = p;
    selected_ = &cube;
    count_ = 1;
    ShowMask(r, p);
    tray_.ShowSelected(cubes_.Face(index_));
}

void CubeSelection::RemovePair(Node& tapped, const Vector3& p, bool bonusRun) {
    tray_.ShowRemoved(1, cubes_.Face(tapped_.index));
    if (bonusRun) bonus_.OnRemoval(faceCode_, tapped_.faceCode);
    scoring_.OnRemoval();
    HideMasks();
    ReplaceWave(waves_[0], selectedPlace_);
    ReplaceWave(waves_[1], p);
    count_ = 0;
    StartRemoval(selected_.Get());
    StartRemoval(&tapped);
    // Renamed cubes leave play at once, although they stay visible while they shrink.
    if (Node* o = selected_.Get()) o->SetName("zzz0");
    tapped.SetName("zzz1");
    CountRemoval(2);

    // Re-centre the camera now and then once the board has thinned out.
    const int left = state_.cardsLeft;
    const int threshold = static_cast<int>(static_cast<float>(state_.cardsAtStart) * 0.7f);
    const int modulus = left >= 200 ? 40 : 20;
    if (left < threshold && left % modulus == 10) {
        groups_.ComputeAllCentres();
        groups_.AimAt(group_);
    }
    FollowRemainingCubes();
}

void CubeSelection::RemoveSingle(Node& tapped, const Vector3& p, bool bonusRun) {
    if (bonusRun) bonus_.OnRemoval(tapped_.faceCode, tapped_.faceCode);
    HideMasks();
    ReplaceWave(waves_[1], p);
    StartRemoval(&tapped);
    tapped.SetName("zzz0");
    CountRemoval(1);
    FollowRemainingCubes();
}

void CubeSelection::ShowMismatch(Node& tapped) {
    // Across the screen, so the shake reads the same from any side of the board.
    const Camera* camera = Camera::Primary();
    const Vector3 across = camera != nullptr ? camera->GetTransform().Right() : kRight;
    for (Node* cube : {selected_.Get(), &tapped})
        if (cube != nullptr) ShakeCube(*cube, across * kShakeReach);
    context_.play.sounds.Request(Sound::Mismatch);
    context_.play.vibrationMilliseconds = std::max(context_.play.vibrationMilliseconds, kMismatchBuzzMs);
}

void CubeSelection::CountRemoval(int cards) {
    context_.play.vibrationMilliseconds = std::max(context_.play.vibrationMilliseconds, kRemovalBuzzMs);
    state_.cardsLeft -= cards;
    if (group_ >= 0 && group_ < static_cast<int>(state_.cardsLeftInGroup.size()))
        state_.cardsLeftInGroup[static_cast<size_t>(group_)] -= cards;
    if (state_.cardsLeft == 0) clearDelay_ = kClearDelaySeconds;
}

void CubeSelection::FollowRemainingCubes() {
    const int g = group_;
    auto& centres = state_.groupCentres;
    if (g < 0 || g >= static_cast<int>(centres.size()) || g >= static_cast<int>(state_.cardsLeftInGroup.size())) return;
    // An emptied group keeps its last centre: the camera stays where the player was.
    if (state_.cardsLeftInGroup[static_cast<size_t>(g)] <= 0) return;
    const Vector3 before = centres[static_cast<size_t>(g)];
    groups_.ComputeCentre(g);
    if (Distance(before, centres[static_cast<size_t>(g)]) > kCentreDriftMax)
        groups_.AimAt(g);
    else
        centres[static_cast<size_t>(g)] = before;
}

void CubeSelection::ChangeToGroup(int group, int mode) {
    // Aim at what is left of the group, not at where it stood when last centred.
    groups_.ComputeCentre(group);
    groups_.AimAt(group);
    cubes_.PaintGroupFaces(group, state_.cardsAtStart);
    cubes_.PaintGroupCards(group, state_.cardsAtStart, mode);
    group_ = group;
    context_.play.sounds.Request(Sound::GroupChange);
    count_ = 0;
    HideMasks();
}

void CubeSelection::Cancel() {
    HideMasks();
    count_ = 0;
}

void CubeSelection::Drop() {
    Cancel();
    tray_.ClearWaiting();
}

void CubeSelection::ShowMask(const Vector3& euler, const Vector3& position) {
    HideMasks();
    Node* mask = masks_[0].Get();
    if (mask == nullptr) return;
    mask->GetTransform().SetEulerAngles(euler);
    mask->GetTransform().SetPosition(position);
    mask->SetActive(true);
}

void CubeSelection::HideMasks() {
    for (NodeRef& mask : masks_)
        if (Node* m = mask.Get()) m->SetActive(false);
}

void CubeSelection::StartRemoval(Node* cube) {
    if (cube == nullptr) return;
    for (Removal& r : removing_) {
        if (r.status != 0) continue;
        r.cube = cube;
        r.timeLeft = kShrinkSeconds;
        r.status = 1;
        return;
    }
}

void CubeSelection::CancelRemoval(const Node* cube) {
    for (Removal& r : removing_) {
        if (r.status == 0 || r.cube.Get() != cube) continue;
        r.cube.Reset();
        r.status = 0;
        r.timeLeft = -0.01f;
    }
}

void CubeSelection::Update(float dt) {
    UpdateRemovals(dt);
    if (clearDelay_ > 0.0f) {
        clearDelay_ -= dt;
        if (clearDelay_ <= 0.0f) state_.cleared = true;
    }
    if (lock_ >= 0.0f) lock_ -= dt;
}

void CubeSelection::UpdateRemovals(float dt) {
    for (Removal& r : removing_) {
        if (r.status == 0 || r.timeLeft <= 0.0f) continue;
        Redraw::Animate();
        if (Node* cube = r.cube.Get()) {
            // A fixed step per frame, not scaled by time: at high frame rates the cube
            // reaches zero size before its time is up.
            Transform& t = cube->GetTransform();
            Vector3 s = t.LocalScale() - Vector3(kShrinkPerFrame);
            if (s.x <= 0.0f || s.y <= 0.0f || s.z <= 0.0f) s = Vector3(0.0f);
            t.SetLocalScale(s);
        }
        r.timeLeft -= dt;
        if (r.timeLeft <= 0.0f) {
            if (Node* cube = r.cube.Get()) Destroy(cube);
            r.cube.Reset();
            r.status = 0;
        }
    }
}
