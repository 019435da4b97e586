/*
 * Turns level data into named, painted cubes with fly-in paths. Each deal splits its source into
 * card records and takes the groups in turn: DealGroup fixes the group's card count and fills
 * dealt_, then CreateCards makes the cubes from both. That order matters, because the next group
 * overwrites dealt_ from its start. The cube index runs on through all groups in cubes_.count,
 * while the card number r starts again at 0 in each. The cube table must have been allocated
 * before a deal.
 */
#include "game/board/dealer.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/files/files.h"
#include "engine/paths/path_creator.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/board/board_groups.h"
#include "game/board/board_state.h"
#include "game/board/cube_table.h"
#include "game/board/overlap_probe.h"
#include "game/context/game_context.h"
#include "game/fx/path_follower.h"
#include "game/levels/level_tables.h"
#include "game/rules/cell_name.h"
#include "game/rules/layout_records.h"
#include "game/rules/pairing_rule.h"

using namespace engine;

namespace {
constexpr const char* kLayoutFile = "mjdefs.txt";
constexpr int kMaxHeaderGroups = 10;  // only ten group objects exist
// CreateCard takes 100 off x and z of a group's position, so a group placed here adds no offset to
// its cards.
const Vector3 kChallengeGroupPosition{100.0f, 0.0f, 100.0f};

std::vector<std::string> CardRecords(const std::string& levelString) {
    std::vector<std::string> records;
    for (auto& piece : SplitFields(levelString, '*'))
        if (IsCardRecord(piece)) records.push_back(std::move(piece));
    return records;
}
}  // namespace

// dealt_ gets its full size here, so DealFaces can write by index without growing it.
Dealer::Dealer(CubeTable& cubes, BoardGroups& groups, BoardState& state, GameContext& context, OverlapReports& overlaps)
    : cubes_(cubes),
      groups_(groups),
      state_(state),
      context_(context),
      overlaps_(overlaps),
      dealt_(static_cast<size_t>(CubeTable::kCapacity), 0) {
    paths_.resize(kPathCapacity);
}

void Dealer::FindPathHolder() {
    pathHolder_ = Find("PathObjs");
}

const PathFollower* Dealer::Path(int cube) const {
    if (cube < 0 || cube >= kPathCapacity) return nullptr;
    return paths_[static_cast<size_t>(cube)].Get();
}

void Dealer::DealChallenge(int level, int mode) {
    groups_.FindObjects();
    // The group must be in place before CreateCards, which reads its position for every card.
    if (Node* g0 = groups_.Object(0)) g0->GetTransform().SetPosition(kChallengeGroupPosition);
    const std::string levelString = CleanLevelString(ChallengeLevelString(level));
    // CapToCapacity works out the room left from this count, so it has to be zero before the first
    // DealGroup.
    state_.cardsLeft = 0;
    context_.play.groupCount = 1;
    DealGroup(0, CountCardRecords(levelString), mode);
    CreateCards(0, CardRecords(levelString), mode);
}

std::vector<std::string> Dealer::AdventureHeaderPieces(int level) {
    std::string header;
    if (level == -1) {
        header = ReadHeaderFile();
    } else {
        header = std::string(AdventureHeaderString(level));
    }
    return SplitFields(CleanHeaderString(header), '*');
}

int Dealer::AdventureGroupCount(int level) {
    // The last piece is not counted as a group: four pieces give 3. The clamp keeps an empty
    // header at 0 and a long one at 10.
    return std::clamp(static_cast<int>(AdventureHeaderPieces(level).size()) - 1, 0, kMaxHeaderGroups);
}

void Dealer::DealAdventure(int level, int mode) {
    const auto pieces = AdventureHeaderPieces(level);
    state_.cardsLeft = 0;
    for (int g = 0; g < static_cast<int>(pieces.size()) && g < kMaxHeaderGroups; ++g) {
        const auto fields = SplitFields(pieces[static_cast<size_t>(g)], ',');
        // Field 9 names the group's level string, so a piece needs at least ten fields. The first
        // shorter piece ends the deal, and so does a reference marked stop; groups after it get no
        // cards.
        if (fields.size() < 10) break;
        if (Node* group = groups_.Object(g)) group->GetTransform().SetPosition(ReadPosition(fields, 2));
        // Fields 6..8 hold a rotation that groups never take.
        const TableReference ref = LookUpTableReference(fields[9]);
        if (ref.stop) break;
        const std::string levelString = CleanLevelString(ref.levelString);
        DealGroup(g, CountCardRecords(levelString), mode);
        CreateCards(g, CardRecords(levelString), mode);
    }
}

