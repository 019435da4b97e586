// Saved games: the writer on the play scene controller, the reader on the board, and the
// reader's handling of damaged text.

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board_fixture.h"
#include "engine/core/log.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "game/context/game_context.h"
#include "game/rules/layout_records.h"
#include "game/rules/pairing_rule.h"

using namespace engine;

namespace {

// One saved cube record as the writer builds it.
std::string Record(int code, const std::string& x, const std::string& y, const std::string& z,
                   const std::string& angles = "0000,0000,0000") {
    // Fields are a constant 0, the face code, three position fields and three angle fields, closed
    // by a star. Positions are in hundredths, with x and z shifted by 100 so that small negative
    // offsets stay positive: 09940 is -0.6 and 10000 is 0, while y is unshifted and 00350 is 3.5.
    // Angles are in tenths of a degree, so 1800 is 180.
    return "0," + std::to_string(code) + "," + x + "," + y + "," + z + "," + angles + "*";
}

// A snapshot of one cube that outlives its node, so boards from before and after a scene load can
// be compared.
struct SavedCube {
    std::string face;  // characters 8..10 of the cell name
    Vector3 position;
    Quaternion rotation;
};

// Pairs a writer with a reader over an in-memory store. Tests either save a live board or put text
// into the store by hand, then load a new scene and let its board continue from that text.
class ProgressTest : public BoardFixture {
protected:
    void SetUp() override {
        // The backend is swapped before the scene loads, so the board starts without values stored
        // by an earlier test.
        PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());  // an empty store
        BoardFixture::SetUp();
    }

    /// A controller that only writes, of the scene's board: disabled before the first frame, so
    /// it never starts.
    PlayScreen* Writer() {
        Node* o = CreateNode("PlayControl");
        auto* writer = o->AddPart<PlayScreen>(context);
        writer->enabled = false;
        // The writer is tied to the Scripts node of the scene loaded at this moment, so a test
        // that loads the scene again has to ask for a new writer.
        writer->boardHolder = Find("Scripts");
        return writer;
    }

    /// A fresh board scene whose board has started and then continued the saved game.
    void Continue(float seconds = 1.0f) {
        // Loading replaces the board, which is why the pointer is fetched again below. Stored
        // text, group count and selected mode have to be set before this call. A failed ASSERT
        // leaves only this helper, not the calling test.
        ASSERT_TRUE(eng.LoadSceneNow("BoardOnly"));
        eng.Tick(kFrame);
        board = Find("Scripts")->GetPart<Board>();
        ASSERT_NE(board, nullptr);
        // Theme and level are fixed to challenge level 0, so a game that cannot be continued falls
        // back to that level's 24 cards.
        board->ContinueSavedGame(Theme::Challenge, 0, context.selection.mode);
        Run(seconds);
    }

    /// Cubes in play under the ten groups, group by group in child order.
    static std::vector<SavedCube> CubesInPlay() {
        std::vector<SavedCube> out;
        for (int g = 0; g < 10; ++g) {
            // A missing group gives null, and the loop condition below then skips it.
            const Node* group = Find("MastObjs/Group" + std::to_string(g));
            for (int c = 0; group != nullptr && c < group->ChildCount(); ++c) {
                const Node* cube = group->GetChild(c);
                // Children that are out of play, such as removed cubes still shrinking, stay under
                // the group for a while and must not be counted.
                if (!IsCubeInPlay(cube->Name())) continue;
                out.push_back(
                    {cube->Name().substr(8, 3), cube->GetTransform().Position(), cube->GetTransform().Rotation()});
            }
        }
        return out;
    }

