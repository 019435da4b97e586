// Board construction: masks, group objects, card counts, dealing, cubes and their fly-in paths.

#include <algorithm>

#include "board/cell_name.h"
#include "board/layout_records.h"
#include "board/level_tables.h"
#include "board/make_cube.h"
#include "board/pairing_rule.h"
#include "effects/path_follower.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/files/files.h"
#include "platform/paths/path_creator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/world.h"
#include "state/play_state.h"
#include "state/selection_state.h"

using namespace engine;

namespace {
constexpr const char* kLayoutFile = "mjdefs.txt";
const Vector3 kChallengeGroupPosition{100.0f, 0.0f, 100.0f};
const Vector3 kMaskPosition{-4.8f, 0.0f, -4.8f};  // out of sight
}  // namespace

void MakeCube::Start0(int level) {
    BoardStart();
    CreateMaskCube();
    SelThemes = MenuScriptState::SelThemes;
    if (PlayScriptState::DEMO_FLAG) {
        RunStep = 1000;  // the step machine prepares the authoring groups
        return;
    }
    InitMastObjs(1);
    // Set after InitMastObjs, which zeroes the group, and before any card is built:
    // CreateCardFromFile subtracts 100 from the group's x and z, so this spot gives an offset of
    // zero.
    if (GameObject* g0 = MastObjsGroups[0].Get()) g0->GetTransform().SetPosition(kChallengeGroupPosition);
    GetBuffersTemps(level);
    CardAmounts = 0;
    DefGroupMax = 1;
    for (int g = 0; g < DefGroupMax; ++g) {
        DealGroup(g, CaleCardAmountFromBuffer());
        CopyDataFromBuffer(g);
    }
    FinishConstruction();
}

void MakeCube::StartFile(int /*ignored*/) {
    BoardStart();
    CreateMaskCube();
    if (PlayScriptState::DEMO_FLAG) return;
    CardAmounts = 0;
    for (int g = 0; g < DefGroupMax && g < static_cast<int>(CardAmountGroup.size()); ++g) {
        DealGroup(g, CaleCardAmountFromFile(g));
        LoadDataFromFile(g);
    }
    FinishConstruction();
}

// Runs before the group's cubes are made. It fixes the card count that CreateCardsOfGroup stops at
// and fills TabDefBuf, which each group overwrites from index 0. CardAmounts must be 0 before the
// first group, since it accumulates and decides the room left for later ones.
void MakeCube::DealGroup(int group, int cards) {
    const int n = CapToCapacity(cards);
    CardAmountGroup[static_cast<size_t>(group)] = n;
    CardAmounts += n;
    // The check uses the capped number, so a group cut to an odd size by the capacity is reported
    // as well.
    if (n % 2 != 0) PlayScriptState::ErrorMessage += "\nOdd number " + std::to_string(group) + " " + std::to_string(n);
    RandomInitCard(n);
}

// Needs all cubes created and parented to their groups, because the centres are averaged from the
// groups' children and CardAmounts has to be the final total.
void MakeCube::FinishConstruction() {
    CaleAllGroupCenter();
    CardDefAmounts = CardAmounts;
    StartRunFlag = false;
    StartNewPos();
    RunStep = 1000;
}

int MakeCube::CapToCapacity(int count) {
    // With 990 cards already counted, room is 10: a group of 30 is cut to 10 and the warning names
    // 20 cards left out. Later cuts on the same board are silent.
    const int room = std::max(0, DefChildCubeObjectsObjMax - CardAmounts);
    if (count <= room) return count;
    if (!capacityWarned_) {
        capacityWarned_ = true;
        Log::Warning("board", "board holds at most " + std::to_string(DefChildCubeObjectsObjMax) +
                                  " cubes: " + std::to_string(count - room) + " cards left out");
    }
    return room;
}

void MakeCube::CreateMaskCube() {
    const auto mask = Resources::Load<Prefab>("BasePokerOrg/pk__mask");
    if (!mask) return;
    GameObject* m0 = Instantiate(*mask, kMaskPosition, Vector3(270.0f, 0.0f, 0.0f));
    GameObject* m1 = Instantiate(*mask, kMaskPosition, Vector3(0.0f));
    m0->SetName("MJMask0");
    m1->SetName("MJMask1");
    m0->SetActive(false);
    m1->SetActive(false);
    childCubeMask0 = m0;
    childCubeMask1 = m1;
}

// The argument is ignored: all ten groups are looked up and reset whatever the board uses. Callers
// place their groups afterwards.
void MakeCube::InitMastObjs(int /*n*/) {
    MastObjs = Find("MastObjs");
    for (int i = 0; i < 10; ++i) {
        GameObject* g = Find("MastObjs/Group" + std::to_string(i));
        MastObjsGroups[static_cast<size_t>(i)] = g;
        if (g == nullptr) continue;
        g->GetTransform().SetLocalPosition(Vector3(0.0f));
        g->GetTransform().SetLocalEulerAngles(Vector3(0.0f));  // groups carry no rotation
    }
}

