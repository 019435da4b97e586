// Undo history: recording removals and shuffles, taking them back, and the text of the saved
// game.
//
// The text ("RPUndo") is "U1," + cards in play, then one "/"-separated step each, oldest first:
//   removal  "R,points,streak,ms since the streak's last removal,row shows,frames filled,
//             five wanted ranks,five filled face codes" + per cube ";group,place,face code,"
//             + its position in the group plus (100, 0, 100) and its angles, as a saved cube
//   shuffle  "S,streak,ms,1 when it used up a shuffle" + per group ";group,face code,face code,…" in child order

#include "game/board/undo_history.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/board/board_groups.h"
#include "game/board/board_state.h"
#include "game/board/cube_selection.h"
#include "game/board/cube_table.h"
#include "game/board/hints.h"
#include "game/board/overlap_probe.h"
#include "game/board/shuffler.h"
#include "game/context/game_context.h"
#include "game/rules/cell_name.h"
#include "game/rules/layout_records.h"

using namespace engine;

namespace {
// Load refuses a text whose first field is anything else.
constexpr std::string_view kTextStart = "U1";
const Vector3 kCubeOffset{100.0f, 0.0f, 100.0f};  // as the saved cube records have it
constexpr float kUndoLockSeconds = 0.3f;
constexpr float kMaxSeconds = 100000.0f;  // a streak this old is long over

// A whole non-negative number of at most nine digits, nothing else.
std::optional<int> Number(std::string_view field) {
    // Nine digits reach at most 999999999, which fits a 32-bit int, so no field can overflow.
    if (field.empty() || field.size() > 9) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Parsing stops at the first character that is no digit, so "12a" is caught by the end
    // pointer; a minus sign does parse, hence the test for values below 0.
    if (error != std::errc() || end != field.data() + field.size() || value < 0) return std::nullopt;
    return value;
}

int Milliseconds(float seconds) {
    // The clamp keeps the result to 100000000, nine digits, the longest field Number reads back.
    // 1.5 seconds become 1500; parts of a millisecond are cut off.
    return static_cast<int>(std::clamp(seconds, 0.0f, kMaxSeconds) * 1000.0f);
}

std::string StreakFields(const Scoring::StreakState& streak) {
    return std::to_string(streak.removals) + "," + std::to_string(Milliseconds(streak.sinceRemoval));
}

// Reads the numbers of `fields` into `out`; false when one is not a number.
bool Numbers(const std::vector<std::string>& fields, std::vector<int>& out) {
    out.clear();
    for (const auto& f : fields) {
        const auto n = Number(f);
        if (!n) return false;
        out.push_back(*n);
    }
    return true;
}

// A removal worth 10 points, with 2 in the streak, 1.5 seconds on its clock and a hidden row with
// nothing filled, starts "R,10,2,1500,0,0".
std::string RemovalText(const UndoHistory::Step& step) {
    std::string text = "R," + std::to_string(step.points) + "," + StreakFields(step.streak) + "," +
                       (step.row.showing ? "1" : "0") + "," + std::to_string(step.row.filledCount);
    for (const int w : step.row.wanted) text += "," + std::to_string(w);
    for (const int f : step.row.filledCodes) text += "," + std::to_string(f);
    // The offset is added before writing, so a local x of -2 goes out from 98; ReadStep accepts no
    // field with a minus sign and takes the offset off again.
    for (const auto& c : step.cubes)
        text += ";" + std::to_string(c.group) + "," + std::to_string(c.order) + "," + std::to_string(c.code) + "," +
                PositionFields(c.localPosition + kCubeOffset) + AngleFields(c.angles);
    return text;
}

std::string ShuffleText(const UndoHistory::Step& step) {
    std::string text = "S," + StreakFields(step.streak) + "," + (step.shuffleUsed ? "1" : "0");
    for (const auto& g : step.faces) {
        text += ";" + std::to_string(g.group);
        for (const int code : g.codes) text += "," + std::to_string(code);
    }
    return text;
}

// One step of the text, or nothing when it is damaged.
std::optional<UndoHistory::Step> ReadStep(std::string_view text) {
    const auto parts = SplitFields(text, ';');
    std::vector<int> head;
    // Skips the step's letter and its comma; the letter itself is tested further down, once the
    // numbers are known to be readable.
    if (!Numbers(SplitFields(parts[0].size() > 2 ? std::string_view(parts[0]).substr(2) : "", ','), head))
        return std::nullopt;
    UndoHistory::Step step;
    const auto streakOf = [](int removals, int ms) {
        return Scoring::StreakState{removals, static_cast<float>(ms) / 1000.0f};
    };
    if (parts[0].rfind("R,", 0) == 0) {
        // Points, streak, milliseconds, row shows and frames filled make the 5; the wanted ranks
        // and the filled codes add one number per frame each, so five frames give 15.
        constexpr size_t kHead = 5 + 2 * BonusFrames::kFrameCount;
        if (head.size() != kHead || parts.size() < 2) return std::nullopt;
        step.kind = UndoHistory::Step::Kind::Removal;
        step.points = head[0];
        step.streak = streakOf(head[1], head[2]);
        step.row.showing = head[3] != 0;
        // Held to one less than the frame count, so a larger number in the text cannot count past
        // the row.
        step.row.filledCount = std::min(head[4], BonusFrames::kFrameCount - 1);
        for (size_t i = 0; i < BonusFrames::kFrameCount; ++i) {
            step.row.wanted[i] = head[5 + i];
            step.row.filledCodes[i] = head[5 + BonusFrames::kFrameCount + i];
        }
        for (size_t p = 1; p < parts.size(); ++p) {
            std::vector<int> f;
            const auto fields = SplitFields(parts[p], ',');
            // Group, place and face code, then three fields of position from index 3 and three of
            // angles from index 6. Numbers checks the whole record, though only the first three
            // values are used from f.
            if (fields.size() != 9 || !Numbers(fields, f)) return std::nullopt;
            // Number has already refused negatives, so the upper bound is enough for the group.
            if (f[0] >= BoardGroups::kObjects || FaceIndexOfCode(f[2]) < 0) return std::nullopt;
            // The text holds neither the cell index nor a reference to the cube, so both keep
            // their defaults here and MakeCube has to manage without them.
            UndoHistory::TakenCube cube;
            cube.group = f[0];
            cube.order = f[1];
            cube.code = f[2];
            cube.localPosition = ReadPosition(fields, 3) - kCubeOffset;
            cube.angles = ReadAngles(fields, 6);
            step.cubes.push_back(cube);
        }
        return step;
    }
    if (parts[0].rfind("S,", 0) == 0) {
        if (head.size() != 3) return std::nullopt;
        step.kind = UndoHistory::Step::Kind::Shuffle;
        step.streak = streakOf(head[0], head[1]);
        step.shuffleUsed = head[2] != 0;
        for (size_t p = 1; p < parts.size(); ++p) {
            std::vector<int> f;
            if (!Numbers(SplitFields(parts[p], ','), f) || f.empty() || f[0] >= BoardGroups::kObjects)
                return std::nullopt;
            // The first number is the group, the rest its face codes in child order.
            UndoHistory::GroupFaces group{f[0], std::vector<int>(f.begin() + 1, f.end())};
            for (const int code : group.codes)
                if (FaceIndexOfCode(code) < 0) return std::nullopt;
            step.faces.push_back(std::move(group));
        }
        return step;
    }
    return std::nullopt;
}
}  // namespace