    /// Counts agree with each other and with the cubes in play; the cubes are numbered 0..n-1.
    void ExpectConsistentBoard() const {
        // Call this right after a continue and before any tap. Removing cubes leaves gaps in the
        // numbering, and then the first cardsLeft indexes would no longer be the cubes in play.
        int sum = 0;
        for (int g = 0; g < context.play.groupCount; ++g)
            sum += board->State().cardsLeftInGroup[static_cast<size_t>(g)];
        EXPECT_EQ(sum, board->State().cardsLeft);
        EXPECT_EQ(static_cast<int>(CubesInPlay().size()), board->State().cardsLeft);
        EXPECT_EQ(board->Cubes().count, board->State().cardsLeft);
        EXPECT_LE(board->State().cardsLeft, board->State().cardsAtStart);
        EXPECT_LE(board->State().cardsAtStart, Board::kCubeCapacity);
        for (int i = 0; i < board->State().cardsLeft; ++i) {
            const Node* cube = Cube(i);
            ASSERT_NE(cube, nullptr) << i;
            EXPECT_TRUE(IsCellName(cube->Name())) << cube->Name();
            // Seven characters cover the prefix and the four-digit index, as in PK_0003; the face
            // is left open.
            EXPECT_EQ(cube->Name().substr(0, 7), MakeCellName(i, 0).substr(0, 7));
        }
    }

    /// Removes the first pair of the board's own faces by tapping it, so the board stays one
    /// that can be cleared.
    void RemoveDealtPair() {
        // The search runs to the start count and not to cardsLeft, because earlier removals leave
        // gaps: with 22 cards left, cubes 22 and 23 may still be in play.
        for (int i = 0; i < board->State().cardsAtStart; ++i) {
            for (int j = i + 1; j < board->State().cardsAtStart; ++j) {
                const Node* a = Cube(i);
                const Node* b = Cube(j);
                // An index may belong to a cube that is gone, which gives null, or to one that is
                // out of play but still exists.
                if (a == nullptr || b == nullptr || !IsCubeInPlay(a->Name()) || !IsCubeInPlay(b->Name())) continue;
                if (!IsPair(board->selectedMode, ParseCellName(a->Name())->value, ParseCellName(b->Name())->value))
                    continue;
                // Both names are copied before the first tap, because tapping runs frames that can
                // rename or destroy the cubes.
                const std::string first = a->Name();
                const std::string second = b->Name();
                Tap(first);
                Tap(second);
                return;
            }
        }
        FAIL() << "no pair on the board";
    }

    /// Removes the pair of cubes `a` and `b` by tapping them as sevens.
    void RemovePair(int a, int b) {
        // Two sevens match by value only under the matching rule; in Pyramid they add up to 14 and
        // would stay. The new faces can also leave other cards without a partner, so a board
        // changed this way is not one to continue and play out.
        const std::string first = SetFace(a, 107);
        const std::string second = SetFace(b, 307);
        Tap(first);
        Tap(second);
    }
};