void MakeCube::GetBuffersTemps(int level) {
    BuffersTemps = CleanLevelString(ChallengeLevelString(level));
}

int MakeCube::CaleCardAmountFromBuffer() const {
    return CountCardRecords(BuffersTemps);
}

// Fills TabDefBuf with count face codes that pair up under SelMode. The deck is shuffled first so
// that a small board gets a random choice of faces; the dealt cards are shuffled afterwards so
// that partners don't lie side by side in record order.
void MakeCube::RandomInitCard(int count) {
    count = std::clamp(count, 0, DefChildCubeObjectsObjMax);
    std::array<int, 100> deck{};
    std::copy(TabDefInit.begin(), TabDefInit.begin() + CardStyleMax, deck.begin());
    for (int n = 0; n < 500; ++n) {
        const int a = Random::Range(0, CardStyleMax);
        const int b = Random::Range(0, CardStyleMax);
        std::swap(deck[static_cast<size_t>(a)], deck[static_cast<size_t>(b)]);
    }
    // Pairs: a face and its partner, pass after pass over the deck, until count is reached.
    int i = 0;
    bool dealt = false;
    // One pass deals 52 pairs, or 104 cards. For 120 cards the second pass stops after 8 more
    // pairs, so 50 passes are ample for the 1000 cards allowed.
    for (int pass = 0; pass < 50 && !dealt; ++pass) {
        for (int k = 0; k < CardStyleMax; ++k) {
            const int d = deck[static_cast<size_t>(k)];
            const int partner = PartnerFace(SelMode, d);
            // An odd count deals one card more than it uses; keep that card inside the buffer.
            if (i < DefChildCubeObjectsObjMax) TabDefBuf[static_cast<size_t>(i)] = d;
            if (i + 1 < DefChildCubeObjectsObjMax) TabDefBuf[static_cast<size_t>(i + 1)] = partner;
            i += 2;
            dealt = i >= count;
            if (dealt) break;
        }
    }
    // Swaps stay below count. With an odd count the extra partner sits at index count, outside
    // this range, and is never mixed in.
    for (int n = 0; n < 2500; ++n) {
        const int a = Random::Range(0, count);
        const int b = Random::Range(0, count);
        std::swap(TabDefBuf[static_cast<size_t>(a)], TabDefBuf[static_cast<size_t>(b)]);
    }
}

void MakeCube::CreateCardsOfGroup(int group, const std::vector<std::string>& records) {
    const int count = CardAmountGroup[static_cast<size_t>(group)];
    int r = 0;
    for (const auto& record : records) {
        if (r >= count) break;  // capacity reached
        CreateCardFromFile(group, r, record);
        // Advances even when CreateCardFromFile returned without making a cube, so the slot
        // numbers stay in step with the records and such a slot keeps an empty object reference.
        ++childCubeObjCount;
        ++r;
    }
}

void MakeCube::CopyDataFromBuffer(int group) {
    std::vector<std::string> records;
    // Pieces that are no card record are dropped before numbering, so they use up neither a dealt
    // face nor a cube slot.
    for (auto& piece : SplitFields(BuffersTemps, '*'))
        if (IsCardRecord(piece)) records.push_back(std::move(piece));
    CreateCardsOfGroup(group, records);
}

// Two indexes are at work: i is the cube's slot across the whole board, r its place within the
// group. The per-cube arrays and the cell name use i, while the dealt face and the fly-in delay
// use r.
void MakeCube::CreateCardFromFile(int group, int r, const std::string& record) {
    const int i = childCubeObjCount;
    if (i < 0 || i >= DefChildCubeObjectsObjMax || group < 0 || group >= static_cast<int>(MastObjsGroups.size()))
        return;
    const auto fields = SplitFields(record, ',');
    const Vector3 p = StringToPosition(fields, 2);
    const Vector3 a = StringToRotate(fields, 5);

    GameObject* groupObj = MastObjsGroups[static_cast<size_t>(group)].Get();
    const Vector3 q = groupObj != nullptr ? groupObj->GetTransform().LocalPosition() : Vector3(0.0f);
    // The group's offset first: a challenge group at (100, 0, 100) leaves the record exact.
    const Vector3 t(p.x + (q.x - 100.0f), p.y + q.y, p.z + (q.z - 100.0f));
    const auto ui = static_cast<size_t>(i);
    childCubeOrgPos[ui] = t;
    childCubeNewPos[ui] = t;
    childCubeOrgRot[ui] = a;

    const int code = TabDefBuf[static_cast<size_t>(r)];
    const int k = FaceIndexOfCode(code);
    childCubeMaterialsIdx[ui] = k;
    childCubeGroup[ui] = group;

    const auto cell = Resources::Load<Prefab>("BasePoker/Cell");
    if (!cell) return;
    GameObject* cube = Instantiate(*cell, Vector3(0.0f), a);
    childCubeObjects[ui] = cube;
    if (groupObj != nullptr) cube->SetParent(groupObj);
    // Set after parenting and in world space, so the cube lands on t itself instead of t being
    // added to the group's position.
    cube->GetTransform().SetPosition(t);
    cube->SetName(MakeCellName(i, code));
    ChangeMaterialsToDark(cube, k);
    AddPathToCube(group, cube, i, r);
}