UndoHistory::UndoHistory(CubeTable& cubes, BoardGroups& groups, Scoring& scoring, BonusFrames& bonus, BoardState& state,
                         GameContext& context, OverlapReports& overlaps)
    : cubes_(cubes),
      groups_(groups),
      scoring_(scoring),
      bonus_(bonus),
      state_(state),
      context_(context),
      overlaps_(overlaps) {}

// ---- recording ----

UndoHistory::Step UndoHistory::BeginRemoval() const {
    // Must run before the removal is scored: streak, bonus row and pending points are taken as
    // they stand now. AddCube then adds the cubes, and EndRemoval works out the points from the
    // difference.
    Step step;
    step.kind = Step::Kind::Removal;
    step.streak = scoring_.SaveStreak();
    step.row = bonus_.SaveRow();
    step.pendingBefore = context_.play.pendingPoints;
    return step;
}

// Call it while the cube still has its cell name and its group as parent; a cube whose name does
// not parse, or whose parent is none of the groups, is left out of the step.
void UndoHistory::AddCube(Step& step, const Node& cube) const {
    const auto cell = ParseCellName(cube.Name());
    const Node* parent = cube.Parent();
    if (!cell || parent == nullptr) return;
    TakenCube taken;
    taken.group = -1;
    for (int g = 0; g < BoardGroups::kObjects; ++g)
        if (groups_.Object(g) == parent) taken.group = g;
    if (taken.group < 0) return;
    const auto inPlay = CubesInPlay(taken.group);
    // The place counts cubes in play, not children: among a removed cube, A and B, B has place 1
    // although it is child 2. A cube no longer in play gets the list's size, which MakeCube takes
    // as the end of the group.
    taken.order = static_cast<int>(std::find(inPlay.begin(), inPlay.end(), &cube) - inPlay.begin());
    taken.code = cell->faceCode;
    taken.localPosition = cube.GetTransform().LocalPosition();
    taken.angles = cube.GetTransform().EulerAngles();
    taken.index = cell->index;
    // Lets UndoRemoval find the old cube if it is still on the board when the player takes the
    // removal back.
    taken.cube = NodeRef(const_cast<Node*>(&cube));
    step.cubes.push_back(taken);
}