TEST_F(ProgressTest, ContinuedBoardHasTheSavedFacesPlacesAndCounts) {
    context.play.hintsLeft = 3;
    board->selectedMode = 1;  // dealt for Pyramid, saved as Pyramid
    BuildLevel(0);
    RemoveDealtPair();
    RemoveDealtPair();
    Run(0.5f);  // the removed cubes finish shrinking
    const std::vector<SavedCube> before = CubesInPlay();
    // Two pairs taken from 24 cards leave 20.
    ASSERT_EQ(before.size(), 20u);

    PlayScreen* writer = Writer();
    // The writer stores its own level number, which need not be the level the board was built
    // from: 17 is saved here while the board holds level 0.
    writer->selectedLevel = 17;
    writer->selectedTheme = 0;
    writer->selectedMode = 1;
    writer->runTime = 42.5f;
    writer->shownScore = 40;
    context.play.pendingPoints = 15;  // not yet in the level score
    writer->SaveGame();
    // The points are cleared again so that they do not carry over into the continued board.
    context.play.pendingPoints = 0;
    EXPECT_TRUE(writer->ownsSavedGame);
    EXPECT_EQ(PrefsStore::GetInt("RPCount"), 20);
    EXPECT_EQ(PrefsStore::GetInt("RPAmount"), 24);
    EXPECT_EQ(PrefsStore::GetInt("RPHint"), 3);
    EXPECT_EQ(PrefsStore::GetInt("RPLevel"), 17);
    EXPECT_EQ(PrefsStore::GetInt("RPThemes"), 0);
    EXPECT_EQ(PrefsStore::GetInt("RPMode"), 1);
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat("RPRunTime"), 42.5f);
    EXPECT_EQ(PrefsStore::GetInt("RPScore"), 40);
    // Group places are in hundredths without the shift used for cubes, so this is (100, 0, 100).
    EXPECT_EQ(PrefsStore::GetString("RM0"), "10000,00000,10000,0000,0000,0000");
    const std::string savedText = PrefsStore::GetString("RP0");

    // The play scene hands the board the saved mode with the continue call.
    ASSERT_TRUE(eng.LoadSceneNow("BoardOnly"));
    eng.Tick(kFrame);
    board = Find("Scripts")->GetPart<Board>();
    LogCapture cap;
    // The mode is passed directly; the Continue helper would hand over the selected mode, which is
    // still 0 here, and the cards would be paired by the wrong rule.
    board->ContinueSavedGame(Theme::Challenge, 0, 1);
    Run(1.0f);
    EXPECT_FALSE(cap.Contains("saved game damaged"));
    EXPECT_EQ(board->selectedMode, 1);

    EXPECT_EQ(board->State().cardsLeft, 20);
    EXPECT_EQ(board->State().cardsLeftInGroup[0], 20);
    EXPECT_EQ(board->State().cardsAtStart, 24) << "the start count, for the camera re-centring";
    EXPECT_EQ(board->Select().Group(), 0);
    ExpectConsistentBoard();
    const std::vector<SavedCube> after = CubesInPlay();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].face, before[i].face);
        // Text keeps two decimals. Half a hundredth lost on each of three axes gives a distance of
        // about 0.0087, which fits under this limit.
        EXPECT_LT(Distance(after[i].position, before[i].position), 0.012f);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped.
        EXPECT_GT(std::abs(glm::dot(after[i].rotation, before[i].rotation)), 0.99999f);
        // Cubes are numbered anew from 0 in saved order, closing the gaps the removed pairs left;
        // the face stays with its place.
        EXPECT_EQ(Cube(static_cast<int>(i))->Name(), MakeCellName(static_cast<int>(i), std::stoi(before[i].face)));
    }

    // Saving the continued board again writes the same text, and it still plays.
    Writer()->SaveGame();
    // Identical text after a round trip shows that repeated saving and continuing does not let
    // positions or angles drift.
    EXPECT_EQ(PrefsStore::GetString("RP0"), savedText);
    // Six and seven add up to 13, a pair under the Pyramid rule that was continued.
    const std::string six = SetFace(0, 106);
    const std::string seven = SetFace(1, 207);
    Tap(six);
    Tap(seven);
    EXPECT_EQ(board->State().cardsLeft, 18);
    EXPECT_EQ(board->State().cardsLeftInGroup[0], 18);
}

