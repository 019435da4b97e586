// Rebuilding a saved game from the preferences: group places from "RM" + g, cubes from the
// records of "RP" + g (see play_screen_progress.cpp for the writer).
//
// The stored text may be damaged (a store edited by hand, a write cut short). Whatever can
// still be rebuilt is rebuilt, the rest is skipped, and the counts follow the cubes that were
// actually made. A card whose partner was lost is left out too, so that the level can still
// be cleared; when nothing that can be cleared is left, or more cards were saved than the
// level deals, the level is built afresh instead, which earns no record by itself. The whole
// load reports its problems in one log line, and what changes the player's board also in the
// alert line.
//
// In this file: the kinds of damage and the report that collects them; reading numbers,
// records and a group's saved cubes; the continue entry (ContinueSavedGame) with its fresh start
// from a save that cannot be cleared; the loaders of the cubes and the group places; making one
// saved cube.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/store/prefs_store.h"
#include "game/board/board.h"
#include "game/rules/cell_name.h"
#include "game/rules/layout_records.h"
#include "game/rules/pairing_rule.h"

using namespace engine;

namespace {
constexpr int kGroupObjects = BoardGroups::kObjects;
constexpr int kMaxFieldDigits = 9;  // longer values would not fit an int

enum class Damage {
    GroupCount,     // the group count outside 0..10
    Mode,           // a mode other than 0 and 1
    GroupPlace,     // an "RM" record that cannot be read
    ShortRecord,    // a cube record without a whole position
    BadNumber,      // a field too long for an int, or without digits
    UnknownFace,    // a face code that is none of the 52
    BoardFull,      // more records than the board holds
    NoGroup,        // the group object is missing
    NoTemplate,     // the cube template is missing
    MissingAngles,  // rebuilt, angles missing or unreadable read as 0
    ExtraFields,    // rebuilt, fields after the eighth ignored
    Unterminated,   // rebuilt, the last record of a group lost its "*"
    StartCount,     // "RPAmount" below the cubes rebuilt or above the board's room
    SavedCount,     // "RPCount" disagrees with the cubes rebuilt
    LonePartner,    // a card whose partner was lost, left out
    BeyondLevel,    // more cards saved than the level has: the level afresh
    kCount
};

constexpr std::array<const char*, static_cast<size_t>(Damage::kCount)> kDamageText{"group count out of range",
                                                                                   "unknown mode",
                                                                                   "unreadable group places",
                                                                                   "cut-short cube records",
                                                                                   "unreadable numbers",
                                                                                   "unknown faces",
                                                                                   "records beyond the board's room",
                                                                                   "records of missing groups",
                                                                                   "cubes without a template",
                                                                                   "records with angles read as 0",
                                                                                   "records with extra fields",
                                                                                   "records without their \"*\"",
                                                                                   "start count corrected",
                                                                                   "saved count differs",
                                                                                   "cards without a partner",
                                                                                   "more cards than the level has"};

}  // namespace

// Collects the problems of one load of the board; the outermost report writes them as one line.
// Reports made while one is open count into it.
class Board::DamageReport {
public:
    explicit DamageReport(DamageReport*& open) : open_(open), outer_(open == nullptr) {
        if (outer_) open_ = this;
    }
    ~DamageReport() {
        if (!outer_) return;
        open_ = nullptr;
        std::string line;
        for (size_t d = 0; d < counts_.size(); ++d) {
            if (counts_[d] == 0) continue;
            line += std::string(line.empty() ? "" : ", ") + kDamageText[d] + " (" + std::to_string(counts_[d]) + ")";
        }
        if (!line.empty()) Log::Warning("save", "saved game damaged: " + line);
    }
    DamageReport(const DamageReport&) = delete;
    DamageReport& operator=(const DamageReport&) = delete;

    void Note(Damage d) { ++open_->counts_[static_cast<size_t>(d)]; }

private:
    DamageReport*& open_;
    const bool outer_;
    std::array<int, static_cast<size_t>(Damage::kCount)> counts_{};
};

