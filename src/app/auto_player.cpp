// Index:
//   constants and cell helpers
//   binding and progress
//   the frame step and its phases
//   what is in sight
//   choosing and tapping cubes
//   buttons and the plan
//   moving the camera: zoom and orbit

#include "app/auto_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_events.h"
#include "game/board/board.h"
#include "game/menu/main_menu.h"
#include "game/play/play_area.h"
#include "game/play/play_screen.h"
#include "game/rules/cell_name.h"
#include "game/rules/pairing_rule.h"

using namespace engine;

// [SECTION] constants and cell helpers
namespace {
// Waits after a release: the play scene's tap lock and the board's are both 0.15 s.
constexpr float kAfterTap = 0.2f;
constexpr float kButtonGap = 0.35f;
constexpr float kShuffleLock = 1.0f;  // with the button gap, past the board's 1.2 s
// One orbit step turns the rig by about 45 degrees: 20 pixels a frame held for 10 frames, and
// the rig goes on turning for a few frames after the release.
constexpr float kDragPixelsPerFrame = 20.0f;
constexpr int kDragFrames = 10;
constexpr int kViewsPerRing = 8;
constexpr int kRings = 3;
constexpr int kViewsPerOrbit = kViewsPerRing * kRings;
constexpr int kSettleFramesMax = 150;
constexpr float kWholeView = 1.0f;  // the zoom that shows the whole group
// Taps and drags only inside the play area, this far from its edges (pixels), where no HUD sits.
constexpr float kAreaMargin = 4.0f;

// The play area less its margin.
Rect TapArea() {
    const Rect area = PlayArea();
    return {area.x + kAreaMargin, area.y + kAreaMargin, area.w - 2.0f * kAreaMargin, area.h - 2.0f * kAreaMargin};
}

bool IsInPlay(const Node& o) {
    return IsCubeInPlay(o.Name());
}

int ValueOf(const Node& o) {
    const auto cell = ParseCellName(o.Name());
    return cell ? cell->value : -1;
}
}  // namespace

// [SECTION] binding and progress
AutoPlayer::AutoPlayer(GameContext& context, Engine& eng, Options options)
    : context_(context), eng_(eng), options_(options) {}

bool AutoPlayer::Bind() {
    Node* scripts = Find("Scripts");
    Node* control = Find("PlayControl");
    board_ = scripts != nullptr ? scripts->GetPart<Board>() : nullptr;
    play_ = control != nullptr ? control->GetPart<PlayScreen>() : nullptr;
    camera_ = Find("Cameras/FreeLookCameraRig/Pivot/MainCamera");
    return board_ != nullptr && play_ != nullptr && camera_;
}

const Board* AutoPlayer::RunningBoard() {
    return Board::Of(Find("Scripts"));
}

int AutoPlayer::CardsLeft() const {
    const Board* board = RunningBoard();
    return board != nullptr ? board->State().cardsLeft : seenCardsLeft_;
}

int AutoPlayer::CardsAtStart() const {
    const Board* board = RunningBoard();
    return board != nullptr ? board->State().cardsAtStart : seenCardsAtStart_;
}

bool AutoPlayer::FlyInDone() const {
    const Board* board = RunningBoard();
    return board != nullptr && board->State().flyInDone;
}

void AutoPlayer::Fail(const std::string& why) {
    outcome_ = Outcome::Failed;
    reason_ = why;
    phase_ = Phase::Done;
}

void AutoPlayer::ShowProgress(bool last) const {
    if (!options_.showProgress || startCards_ <= 0) return;
    constexpr int kWidth = 30;
    const int left = CardsLeft();
    const int done = (startCards_ - left) * kWidth / startCards_;
    std::string bar(static_cast<size_t>(std::clamp(done, 0, kWidth)), '#');
    bar.resize(kWidth, '.');
    std::fprintf(stderr, "\rcards left %4d/%-4d [%s]%s", left, startCards_, bar.c_str(), last ? "\n" : "");
    std::fflush(stderr);
}

// [SECTION] the frame step and its phases
void AutoPlayer::Step(float dt) {
    if (phase_ == Phase::Done) return;
    if (RunHasEnded(dt)) return;
    CountRemovals();
    if (wait_ > 0.0f) {
        wait_ -= dt;
        return;
    }
    switch (phase_) {
        case Phase::WaitPlay:
            StepWaitPlay();
            return;
        case Phase::Settle:
            if (CameraSettled()) phase_ = Phase::Plan;
            return;
        case Phase::Plan:
            Plan();
            return;
        case Phase::TapDown:
            StepTapDown();
            return;
        case Phase::TapUp:
            StepTapUp();
            return;
        case Phase::DragDown:
        case Phase::DragMove:
        case Phase::DragUp:
            StepDrag();
            return;
        case Phase::ZoomOut:
            StepZoomOut();
            return;
        case Phase::Hint:
            StepAfterHint();
            return;
        case Phase::Shuffle:
            StepAfterShuffle();
            return;
        case Phase::Exit:
            outcome_ = Outcome::Left;
            phase_ = Phase::Done;
            return;
        case Phase::TapWait:
        case Phase::Done:
            return;
    }
}