TEST_F(ProgressTest, WriterKeepsOneStringPerGroupAndOnlyCubesInPlay) {
    // No level is built in this test, so the group objects have to be looked up before cubes can
    // be put under them.
    board->Groups().FindObjects();
    context.play.groupCount = 3;
    board->State().groupObjects[2]->GetTransform().SetLocalPosition({180.0f, 3.4f, 201.0f});
    // 20 cubes in group 0 and 17 in group 2, among children that are not cubes in play.
    int index = 0;
    // The index runs on across both groups, 0 to 19 and then 20 to 36, so no two cubes share a
    // name.
    for (const auto& [group, count] : {std::pair{0, 20}, std::pair{2, 17}}) {
        Node* g = board->State().groupObjects[static_cast<size_t>(group)].Get();
        for (int n = 0; n < count; ++n, ++index)
            CreateNode(MakeCellName(index, 101 + n % 13), g)->GetTransform().SetLocalPosition({0.5f, 1.0f, 0.0f});
        CreateNode("zzz0", g);
        // This name has the right prefix, but its face part has two digits instead of three, so it
        // is not a cell name and must not be saved.
        CreateNode("PK_0999_10", g);
    }
    PlayScreen* writer = Writer();
    writer->SaveGame();
    EXPECT_EQ(PrefsStore::GetInt("RPCount"), 37);
    EXPECT_EQ(CountCardRecords(PrefsStore::GetString("RP0")), 20);
    EXPECT_EQ(CountCardRecords(PrefsStore::GetString("RP2")), 17);
    // Each record ends in a star, so splitting 17 of them leaves one empty piece after the last:
    // 18 in all.
    EXPECT_EQ(SplitFields(PrefsStore::GetString("RP2"), '*').size(), 18u) << "nothing but the records";
    for (int g : {1, 3, 4, 5, 6, 7, 8, 9}) {
        // Empty groups are written as empty text and not skipped, so records from an earlier save
        // cannot survive under their keys.
        EXPECT_TRUE(PrefsStore::Contains("RP" + std::to_string(g))) << g;
        EXPECT_EQ(PrefsStore::GetString("RP" + std::to_string(g)), "") << g;
    }
    // 180, 3.4 and 201 become 18000, 00340 and 20100.
    EXPECT_EQ(PrefsStore::GetString("RM2"), "18000,00340,20100,0000,0000,0000");
    EXPECT_FALSE(PrefsStore::Contains("RM3")) << "places only for the groups in use";

    Node* king = CreateNode(MakeCellName(99, 113), board->State().groupObjects[1].Get());
    // Cubes are saved relative to their group: x is (-0.6 + 100) * 100 = 9940, padded to 09940.
    king->GetTransform().SetLocalPosition({-0.6f, 3.5f, 0.0f});
    king->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    Node* nearlyRound = CreateNode(MakeCellName(98, 201), board->State().groupObjects[1].Get());
    // 359.995 degrees is 3599.95 tenths, which rounds to 3600, a full turn; it has to be written
    // as 0000.
    nearlyRound->GetTransform().SetEulerAngles({0.0f, 359.995f, 0.0f});
    writer->SaveGame();
    EXPECT_EQ(PrefsStore::GetInt("RPCount"), 39);
    // Records follow child order and carry the face without the index, so 99 and 98 do not appear.
    EXPECT_EQ(PrefsStore::GetString("RP1"),
              "0,113,09940,00350,10000,0000,1800,0000*0,201,10000,00000,10000,0000,0000,0000*");
    EXPECT_EQ(AngleFields({0.0f, 359.995f, 22.5f}), "0000,0000,0225");
}

TEST_F(ProgressTest, CubeStillShrinkingIsNotSavedAndClearingKeepsTheRest) {
    BuildLevel(0);
    RemovePair(2, 3);
    // The node count proves that both removed cubes still exist at the moment of saving; the 22
    // records below are then due to their names and not to their absence.
    ASSERT_EQ(Find("MastObjs/Group0")->ChildCount(), 24) << "the pair is still shrinking";
    PlayScreen* writer = Writer();
    writer->SaveGame();
    EXPECT_EQ(PrefsStore::GetInt("RPCount"), 22);
    EXPECT_EQ(CountCardRecords(PrefsStore::GetString("RP0")), 22);

    const std::string saved = PrefsStore::GetString("RP0");
    writer->ClearSavedGame();
    EXPECT_FALSE(writer->ownsSavedGame);
    // Clearing only sets the count to 0. The records and the start count stay in the store, so
    // their presence does not mean there is a game to continue.
    EXPECT_EQ(PrefsStore::GetInt("RPCount"), 0);
    EXPECT_EQ(PrefsStore::GetString("RP0"), saved);
    EXPECT_EQ(PrefsStore::GetInt("RPAmount"), 24);
}