int Dealer::ChallengeCardCount(int level) {
    return std::min(CountCardRecords(CleanLevelString(ChallengeLevelString(level))), CubeTable::kCapacity);
}

// As DealAdventure counts them, group by group.
int Dealer::AdventureCardCount(int level) {
    const auto pieces = AdventureHeaderPieces(level);
    int cards = 0;
    for (int g = 0; g < static_cast<int>(pieces.size()) && g < kMaxHeaderGroups; ++g) {
        const auto fields = SplitFields(pieces[static_cast<size_t>(g)], ',');
        if (fields.size() < 10) break;
        const TableReference ref = LookUpTableReference(fields[9]);
        if (ref.stop) break;
        cards += CountCardRecords(CleanLevelString(ref.levelString));
    }
    // One cap on the sum matches the deal's cap group by group: groups of 600 and 500 cards are
    // dealt as 600 and 400, and the sum of 1100 is cut to 1000 as well.
    return std::min(cards, CubeTable::kCapacity);
}

// Reads the whole file again for each group and keeps the records whose first field is the group's
// number, in file order. Lines that give no record are passed over.
std::vector<std::string> Dealer::LayoutFileRecords(int group) const {
    std::vector<std::string> records;
    for (const auto& line : Files::ReadLines(kLayoutFile)) {
        auto record = ReadLayoutLine(line, false);
        if (record && ReadDigits(SplitFields(*record, ',')[0]) == group) records.push_back(std::move(*record));
    }
    return records;
}

void Dealer::DealLayoutFile(int mode) {
    state_.cardsLeft = 0;
    for (int g = 0; g < context_.play.groupCount && g < static_cast<int>(state_.cardsLeftInGroup.size()); ++g) {
        const auto records = LayoutFileRecords(g);
        DealGroup(g, static_cast<int>(records.size()), mode);
        CreateCards(g, records, mode);
    }
}

void Dealer::DealGroup(int group, int cards, int mode) {
    // The cap comes before the group is added to cardsLeft, as it measures the room left by the
    // groups before this one.
    const int n = CapToCapacity(cards);
    state_.cardsLeftInGroup[static_cast<size_t>(group)] = n;
    state_.cardsLeft += n;
    // An odd count is reported but still dealt, so one card is left without the partner it was
    // dealt with.
    if (n % 2 != 0) context_.play.alertText += "\nOdd number " + std::to_string(group) + " " + std::to_string(n);
    DealFaces(n, mode);
}

int Dealer::CapToCapacity(int count) {
    // With 960 cards counted there is room for 40, so a group of 70 gets 40 and 30 are left out.
    // Once the board is full, later groups get 0.
    const int room = std::max(0, CubeTable::kCapacity - state_.cardsLeft);
    if (count <= room) return count;
    if (!capacityWarned_) {
        capacityWarned_ = true;
        Log::Warning("board", "board holds at most " + std::to_string(CubeTable::kCapacity) +
                                  " cubes: " + std::to_string(count - room) + " cards left out");
    }
    return room;
}

// Fills the first `count` entries of dealt_ with face codes. Cards are laid down two at a time, a
// face and its partner under the mode's rule, so an even count leaves no card without a match.
void Dealer::DealFaces(int count, int mode) {
    count = std::clamp(count, 0, CubeTable::kCapacity);
    std::array<int, 100> deck{};
    for (int k = 0; k < kFaceCount; ++k) deck[static_cast<size_t>(k)] = FaceCodeOfIndex(k);
    for (int n = 0; n < 500; ++n) {
        const int a = Random::Range(0, kFaceCount);
        const int b = Random::Range(0, kFaceCount);
        std::swap(deck[static_cast<size_t>(a)], deck[static_cast<size_t>(b)]);
    }
    int i = 0;
    bool dealt = false;
    // A pass over 52 faces gives 104 cards. For 250 cards two full passes give 208 and the third
    // stops after 21 more pairs.
    for (int pass = 0; pass < 50 && !dealt; ++pass) {
        for (int k = 0; k < kFaceCount; ++k) {
            const int d = deck[static_cast<size_t>(k)];
            const int partner = PartnerFace(mode, d);
            // An odd count deals one card more than it uses; keep that card inside the buffer.
            if (i < CubeTable::kCapacity) dealt_[static_cast<size_t>(i)] = d;
            if (i + 1 < CubeTable::kCapacity) dealt_[static_cast<size_t>(i + 1)] = partner;
            i += 2;
            // For 5 cards i goes 2, 4, 6 and stops; the sixth card lies past the count and is not
            // used.
            dealt = i >= count;
            if (dealt) break;
        }
    }
    // Until this shuffle partners lie side by side, and since CreateCards takes faces in record
    // order, they would land on neighbouring records.
    for (int n = 0; n < 2500; ++n) {
        const int a = Random::Range(0, count);
        const int b = Random::Range(0, count);
        std::swap(dealt_[static_cast<size_t>(a)], dealt_[static_cast<size_t>(b)]);
    }
}