// Ends the run when the game has left play, the scene is gone, time is up or the level is clear.
bool AutoPlayer::RunHasEnded(float dt) {
    if (phase_ == Phase::Exit && eng_.SceneName() != "MainGame" && eng_.SceneName() != "MainGame1") {
        // The exit button has taken the game out of the play scene.
        outcome_ = Outcome::Left;
        phase_ = Phase::Done;
        return true;
    }
    if (!Bind()) {
        Fail("the play scene is not running");
        return true;
    }
    seenCardsLeft_ = board_->State().cardsLeft;
    seenCardsAtStart_ = board_->State().cardsAtStart;
    elapsed_ += dt;
    if (elapsed_ > options_.timeLimitSeconds) {
        Fail("no end after " + std::to_string(static_cast<int>(options_.timeLimitSeconds)) + " s of play");
        return true;
    }
    if (play_->endStage == 2) {
        ShowProgress(true);
        outcome_ = Outcome::Cleared;
        phase_ = Phase::Done;
        return true;
    }
    return false;
}

// A drop in the cards left is a removal: the search for the next pair starts afresh.
void AutoPlayer::CountRemovals() {
    const int cards = CardsLeft();
    if (lastCards_ >= 0 && cards < lastCards_) {
        removals_ += 1;
        orbitSteps_ = 0;
        hintPending_ = false;
        ShowProgress(false);
    }
    lastCards_ = cards;
}

void AutoPlayer::StepWaitPlay() {
    // Play begins when the controller opens input and the board has made a group current.
    if (!play_->playStarted || play_->inputLockTime > 0.0f || !board_->State().flyInDone ||
        board_->Select().Group() < 0)
        return;
    startCards_ = board_->State().cardsLeft;
    lastCards_ = startCards_;
    ShowProgress(false);
    phase_ = Phase::Settle;
}

void AutoPlayer::StepTapDown() {
    if (pending_.empty()) {
        phase_ = Phase::Settle;
        return;
    }
    Node* cube = pending_.front().cube.Get();
    const auto pixel = cube != nullptr && IsInPlay(*cube) ? TapPixel(*cube) : std::nullopt;
    if (!pixel) {
        pending_.clear();
        phase_ = Phase::Settle;
        return;
    }
    pending_.front().pixel = *pixel;
    eng_.GetInput().PointerDown(*pixel);
    phase_ = Phase::TapUp;
}

void AutoPlayer::StepTapUp() {
    eng_.GetInput().PointerUp(pending_.front().pixel);
    pending_.erase(pending_.begin());
    taps_ += 1;
    wait_ = kAfterTap;
    phase_ = pending_.empty() ? Phase::Settle : Phase::TapDown;
}

// Press, move for the planned frames, release.
void AutoPlayer::StepDrag() {
    Input& input = eng_.GetInput();
    if (phase_ == Phase::DragDown) {
        input.PointerDown(dragPos_);
        phase_ = Phase::DragMove;
    } else if (phase_ == Phase::DragMove) {
        dragPos_ += dragStep_;
        input.PointerMove(dragPos_);
        if (--dragFrames_ <= 0) phase_ = Phase::DragUp;
    } else {
        input.PointerUp(dragPos_);
        orbitSteps_ += 1;
        wait_ = kAfterTap;
        phase_ = Phase::Settle;
    }
}

void AutoPlayer::StepZoomOut() {
    // One wheel step a frame, as a player rolls the wheel, until the whole group is in view.
    if (context_.orbitCamera.zoom > zoomGoal_) {
        eng_.GetInput().Scroll(-1.0f);
        return;
    }
    wait_ = kAfterTap;
    phase_ = Phase::Settle;
}

void AutoPlayer::StepAfterHint() {
    // The button press took effect if a hint is showing now.
    if (board_->State().hintTimeLeft > 0.0f) {
        hints_ += 1;
        hintPending_ = true;
        orbitSteps_ = 0;
    } else if (context_.play.hintsLeft <= 0) {
        Fail("no reachable pair after a full orbit and no hints left");
        return;
    }
    phase_ = Phase::Settle;
}

void AutoPlayer::StepAfterShuffle() {
    if (context_.play.shufflesLeft >= shufflesLeft_) {
        Fail("the shuffle button did nothing");
        return;
    }
    shuffles_ += 1;
    hintPending_ = false;
    orbitSteps_ = 0;
    wait_ = kShuffleLock;  // the board takes no taps for a while after a shuffle
    phase_ = Phase::Settle;
}