// One damaged save: the text and numbers put into the store, followed by what the continued board
// must look like.
struct DamageCase {
    const char* what;
    std::string rp0;
    std::string rp1 = "";
    std::string rm0 = "10000,00000,10000,0000,0000,0000";
    // This goes into the play context as the group count before continuing; it is not read from
    // the store.
    int defGroupMax = 2;
    int amount = 40;
    int count = -1;  // "RPCount"; -1: the number of records meant
    int cubes = 0;   // cubes rebuilt
    // The start count is kept between the cubes rebuilt and the capacity: with 2 cubes, 1 and -5
    // become 2 and 2000000000 becomes 1000. A level started afresh has its own 24.
    int expectCardsAtStart = 40;
    bool warns = true;
};

// Two pairs of the first group: two aces, and a two whose record each case damages with its
// partner after it. A two that cannot be rebuilt takes its partner with it.
const std::string kAces =
    Record(101, "10000", "00000", "10000") + Record(301, "09940", "00350", "10000", "0000,1800,0000");
// A matching two in another suit, so a readable damaged record gives a full pair.
const std::string kTwoPartner = Record(202, "10200", "00000", "10000");
// These go into group 1, where they show whether a second group is rebuilt or ignored.
const std::string kFives = Record(105, "10000", "00000", "10100") + Record(205, "10000", "00000", "10200");