void UndoHistory::EndRemoval(Step step) {
    // With no cubes there is nothing to bring back, so such a step would use up an undo for
    // nothing.
    if (step.cubes.empty()) return;
    // 30 pending before and 140 after make a step of 110 points. Should the pending points have
    // been lowered in between, the result stops at 0.
    step.points = std::max(0, context_.play.pendingPoints - step.pendingBefore);
    steps_.push_back(std::move(step));
}

// Has to come before the faces, the streak and the shuffle count change; Shuffler::Shuffle calls
// it ahead of all three.
void UndoHistory::RecordShuffle(bool usesOne) {
    Step step;
    step.kind = Step::Kind::Shuffle;
    step.shuffleUsed = usesOne;
    step.streak = scoring_.SaveStreak();
    for (int g = 0; g < context_.play.groupCount && g < BoardGroups::kObjects; ++g) {
        GroupFaces group{g, {}};
        for (const Node* cube : CubesInPlay(g))
            if (const auto cell = ParseCellName(cube->Name())) group.codes.push_back(cell->faceCode);
        // Codes stand in child order, the order in which UndoShuffle hands them back. Groups with
        // no cubes in play are not recorded.
        if (!group.codes.empty()) step.faces.push_back(std::move(group));
    }
    steps_.push_back(std::move(step));
}

// ---- taking back ----

bool UndoHistory::Undo(CubeSelection& selection, Hints& hints, int mode) {
    // A cleared board cannot be undone, and neither can anything while taps are locked.
    if (steps_.empty() || state_.cardsLeft <= 0 || selection.Locked()) return false;
    // Taken out of the list before it is replayed, because Drop clears steps_ while the step is
    // still in use. Newest first is essential: the places and counts in a step fit the board only
    // once the later steps are undone.
    Step step = std::move(steps_.back());
    steps_.pop_back();
    // The selection and a hint on show belong to the board as it is now.
    selection.Drop();
    hints.RemoveMarkers();
    // The same cut Shuffler::Shuffle makes: a running hint is left with next to no time, and one
    // that is not running stays as it is.
    if (state_.hintTimeLeft > 0.0f) state_.hintTimeLeft = 0.001f;
    const bool done =
        step.kind == Step::Kind::Removal ? UndoRemoval(step, selection, mode) : UndoShuffle(step, selection, mode);
    // Both kinds of step have emptied the history through Drop by the time they report failure,
    // and no lock is set.
    if (!done) return false;
    selection.Lock(kUndoLockSeconds);
    return true;
}