void MakeCube::AddPathToCube(int group, GameObject* cube, int index, int r) {
    const int n = CardAmountGroup[static_cast<size_t>(group)];
    // Spreads the starts over three seconds whatever the group's size. With 60 cards the gap is
    // 0.05, so the delays below run from 0.5 for the first card to 3.45 for the last.
    PathEachTime = n > 0 ? 3.0f / static_cast<float>(n) : 0.0f;
    auto* follower = cube->AddComponent<PathFollower>();
    if (index < PathScriptsMax) PathScripts[static_cast<size_t>(index)] = follower;

    follower->FixedRotate = childCubeOrgRot[static_cast<size_t>(index)];
    if (const auto pathTemplate = Resources::Load<Prefab>("Paths/PathStart")) {
        GameObject* path = Instantiate(*pathTemplate, Vector3(0.0f), Vector3(0.0f));
        path->SetName("Path" + std::to_string(index));
        if (GameObject* parent = PathMastObject.Get()) path->SetParent(parent);
        follower->pathCreator = path->GetComponent<PathCreator>();
        path->GetTransform().SetLocalPosition(childCubeOrgPos[static_cast<size_t>(index)]);
        path->GetTransform().SetLocalEulerAngles(childCubeOrgRot[static_cast<size_t>(index)]);
        // Replaces the record's angles by the path's world angles, which are only final once the
        // path has its parent and local rotation.
        follower->FixedRotate = path->GetTransform().EulerAngles();
    }
    follower->Speed = 3.0f;
    follower->DelayTime = PathEachTime * static_cast<float>(r) + 0.5f;
    follower->RotFreeFlag = true;
    follower->StartFlag = 2;
}

void MakeCube::CaleAllGroupCenter() {
    for (int g = 0; g < DefGroupMax && g < static_cast<int>(MastObjsGroups.size()); ++g) CaleGroupCenter(g);
}

// Works in the parent's space of the group: cubes at local (-2, 0, 0) and (4, 2, 0) average (1, 1,
// 0), which a group at (100, 0, 100) turns into (101, 1, 100). Cubes no longer in play are told
// apart by name and left out.
void MakeCube::CaleGroupCenter(int g) {
    if (g < 0 || g >= static_cast<int>(MastObjsGroups.size())) return;
    GameObject* group = MastObjsGroups[static_cast<size_t>(g)].Get();
    if (group == nullptr) return;
    Vector3 sum(0.0f);
    int count = 0;
    for (int c = 0; c < group->ChildCount(); ++c) {
        const GameObject* child = group->GetChild(c);
        if (!IsCubeInPlay(child->Name())) continue;
        sum += child->GetTransform().LocalPosition();
        ++count;
    }
    // A group with no cube in play would divide by zero; it gets a point 3 above its own position
    // instead.
    const Vector3 average = count > 0 ? sum / static_cast<float>(count) : Vector3(0.0f, 3.0f, 0.0f);
    MastObjsGroupsCenter[static_cast<size_t>(g)] = average + group->GetTransform().LocalPosition();
}

void MakeCube::StartNewPos() {
    childCubeMaxTime = 0.0f;
    const int n = std::min(CardAmounts, DefChildCubeObjectsObjMax);
    for (int i = 0; i < n; ++i) {
        const auto ui = static_cast<size_t>(i);
        // Slots whose cube could not be made hold no object and are skipped, though they still
        // draw a time.
        if (GameObject* cube = childCubeObjects[ui].Get()) cube->GetTransform().SetPosition(childCubeOrgPos[ui]);
        childCubeTime[ui] = Random::Range(3.0f, 4.0f);
        childCubeMaxTime = std::max(childCubeMaxTime, childCubeTime[ui]);
    }
    // The longest cube time plus 2, so about 5 to 6 with cubes on the board and exactly 2 without.
    childCubeMaxTime += 2.0f;
}

// Uses the same filter as LoadDataFromFile, so the number dealt matches the records built unless
// capacity cuts it. Each of the two reads the whole file again for every group.
int MakeCube::CaleCardAmountFromFile(int group) const {
    int n = 0;
    for (const auto& line : Files::ReadLines(kLayoutFile)) {
        const auto record = ReadLayoutLine(line, false);
        if (record && Str2Int(SplitFields(*record, ',')[0]) == group) ++n;
    }
    return n;
}

void MakeCube::LoadDataFromFile(int group) {
    std::vector<std::string> records;
    for (const auto& line : Files::ReadLines(kLayoutFile)) {
        auto record = ReadLayoutLine(line, false);
        if (record && Str2Int(SplitFields(*record, ',')[0]) == group) records.push_back(std::move(*record));
    }
    CreateCardsOfGroup(group, records);
}