namespace {

// The field holds a digit and its value fits an int once every other character is skipped.
bool ReadableNumber(std::string_view field) {
    int significant = 0;
    bool digit = false;
    for (const char c : field) {
        if (c < '0' || c > '9') continue;
        digit = true;
        if (c != '0' || significant > 0) ++significant;
    }
    return digit && significant <= kMaxFieldDigits;
}

// The fields with every unreadable one replaced by "0", for the readers of layout_records.h.
std::vector<std::string> Readable(std::vector<std::string> fields) {
    for (auto& f : fields)
        if (!ReadableNumber(f)) f = "0";
    return fields;
}

// Fields [first, last) are present and readable.
bool ReadableFields(const std::vector<std::string>& fields, size_t first, size_t last) {
    if (fields.size() < last) return false;
    for (size_t i = first; i < last; ++i)
        if (!ReadableNumber(fields[i])) return false;
    return true;
}

int GroupsToRead(int groupCount) {
    return std::clamp(groupCount, 0, kGroupObjects);
}

// Cube records saved in the groups that are read, readable or not: each would be a card.
int SavedRecordCount(int groupCount) {
    int records = 0;
    for (int g = 0; g < GroupsToRead(groupCount); ++g)
        for (const auto& record : SplitFields(PrefsStore::GetString("RP" + std::to_string(g)), '*'))
            if (!record.empty()) ++records;
    return records;
}

// What one saved cube record ("0", face code, x + 100, y, z + 100, three angles) describes.
struct SavedCube {
    int code = 0;
    int faceIndex = -1;
    Vector3 position{0.0f};  // relative to the group, plus (100, 0, 100)
    Vector3 angles{0.0f};    // board space
};

// The cube of a saved record, or nothing when the record cannot be rebuilt; notes the damage.
std::optional<SavedCube> ReadSavedCube(const std::string& record, Board::DamageReport& report) {
    const auto fields = SplitFields(record, ',');
    if (fields.size() < 5) {
        report.Note(Damage::ShortRecord);
        return std::nullopt;
    }
    if (!ReadableFields(fields, 1, 5)) {
        report.Note(Damage::BadNumber);
        return std::nullopt;
    }
    SavedCube cube;
    cube.code = ReadDigits(fields[1]);
    cube.faceIndex = FaceIndexOfCode(cube.code);
    if (cube.faceIndex < 0) {
        report.Note(Damage::UnknownFace);
        return std::nullopt;
    }
    // A record that lost its angles still keeps its face, so the level keeps its pairs.
    if (!ReadableFields(fields, 5, 8)) report.Note(Damage::MissingAngles);
    if (fields.size() > 8) report.Note(Damage::ExtraFields);
    const auto readable = Readable(fields);
    cube.position = ReadPosition(readable, 2);
    cube.angles = ReadAngles(readable, 5);
    return cube;
}

// The cubes of one group's saved records (the text of "RP" + g) that can come back: readable,
// within the board's `room` and with a partner by the mode's rule. Adds the cards left out for a
// lost partner to `leftOut`.
std::vector<SavedCube> ReadSavedGroup(const std::string& text, bool groupExists, size_t room, int mode,
                                      Board::DamageReport& report, int& leftOut) {
    const auto records = SplitFields(text, '*');
    if (!records.back().empty()) report.Note(Damage::Unterminated);
    std::vector<SavedCube> cubes;
    for (const auto& record : records) {
        if (record.empty()) continue;  // after the last "*"
        if (!groupExists) {
            report.Note(Damage::NoGroup);
            continue;
        }
        if (auto cube = ReadSavedCube(record, report)) cubes.push_back(*cube);
    }
    // Only what the board has room for, and of that only cards that still have a partner.
    for (size_t k = room; k < cubes.size(); ++k) report.Note(Damage::BoardFull);
    if (cubes.size() > room) cubes.resize(room);
    std::vector<int> values;
    for (const SavedCube& c : cubes) values.push_back(c.code % 100);
    const auto lone = UnpairedCards(mode, values);
    for (size_t k = lone.size(); k-- > 0;) {
        report.Note(Damage::LonePartner);
        cubes.erase(cubes.begin() + static_cast<std::ptrdiff_t>(lone[k]));
    }
    leftOut += static_cast<int>(lone.size());
    return cubes;
}
}  // namespace