// [SECTION] what is in sight
bool AutoPlayer::CameraSettled() {
    const Node* cam = camera_.Get();
    const Vector3 p = cam->GetTransform().Position();
    const bool still = Distance(p, lastCameraPosition_) < 1e-3f && context_.orbitCamera.turnInput == 0.0f &&
                       context_.orbitCamera.tiltInput == 0.0f && play_->inputLockTime <= 0.0f;
    lastCameraPosition_ = p;
    settleFrames_ = still ? settleFrames_ : settleFrames_ + 1;
    if (still || settleFrames_ > kSettleFramesMax) {
        settleFrames_ = 0;
        return true;
    }
    return false;
}

bool AutoPlayer::FirmTap(const Vector2& pixel, const std::string& cube) const {
    constexpr float kFirm = 3.0f;
    const Vector2 around[] = {{kFirm, 0}, {-kFirm, 0}, {0, kFirm}, {0, -kFirm}};
    for (const Vector2& d : around)
        if (play_->CubeUnder(pixel + d) != cube) return false;
    return play_->CubeATapSelects(pixel) == cube;
}

std::optional<Vector2> AutoPlayer::TapPixel(Node& cube) const {
    const Camera* cam = camera_.Get() != nullptr ? camera_.Get()->GetPart<Camera>() : nullptr;
    if (cam == nullptr) return std::nullopt;
    const Transform& t = cube.GetTransform();
    const Vector3 centre = t.Position();
    const Quaternion q = t.Rotation();
    // The centre first, then points toward each face: an edge of a half-hidden cube may show.
    constexpr float kReach = 0.12f;
    const Vector3 offsets[] = {{0, 0, 0},       {kReach, 0, 0}, {-kReach, 0, 0}, {0, kReach, 0},
                               {0, -kReach, 0}, {0, 0, kReach}, {0, 0, -kReach}};
    const Rect area = TapArea();
    for (const Vector3& o : offsets) {
        const Vector3 s = cam->WorldToPixel(centre + q * o);
        if (s.z <= 0.0f) continue;
        const Vector2 pixel(std::round(s.x), std::round(s.y));
        if (area.Contains(pixel) && FirmTap(pixel, cube.Name())) return pixel;
    }
    return std::nullopt;
}

std::vector<AutoPlayer::Target> AutoPlayer::VisibleCubes(int group) const {
    std::vector<Target> out;
    const auto& groups = board_->State().groupObjects;
    if (group < 0 || group >= static_cast<int>(groups.size())) return out;
    Node* g = groups[static_cast<size_t>(group)].Get();
    if (g == nullptr) return out;
    for (int c = 0; c < g->ChildCount(); ++c) {
        Node* cube = g->GetChild(c);
        if (!IsInPlay(*cube)) continue;
        if (const auto pixel = TapPixel(*cube)) out.push_back({cube, *pixel});
    }
    return out;
}

// [SECTION] choosing and tapping cubes
// A removal among the visible cubes: a King alone in Pyramid mode, else a pair by the mode's rule.
bool AutoPlayer::PickPair(const std::vector<Target>& visible, std::vector<Target>& taps) const {
    const int mode = board_->selectedMode;
    if (hintPending_) {
        // The marked cubes, when they can be reached from here.
        const auto find = [&](const NodeRef& ref) -> const Target* {
            for (const Target& t : visible)
                if (t.cube == ref) return &t;
            return nullptr;
        };
        const Target* a = find(board_->Hint().Found(0));
        const Target* b = find(board_->Hint().Found(1));
        if (a != nullptr && b != nullptr) {
            taps = {*a};
            if (!(a->cube == b->cube)) taps.push_back(*b);
            return true;
        }
        return false;
    }
    for (const Target& t : visible)
        if (RemovedAlone(mode, ValueOf(*t.cube.Get()))) {
            taps = {t};
            return true;
        }
    for (size_t i = 0; i < visible.size(); ++i) {
        const int a = ValueOf(*visible[i].cube.Get());
        for (size_t j = i + 1; j < visible.size(); ++j) {
            const int b = ValueOf(*visible[j].cube.Get());
            if (IsPair(mode, a, b)) {
                taps = {visible[i], visible[j]};
                return true;
            }
        }
    }
    return false;
}

void AutoPlayer::StartTaps(std::vector<Target> taps) {
    // A cube already selected stays so when tapped again; its partner is all that is left to tap.
    if (taps.size() == 2 && board_->Select().Count() == 1 && taps[0].cube.Get() != nullptr &&
        taps[0].cube.Get()->Name() == board_->Select().SelectedName())
        taps.erase(taps.begin());
    pending_ = std::move(taps);
    phase_ = Phase::TapDown;
}