bool UndoHistory::UndoRemoval(Step& step, CubeSelection& selection, int mode) {
    // The groups are checked ahead of the first change, so a missing one leaves the cubes and the
    // score as they are.
    for (const TakenCube& c : step.cubes) {
        if (groups_.Object(c.group) == nullptr) {
            Drop("a removal of a missing group");
            return false;
        }
    }
    // Lower places first: each cube then finds the cubes before it already back.
    std::sort(step.cubes.begin(), step.cubes.end(),
              [](const TakenCube& a, const TakenCube& b) { return a.order < b.order; });
    int group = -1;
    for (TakenCube& c : step.cubes) {
        if (Node* old = c.cube.Get()) {  // still shrinking: it goes now, its copy comes back
            // The selection lets go of the cube while the pointer still names a live node.
            selection.CancelRemoval(old);
            Destroy(old);
        }
        if (!MakeCube(c, mode)) {
            Drop("no room for a cube to come back");
            return false;
        }
        // Ends up as the group of the last cube made, the one to show below.
        group = c.group;
    }
    scoring_.RestoreStreak(step.streak);
    bonus_.RestoreRow(step.row);
    // Takes off the step's own points instead of putting pendingBefore back, which keeps other
    // changes to the sum and also works for loaded steps, whose text has no pendingBefore. A step
    // of 110 against 140 pending leaves 30.
    context_.play.pendingPoints -= step.points;
    // The player may have moved on to another group since; the returned cubes should be in view.
    if (group >= 0 && group != selection.Group()) selection.ChangeToGroup(group, mode);
    return true;
}

bool UndoHistory::UndoShuffle(const Step& step, CubeSelection& selection, int mode) {
    (void)selection;
    // Codes are matched to cubes by position alone, so the counts must agree. Checking the groups
    // in a pass of their own means a mismatch is found before any face has changed.
    for (const GroupFaces& g : step.faces) {
        if (CubesInPlay(g.group).size() != g.codes.size()) {
            Drop("a shuffle of other cubes");
            return false;
        }
    }
    for (const GroupFaces& g : step.faces) {
        const auto cubes = CubesInPlay(g.group);
        for (size_t k = 0; k < cubes.size(); ++k) {
            Node* cube = cubes[k];
            const auto cell = ParseCellName(cube->Name());
            // A cube that already has the recorded face does not turn.
            if (!cell || cell->faceCode == g.codes[k]) continue;
            cube->SetName(MakeCellName(cell->index, g.codes[k]));
            const int faceIndex = FaceIndexOfCode(g.codes[k]);
            // Name and table change together and at once, as TurnCubeToFace leaves both to its
            // caller; the bounds test keeps the write inside the table.
            if (cell->index >= 0 && cell->index < cubes_.Room())
                cubes_.faces[static_cast<size_t>(cell->index)] = faceIndex;
            // No delay, so the cubes turn together and not in the wave of a shuffle.
            TurnCubeToFace(*cube, faceIndex, mode, 0.0f);
        }
    }
    // The streak was recorded before the shuffle broke it.
    scoring_.RestoreStreak(step.streak);
    // A shuffle made with none left used nothing up and gives nothing back; otherwise the count
    // rises by one, up to the level's allowance.
    if (step.shuffleUsed)
        context_.play.shufflesLeft = std::min(context_.play.shufflesLeft + 1, LevelPlay::kShufflesPerLevel);
    context_.play.sounds.Request(Sound::Reshuffle);
    return true;
}

bool UndoHistory::MakeCube(const TakenCube& taken, int mode) {
    Node* group = groups_.Object(taken.group);
    const auto index = FreeIndex(taken.index);
    const auto cell = Resources::Load<NodeTemplate>("BasePoker/Cell");
    const int faceIndex = FaceIndexOfCode(taken.code);
    // Everything the cube needs is looked up before it is spawned, so giving up here leaves
    // nothing half made.
    if (group == nullptr || !index || !cell || faceIndex < 0) return false;
    // Where the cube will stand among the group's children: before the cube in play that now
    // holds its old place.
    const auto inPlay = CubesInPlay(taken.group);
    // Turns a place among cubes in play into a child index. With children removed, A and B, place
    // 1 belongs to B, child 2, so the new cube goes in at 2 and pushes B back. A place past the
    // last cube in play keeps the child count and means the end.
    int sibling = group->ChildCount();
    if (taken.order >= 0 && taken.order < static_cast<int>(inPlay.size()))
        for (int c = 0; c < group->ChildCount(); ++c)
            if (group->GetChild(c) == inPlay[static_cast<size_t>(taken.order)]) sibling = c;

    Node* cube = Spawn(*cell, Vector3(0.0f), taken.angles);
    if (cube == nullptr) return false;
    const auto ui = static_cast<size_t>(*index);
    // The parent comes first because the position set below is local to the group; the world
    // position stored in the table is read after both.
    cube->SetParent(group);
    cube->SetSiblingIndex(sibling);
    cube->GetTransform().SetLocalPosition(taken.localPosition);
    cube->GetTransform().SetEulerAngles(taken.angles);
    cube->SetName(MakeCellName(*index, taken.code));
    // A new cube's probes have no tally yet, and an unconnected probe never reports.
    OverlapProbe::ConnectCube(*cube, overlaps_);
    PaintCard(*cube, faceIndex, mode);
    cubes_.objects[ui] = cube;
    cubes_.faces[ui] = faceIndex;
    cubes_.groups[ui] = taken.group;
    cubes_.places[ui] = cube->GetTransform().Position();
    cubes_.angles[ui] = taken.angles;
    cubes_.flyTimes[ui] = -1.0f;  // landed
    // Count is one past the highest index used: a cube at index 40 makes it at least 41.
    cubes_.count = std::max(cubes_.count, *index + 1);
    // The counters rise after the last point of failure, so they go up once for each cube that
    // really came back.
    state_.cardsLeft += 1;
    state_.cardsLeftInGroup[static_cast<size_t>(taken.group)] += 1;
    return true;
}