std::vector<DamageCase> DamageCases() {
    // A grid one unit apart: overlapping cubes would keep the physics busy.
    std::string full;
    // 1001 records are one more than the board can hold.
    for (int i = 0; i < 1001; ++i) {
        // The three decimal digits of i choose the grid cell: i = 347 gives 10700, 10400 and
        // 10300.
        const auto at = [&](int step) { return std::to_string(10000 + 100 * (i / step % 10)); };
        full += Record(101, at(1), at(10), at(100));
    }
    // The damaged record sits between the aces and its partner, so the cube count tells its fate:
    // 4 if it was rebuilt, 2 if it was refused and the partner left out.
    const auto withTwo = [](const std::string& two) { return kAces + two + kTwoPartner; };
    const auto repeated = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    };
    // Designated initializers have to follow the order of the struct's fields, and fields not
    // named keep their defaults. A result of 24 cubes means level 0 was dealt afresh. The limit is
    // that level's own card count: 13 copies of the two aces make 26 cards and are refused, while
    // 12 copies make 24 and are accepted without a warning.
    return {
        {.what = "good records",
         .rp0 = withTwo(Record(102, "10100", "00000", "10000")),
         .count = 4,
         .cubes = 4,
         .warns = false},
        {.what = "record cut after x", .rp0 = withTwo("0,102,10000,003*"), .count = 4, .cubes = 2},
        {.what = "record cut after its position, angles read 0",
         .rp0 = withTwo("0,102,10100,00000,10000*"),
         .count = 4,
         .cubes = 4},
        {.what = "last record without its star",
         .rp0 = kAces + kTwoPartner + "0,102,10100,00000,10000,0000,0000,0000",
         .count = 4,
         .cubes = 4},
        {.what = "letters in the face",
         .rp0 = withTwo("0,1x2,10100,00000,10000,0000,0000,0000*"),
         .count = 4,
         .cubes = 2},
        {.what = "letters instead of a coordinate",
         .rp0 = withTwo("0,102,abcde,00000,10000,0000,0000,0000*"),
         .count = 4,
         .cubes = 2},
        {.what = "face codes out of range",
         .rp0 = kAces + Record(114, "10000", "00000", "10000") + Record(0, "10000", "00000", "10000") +
                Record(-102, "10100", "00000", "10000") + kTwoPartner,
         .count = 5,
         .cubes = 4},  // "-102" reads as 102, as every number does
        {.what = "huge coordinate",
         .rp0 = withTwo(Record(102, "99999999999999999999", "00000", "10000")),
         .count = 4,
         .cubes = 2},
        {.what = "huge angle reads 0",
         .rp0 = withTwo(Record(102, "10100", "00000", "10000", "0000,123456789012,0000")),
         .count = 4,
         .cubes = 4},
        {.what = "extra fields",
         .rp0 = withTwo("0,102,10100,00000,10000,0000,0000,0000,77,88*"),
         .count = 4,
         .cubes = 4},
        {.what = "a card that lost its partner is left out", .rp0 = kAces + kTwoPartner, .count = 3, .cubes = 2},
        {.what = "only stars and commas: the level afresh",
         .rp0 = "**,,,*,*",
         .count = 0,
         .cubes = 24,
         .expectCardsAtStart = 24},
        // Level 0 deals 24 cards: a saved game can hold no more, however it was damaged.
        {.what = "more cubes than the board holds: the level afresh",
         .rp0 = full,
         .amount = 1001,
         .count = 1001,
         .cubes = 24,
         .expectCardsAtStart = 24},
        {.what = "a group repeated: more cards than the level has, the level afresh",
         .rp0 = repeated(kAces, 13),
         .count = 26,
         .cubes = 24,
         .expectCardsAtStart = 24},
        {.what = "as many cards as the level has",
         .rp0 = repeated(kAces, 12),
         .count = 24,
         .cubes = 24,
         .warns = false},
        {.what = "RPCount disagrees", .rp0 = kAces, .count = 7, .cubes = 2},
        {.what = "start count below the cubes",
         .rp0 = kAces,
         .amount = 1,
         .count = 2,
         .cubes = 2,
         .expectCardsAtStart = 2},
        {.what = "negative start count", .rp0 = kAces, .amount = -5, .count = 2, .cubes = 2, .expectCardsAtStart = 2},
        {.what = "huge start count",
         .rp0 = kAces,
         .amount = 2000000000,
         .count = 2,
         .cubes = 2,
         .expectCardsAtStart = 1000},
        {.what = "unreadable group place", .rp0 = kAces, .rm0 = "10000,abc", .count = 2, .cubes = 2},
        {.what = "group count above the group objects",
         .rp0 = kAces,
         .rp1 = kFives,
         .defGroupMax = 57,
         .count = 4,
         .cubes = 4},
        {.what = "negative group count: the level afresh",
         .rp0 = kAces,
         .rp1 = kFives,
         .defGroupMax = -3,
         .count = 4,
         .cubes = 24,
         .expectCardsAtStart = 24},
        {.what = "second group beyond the group count",
         .rp0 = kAces,
         .rp1 = kFives,
         .defGroupMax = 1,
         .count = 2,
         .cubes = 2,
         .warns = false},
    };
}

TEST_F(ProgressTest, DamagedSavedGamesRebuildWhatTheyCanWithOneWarning) {
    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.what);
        // Each case gets a new store, so keys written for the case before cannot fill in for
        // missing ones.
        PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
        PrefsStore::SetString("RP0", c.rp0);
        PrefsStore::SetString("RP1", c.rp1);
        PrefsStore::SetString("RM0", c.rm0);
        PrefsStore::SetString("RM1", "10000,00000,10000,0000,0000,0000");
        PrefsStore::SetInt("RPAmount", c.amount);
        PrefsStore::SetInt("RPCount", c.count);
        context.play.groupCount = c.defGroupMax;
        board->State().cardsLeftInGroup.fill(40);  // left over from an earlier board
        LogCapture cap;
        Continue(0.5f);
        // Several faults in one save still give a single warning, as with the face codes 114 and 0
        // in the same text.
        EXPECT_EQ(cap.Count("saved game damaged"), c.warns ? 1 : 0);
        EXPECT_EQ(board->State().cardsLeft, c.cubes);
        EXPECT_EQ(board->State().cardsAtStart, c.expectCardsAtStart);
        // Counts of 57 and -3 go in; whatever the reader makes of them has to stay within the ten
        // group objects.
        EXPECT_GE(context.play.groupCount, 0);
        EXPECT_LE(context.play.groupCount, 10);
        ExpectConsistentBoard();
        // Pairing is checked within each group, since a partner in another group does not help a
        // card.
        for (int g = 0; g < context.play.groupCount; ++g) {
            std::vector<int> values;
            for (int i = 0; i < board->State().cardsLeft; ++i)
                if (board->Cubes().groups[static_cast<size_t>(i)] == g)
                    values.push_back(ParseCellName(Cube(i)->Name())->value);
            EXPECT_TRUE(UnpairedCards(board->selectedMode, values).empty()) << "group " << g;
        }
    }
}