void Board::ContinueSavedGame(Theme savedTheme, int level, int mode) {
    BoardStart();
    DamageReport report(openDamageReport_);
    state_.builtAfresh = false;
    theme = savedTheme;
    if (mode != 0 && mode != 1) report.Note(Damage::Mode);
    selectedMode = mode != 0 ? 1 : 0;  // the play scene shows any other value as Pyramid

    int& groupCount = context_.play.groupCount;
    if (groupCount != GroupsToRead(groupCount)) {
        report.Note(Damage::GroupCount);
        groupCount = GroupsToRead(groupCount);
    }
    groups_.FindObjects();
    selection_.CreateMasks();
    // A saved game never makes more cards than its level deals (a group repeated by a bad
    // edit would stack copies of it): it does not fit, and the level starts afresh.
    const int levelCards =
        theme == Theme::Challenge ? Dealer::ChallengeCardCount(level) : Dealer::AdventureCardCount(level);
    if (const int records = SavedRecordCount(groupCount); records > levelCards) {
        report.Note(Damage::BeyondLevel);
        StartAfreshFromDamagedSave(
            level, std::to_string(records) + " cards saved, the level has " + std::to_string(levelCards));
        return;
    }
    state_.cardsLeft = LoadSavedCubes();
    if (state_.cardsLeft == 0 || !EveryGroupClears()) {
        StartAfreshFromDamagedSave(level, "nothing of the saved game can be cleared");
        return;
    }
    groups_.ComputeAllCentres();

    const int saved = PrefsStore::GetInt("RPAmount");
    state_.cardsAtStart = std::clamp(saved, state_.cardsLeft, std::max(state_.cardsLeft, kCubeCapacity));
    if (state_.cardsAtStart != saved) report.Note(Damage::StartCount);

    // The deal's seed (Restart plays it again) and the undo history: a save without them, or
    // with a history that does not fit what came back, leaves nothing to undo.
    context_.play.dealSeed = Random::ParseState(PrefsStore::GetString("RPDeal"));
    const bool wholeBoard = PrefsStore::GetInt("RPCount") == state_.cardsLeft;
    undo_.Load(wholeBoard ? PrefsStore::GetString("RPUndo") : std::string(), state_.cardsLeft);

    state_.flyInDone = false;
    cubes_.StartFlyIn(state_.cardsLeft);
    step = 1000;
}

// Nothing that can be cleared came back: whatever was made goes, and the saved level is built
// as a new one. The play scene sees builtAfresh and starts it with no score carried over.
void Board::StartAfreshFromDamagedSave(int level, const std::string& reason) {
    for (int i = 0; i < cubes_.count && i < static_cast<int>(cubes_.objects.size()); ++i) {
        Node* cube = cubes_.objects[static_cast<size_t>(i)].Get();
        if (cube == nullptr) continue;
        cube->SetName("zzz9");  // out of play at once; destroyed at the end of the frame
        Destroy(cube);
    }
    selection_.DestroyMasks();
    cubes_.count = 0;
    state_.cardsLeft = 0;
    state_.cardsLeftInGroup = {};
    state_.builtAfresh = true;
    Log::Warning("save", "level " + std::to_string(level) + " built afresh: " + reason);
    context_.play.alertText += "\nSaved game damaged: level started afresh";
    if (theme == Theme::Challenge)
        StartChallenge(level);
    else
        StartAdventure(level);
}

// Every group's cards can all be removed by the mode's rule (pairs never cross groups).
bool Board::EveryGroupClears() const {
    std::array<std::vector<int>, kGroupObjects> values;
    const int n = std::min(cubes_.count, static_cast<int>(cubes_.objects.size()));
    for (int i = 0; i < n; ++i) {
        const Node* cube = cubes_.objects[static_cast<size_t>(i)].Get();
        const int g = cubes_.groups[static_cast<size_t>(i)];
        if (cube == nullptr || g < 0 || g >= kGroupObjects) continue;
        if (const auto cell = ParseCellName(cube->Name())) values[static_cast<size_t>(g)].push_back(cell->value);
    }
    for (const auto& group : values)
        if (!UnpairedCards(selectedMode, group).empty()) return false;
    return true;
}