std::optional<int> UndoHistory::FreeIndex(int preferred) const {
    const auto free = [this](int i) {
        const Node* cube = cubes_.Cube(i);
        // An entry can be taken over when it is empty or when its cube is still there but out of
        // play by its name.
        return cube == nullptr || !IsCubeInPlay(cube->Name());
    };
    // Below the start count, which the painting of a group's cards walks.
    const int limit = std::min(std::max(state_.cardsAtStart, cubes_.count), cubes_.Room());
    // The former index is preferred, so the cube gets back the name it had if nothing took its
    // entry meanwhile.
    if (preferred >= 0 && preferred < limit && free(preferred)) return preferred;
    for (int i = 0; i < limit; ++i)
        if (free(i)) return i;
    // With entries 0 to 39 all in play and room for more, 40 is given out and MakeCube raises the
    // count to match.
    if (limit < cubes_.Room()) return limit;
    return std::nullopt;
}

std::vector<Node*> UndoHistory::CubesInPlay(int group) const {
    std::vector<Node*> out;
    const Node* g = groups_.Object(group);
    // A missing group gives an empty list, so callers need no null check of their own.
    for (int c = 0; g != nullptr && c < g->ChildCount(); ++c)
        if (Node* cube = g->GetChild(c); IsCubeInPlay(cube->Name())) out.push_back(cube);
    return out;
}

void UndoHistory::Drop(const std::string& why) {
    Log::Warning("board", "undo history dropped: " + why);
    // The older steps go too: each describes the board that undoing the later ones would have
    // restored, and that board can no longer be reached.
    steps_.clear();
}

// ---- saved game ----

std::string UndoHistory::Text(int cardsInPlay) const {
    // The card count ties the text to its board: Load takes it back only when the same number of
    // cards is in play.
    std::string text = std::string(kTextStart) + "," + std::to_string(cardsInPlay);
    for (const Step& step : steps_)
        text += "/" + (step.kind == Step::Kind::Removal ? RemovalText(step) : ShuffleText(step));
    return text;
}

void UndoHistory::Load(std::string_view text, int cardsInPlay) {
    // Cleared first, so each early return below leaves an empty history and not the steps of an
    // earlier game.
    steps_.clear();
    if (text.empty()) return;
    const auto pieces = SplitFields(text, '/');
    const auto head = SplitFields(pieces[0], ',');
    // An unreadable count gives an empty optional, which is unequal to any number and so is
    // refused as well.
    if (head.size() != 2 || head[0] != kTextStart || Number(head[1]) != cardsInPlay) {
        Log::Warning("save", "undo history of another board: nothing to undo");
        return;
    }
    // Collected on the side and moved over at the end: one damaged step discards them all, since
    // the steps before it could not be undone without it.
    std::vector<Step> steps;
    for (size_t p = 1; p < pieces.size(); ++p) {
        auto step = ReadStep(pieces[p]);
        if (!step) {
            Log::Warning("save", "undo history damaged: nothing to undo");
            return;
        }
        steps.push_back(std::move(*step));
    }
    steps_ = std::move(steps);
}