TEST_F(ProgressTest, RebuiltRecordsKeepTheirPlacesInTheirGroups) {
    const std::string king = Record(113, "09940", "00350", "10000", "0000,1800,0000");
    // The mode is set before Continue, which passes it to the board. Under the matching rule these
    // four different values would all be left without partners.
    context.selection.mode = 1;  // a King alone, a queen with an ace
    PrefsStore::SetString("RM0", "10000,00000,10000,0000,0000,0000");
    PrefsStore::SetString("RM1", "19900,00690,18100,0000,0000,0000");
    // The queen's record ends after its position; missing angles read as 0, so she is kept and
    // pairs with the ace, 12 + 1 = 13.
    PrefsStore::SetString("RP0", king + "0,112,10000,00050,10000*" +
                                     Record(101, "10100", "00000", "10000"));  // the queen lost its angles
    PrefsStore::SetString("RP1", Record(413, "10000", "00000", "10000"));
    // Group 2 is within the count but has no records, so its card count must come out as 0.
    PrefsStore::SetString("RP2", "");
    PrefsStore::SetInt("RPAmount", 30);
    PrefsStore::SetInt("RPCount", 4);
    context.play.groupCount = 3;
    board->State().cardsLeftInGroup.fill(40);
    Continue();
    EXPECT_EQ(board->State().cardsLeftInGroup[0], 3);
    EXPECT_EQ(board->State().cardsLeftInGroup[1], 1);
    EXPECT_EQ(board->State().cardsLeftInGroup[2], 0) << "a group saved without cubes holds none";
    EXPECT_EQ(Cube(0)->Name(), "PK_0000_113");
    EXPECT_EQ(Cube(1)->Name(), "PK_0001_112");
    EXPECT_EQ(Cube(2)->Name(), "PK_0002_101");
    // Numbering runs on across groups: the first cube of group 1 gets index 3 after the three of
    // group 0.
    EXPECT_EQ(Cube(3)->Name(), "PK_0003_413");
    EXPECT_EQ(Cube(3)->Parent(), Find("MastObjs/Group1"));
    // The group stands at x = 100 and the cube at -0.6 from it, which gives 99.4. Continued cubes
    // are in place after one second, without the long fly-in of a new level.
    EXPECT_LT(Distance(Cube(0)->GetTransform().Position(), Vector3(99.4f, 3.5f, 100.0f)), 1e-4f);
    EXPECT_LT(Distance(Cube(1)->GetTransform().Position(), Vector3(100.0f, 0.5f, 100.0f)), 1e-4f);
    // Its own fields are all zero offsets, so this cube stands exactly at the place of group 1.
    EXPECT_LT(Distance(Cube(3)->GetTransform().Position(), Vector3(199.0f, 6.9f, 181.0f)), 1e-4f);
    EXPECT_NEAR(Cube(0)->GetTransform().EulerAngles().y, 180.0f, 1e-3f);
    // Quaternion(1, 0, 0, 0) has w first and is no rotation, which is what the missing angles must
    // give.
    EXPECT_GT(std::abs(glm::dot(Cube(1)->GetTransform().Rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f))), 0.999999f);
}