void Dealer::CreateCards(int group, const std::vector<std::string>& records, int mode) {
    const int count = state_.cardsLeftInGroup[static_cast<size_t>(group)];
    int r = 0;
    for (const auto& record : records) {
        if (r >= count) break;  // capacity reached
        CreateCard(group, r, record, mode);
        // Counted even when CreateCard returns without a cube, so index and card number move on
        // together.
        ++cubes_.count;
        ++r;
    }
}

void Dealer::CreateCard(int group, int r, const std::string& record, int mode) {
    // i is the cube's index in the whole table; r is its number within the group and picks its
    // face from dealt_.
    const int i = cubes_.count;
    if (i < 0 || i >= cubes_.Room() || group < 0 || group >= static_cast<int>(state_.groupObjects.size())) return;
    const auto fields = SplitFields(record, ',');
    const Vector3 p = ReadPosition(fields, 2);
    const Vector3 a = ReadAngles(fields, 5);

    Node* groupObject = groups_.Object(group);
    // A group at (110, 5, 90) moves a record at (1, 2, 3) to (11, 7, -7).
    const Vector3 q = groupObject != nullptr ? groupObject->GetTransform().LocalPosition() : Vector3(0.0f);
    // The group's offset first: a challenge group at (100, 0, 100) leaves the record exact.
    const Vector3 t(p.x + (q.x - 100.0f), p.y + q.y, p.z + (q.z - 100.0f));
    const auto ui = static_cast<size_t>(i);
    cubes_.places[ui] = t;
    cubes_.angles[ui] = a;

    const int code = dealt_[static_cast<size_t>(r)];
    const int k = FaceIndexOfCode(code);
    cubes_.faces[ui] = k;
    cubes_.groups[ui] = group;

    const auto cell = Resources::Load<NodeTemplate>("BasePoker/Cell");
    // Place, angles, face and group are already stored at this point, but the entry has no object;
    // ForEachOfGroup skips such entries.
    if (!cell) return;
    Node* cube = Spawn(*cell, Vector3(0.0f), a);
    cubes_.objects[ui] = cube;
    OverlapProbe::ConnectCube(*cube, overlaps_);
    if (groupObject != nullptr) cube->SetParent(groupObject);
    cube->GetTransform().SetPosition(t);
    // The name carries the table index, which lets CubeTable::Find go straight to the cube. It
    // holds the face code, while the table and PaintCard use the face index.
    cube->SetName(MakeCellName(i, code));
    PaintCard(*cube, k, mode);
    AddPath(group, *cube, i, r);
}

void Dealer::AddPath(int group, Node& cube, int index, int r) {
    const int n = state_.cardsLeftInGroup[static_cast<size_t>(group)];
    // Spreads the starts of a group over three seconds whatever its size: with 30 cards the step
    // is 0.1, so the first starts after 0.5 seconds and the last after 3.4.
    pathStep_ = n > 0 ? 3.0f / static_cast<float>(n) : 0.0f;
    auto* follower = cube.AddPart<PathFollower>();
    if (index < kPathCapacity) paths_[static_cast<size_t>(index)] = follower;

    const auto ui = static_cast<size_t>(index);
    // These angles stand when the path template is missing; otherwise the path's own angles, read
    // once it is in place, replace them.
    follower->fixedAngles = cubes_.angles[ui];
    if (const auto pathTemplate = Resources::Load<NodeTemplate>("Paths/PathStart")) {
        Node* path = Spawn(*pathTemplate, Vector3(0.0f), Vector3(0.0f));
        path->SetName("Path" + std::to_string(index));
        if (Node* parent = pathHolder_.Get()) path->SetParent(parent);
        follower->pathCreator = path->GetPart<PathCreator>();
        // Local values count from the parent, so they are set after the path has been put under
        // its holder.
        path->GetTransform().SetLocalPosition(cubes_.places[ui]);
        path->GetTransform().SetLocalEulerAngles(cubes_.angles[ui]);
        follower->fixedAngles = path->GetTransform().EulerAngles();
    }
    follower->speed = 3.0f;
    follower->delay = pathStep_ * static_cast<float>(r) + 0.5f;
    follower->turnAndLand = true;
    follower->started = true;
}