int Board::LoadSavedCubes() {
    DamageReport report(openDamageReport_);
    cubes_.count = 0;
    LoadGroupPositions();
    int total = 0;
    int leftOut = 0;
    for (int g = 0; g < GroupsToRead(context_.play.groupCount); ++g) {
        const auto room = static_cast<size_t>(std::max(0, kCubeCapacity - cubes_.count));
        const auto cubes = ReadSavedGroup(PrefsStore::GetString("RP" + std::to_string(g)), groups_.Object(g) != nullptr,
                                          room, selectedMode, report, leftOut);
        int made = 0;
        for (const SavedCube& c : cubes) {
            if (!CreateSavedCube(g, c.code, c.faceIndex, c.position, c.angles)) continue;
            ++cubes_.count;
            ++made;
        }
        // Also for a group saved without cubes, so the counts add up to the cubes on the board.
        state_.cardsLeftInGroup[static_cast<size_t>(g)] = made;
        total += made;
    }
    if (PrefsStore::GetInt("RPCount") != total + leftOut) report.Note(Damage::SavedCount);
    if (leftOut > 0 && total > 0)
        context_.play.alertText += "\nSaved game damaged: " + std::to_string(leftOut) +
                                   (leftOut == 1 ? " card" : " cards") + " without a partner left out";
    return total;
}

void Board::LoadGroupPositions() {
    DamageReport report(openDamageReport_);
    for (int g = 0; g < GroupsToRead(context_.play.groupCount); ++g) {
        Node* group = groups_.Object(g);
        const auto fields = SplitFields(PrefsStore::GetString("RM" + std::to_string(g)), ',');
        if (group == nullptr || fields.size() <= 1) continue;  // an empty record leaves the group in place
        if (!ReadableFields(fields, 0, 3)) {
            report.Note(Damage::GroupPlace);
            continue;
        }
        if (!ReadableFields(fields, 3, 6)) report.Note(Damage::MissingAngles);
        const auto readable = Readable(fields);
        group->GetTransform().SetLocalPosition(ReadPosition(readable, 0));
        group->GetTransform().SetLocalEulerAngles(ReadAngles(readable, 3));
    }
}

// The next cube of the table, of group `group` with a saved face, place and angles.
bool Board::CreateSavedCube(int group, int code, int faceIndex, const Vector3& p, const Vector3& r) {
    DamageReport report(openDamageReport_);
    const int i = cubes_.count;
    if (i < 0 || i >= cubes_.Room()) {
        report.Note(Damage::BoardFull);
        return false;
    }
    const auto ui = static_cast<size_t>(i);
    cubes_.objects[ui].Reset();
    Node* groupObject = groups_.Object(group);
    if (groupObject == nullptr) {
        report.Note(Damage::NoGroup);
        return false;
    }
    const auto cell = Resources::Load<NodeTemplate>("BasePoker/Cell");
    if (!cell) {
        report.Note(Damage::NoTemplate);
        return false;
    }
    const Vector3 q = groupObject->GetTransform().LocalPosition();
    const Vector3 w(p.x + q.x - 100.0f, p.y + q.y, p.z + q.z - 100.0f);
    cubes_.places[ui] = w;  // the fly-in has nothing to move
    cubes_.angles[ui] = r;

    Node* cube = Spawn(*cell, Vector3(0.0f), r);
    if (cube == nullptr) {
        report.Note(Damage::NoTemplate);
        return false;
    }
    cubes_.objects[ui] = cube;
    OverlapProbe::ConnectCube(*cube, overlaps_);
    cube->SetParent(groupObject);
    cube->GetTransform().SetPosition(w);
    cube->SetName(MakeCellName(i, code));  // numbered afresh in reading order
    cubes_.faces[ui] = faceIndex;
    cubes_.groups[ui] = group;
    PaintCard(*cube, faceIndex, selectedMode);
    return true;
}