// [SECTION] buttons and the plan
void AutoPlayer::PressButton(const std::string& name, Phase next) {
    Node* canvas = Find("Panel/MenuPanel/Canvas");
    Node* button = canvas != nullptr ? canvas->FindChild(name) : nullptr;
    if (button == nullptr || !button->IsActiveInTree()) {
        Fail("the " + name + " button is not on screen");
        return;
    }
    const Vector3 p = button->GetTransform().Position();
    const Vector2 pixel(p.x, p.y);
    eng_.GetInput().PointerDown(pixel);
    eng_.GetInput().PointerUp(pixel);
    wait_ = kButtonGap;
    phase_ = next;
}

void AutoPlayer::Plan() {
    if (options_.leaveAfter > 0 && removals_ >= options_.leaveAfter) {
        // Leave once the pending points are shown, so the saved score is the one on screen.
        if (context_.play.pendingPoints > 0 || play_->buttonLockTime > 0.0f) return;
        ShowProgress(true);
        PressButton("ButtonExit", Phase::Exit);
        return;
    }
    if (CardsLeft() <= 0) return;  // the end sequence is running

    int group = board_->Select().Group();
    if (group >= 0 && board_->State().cardsLeftInGroup[static_cast<size_t>(group)] <= 0) group = -1;
    if (group < 0) {
        // The current group is empty: tap any cube of another group to make it current.
        for (int g = 0; g < board_->GroupCount(); ++g) {
            const auto visible = VisibleCubes(g);
            if (!visible.empty()) {
                StartTaps({visible.front()});
                return;
            }
        }
    } else {
        std::vector<Target> taps;
        if (PickPair(VisibleCubes(group), taps)) {
            StartTaps(std::move(taps));
            return;
        }
    }

    if (orbitSteps_ < kViewsPerOrbit) {
        StartOrbitStep();
        return;
    }
    // Nothing from any side at this zoom: step back and look round again.
    if (StartZoomOut()) return;
    if (hintPending_) {
        Fail("the hinted cubes are not in sight from any orbit position");
        return;
    }
    if (context_.play.hintsLeft <= 0) {
        if (context_.play.shufflesLeft <= 0) {
            Fail("no reachable pair after a full orbit and no hints or shuffles left");
            return;
        }
        if (play_->buttonLockTime > 0.0f) return;  // the button is locked
        shufflesLeft_ = context_.play.shufflesLeft;
        PressButton("ButtonShuffle1", Phase::Shuffle);
        return;
    }
    if (board_->State().hintTimeLeft > 0.0f || play_->buttonLockTime > 0.0f) return;  // the button is locked
    PressButton("ButtonHint1", Phase::Hint);
}

// [SECTION] moving the camera: zoom and orbit
bool AutoPlayer::StartZoomOut() {
    // The camera opens every group on all of it; only a zoom someone else made is undone.
    if (context_.orbitCamera.zoom <= kWholeView) return false;
    zoomGoal_ = kWholeView;
    zooms_ += 1;
    orbitSteps_ = 0;
    phase_ = Phase::ZoomOut;
    return true;
}

// One drag: sideways within a ring of views, up or down between rings. A drag never taps; it
// starts and ends inside the play area, off the HUD.
void AutoPlayer::StartOrbitStep() {
    const bool nextRing = orbitSteps_ % kViewsPerRing == kViewsPerRing - 1;
    const int ring = orbitSteps_ / kViewsPerRing;
    if (nextRing) {
        // Look down from above after the first ring, from below after the second.
        const float dy = ring == 0 ? -kDragPixelsPerFrame : kDragPixelsPerFrame * 1.6f;
        dragStep_ = Vector2(0.0f, dy);
    } else {
        dragStep_ = Vector2(kDragPixelsPerFrame, 0.0f);
    }
    dragFrames_ = kDragFrames;
    const Vector2 travel = dragStep_ * static_cast<float>(kDragFrames);
    const Rect area = TapArea();
    const auto at = [&area](float x, float y) { return Vector2(area.x + area.w * x, area.y + area.h * y); };
    const Vector2 starts[] = {at(0.05f, 0.6f), at(0.05f, 0.3f), at(0.4f, 0.6f), at(0.4f, 0.3f), at(0.05f, 0.05f)};
    dragPos_ = starts[0];
    for (const Vector2& s : starts) {
        const Vector2 end = s + travel;
        if (area.Contains(s) && area.Contains(end) && UiEvents::HitTest(s) == nullptr &&
            UiEvents::HitTest(end) == nullptr) {
            dragPos_ = s;
            break;
        }
    }
    phase_ = Phase::DragDown;
}