// A saved game that lost one card of a pair must still be a level that ends; one with nothing
// left that can be cleared is started afresh. Either way the alert line says so.
TEST_F(ProgressTest, ContinuedBoardCanAlwaysBeCleared) {
    struct Case {
        const char* what;
        int mode;
        std::vector<int> faces;  // saved in group 0, left to right
        int cubes;               // cubes in play after continuing; 24: level 0 afresh
        const char* alert;
    };
    // With faces 105, 107, 205 and 109 the two fives stay and two cards go. With 105 and 107
    // nothing would remain, so the level is dealt again. A lone King counts as clearable in
    // Pyramid and causes no alert.
    const Case cases[] = {
        {"matching: the five lost its partner", 0, {107, 307, 105}, 2, "1 card without a partner left out"},
        {"pyramid: the four lost its nine", 1, {106, 207, 113, 104}, 3, "1 card without a partner left out"},
        {"matching: two fives and two lone cards", 0, {105, 107, 205, 109}, 2, "2 cards without a partner left out"},
        {"matching: nothing but lone cards", 0, {105, 107}, 24, "level started afresh"},
        {"pyramid: a lone King still clears", 1, {413}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
        std::string rp0;
        // Cubes stand one unit apart along x: the third card gets 10200.
        for (size_t k = 0; k < c.faces.size(); ++k)
            rp0 += Record(c.faces[k], std::to_string(10000 + 100 * static_cast<int>(k)), "00000", "10000");
        PrefsStore::SetString("RP0", rp0);
        PrefsStore::SetString("RM0", "10000,00000,10000,0000,0000,0000");
        PrefsStore::SetInt("RPAmount", 24);
        PrefsStore::SetInt("RPCount", static_cast<int>(c.faces.size()));
        context.play.groupCount = 1;
        context.selection.mode = c.mode;
        context.play.alertText.clear();
        Continue();
        // A fatal check, because playing on with the wrong number of cards would make the later
        // failures meaningless.
        ASSERT_EQ(board->State().cardsLeft, c.cubes);
        EXPECT_EQ(board->State().builtAfresh, c.cubes == 24);
        if (*c.alert != '\0') {
            // The expected text is searched for as a part of the alert line, while a case without
            // an alert needs the line to be empty.
            EXPECT_NE(context.play.alertText.find(c.alert), std::string::npos) << context.play.alertText;
        } else {
            EXPECT_EQ(context.play.alertText, "");
        }
        // Leaving cards out lowers the count while the board is being rebuilt, and that must not
        // set off the end of the level.
        EXPECT_FALSE(board->State().cleared);
        ExpectConsistentBoard();

        // Play it out by the rule: the level ends.
        for (int guard = 0; guard < 40 && board->State().cardsLeft > 0; ++guard) {
            std::vector<std::string> names;
            std::vector<int> values;
            // The list is built again each turn and up to the start count, since removed cubes
            // leave gaps and unused indexes give null.
            for (int i = 0; i < board->State().cardsAtStart; ++i)
                if (const Node* cube = Cube(i); cube != nullptr && IsCubeInPlay(cube->Name())) {
                    names.push_back(cube->Name());
                    values.push_back(ParseCellName(cube->Name())->value);
                }
            // A King in Pyramid goes with a single tap; looking for a partner would find none and
            // the turn would be lost.
            if (RemovedAlone(c.mode, values.front())) {
                Tap(names.front());
                continue;
            }
            // The first card can take the first partner found, since only values matter for
            // pairing and the partners left over remain even.
            for (size_t j = 1; j < values.size(); ++j)
                if (IsPair(c.mode, values.front(), values[j])) {
                    Tap(names.front());
                    Tap(names[j]);
                    break;
                }
        }
        // The last cubes get time to finish before the end of the level is checked.
        Run(0.5f);
        EXPECT_EQ(board->State().cardsLeft, 0);
        EXPECT_TRUE(board->State().cleared);
    }
}

}  // namespace
