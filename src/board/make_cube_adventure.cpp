// Adventure boards: three to six groups, each a whole level string placed at its own spot.

#include <algorithm>

#include "board/layout_records.h"
#include "board/level_tables.h"
#include "board/make_cube.h"
#include "platform/scene/game_object.h"
#include "state/selection_state.h"

using namespace engine;

namespace {
constexpr int kMaxHeaderGroups = 10;  // only ten group objects exist
}

void MakeCube::LoadHeaderDatas() {
    FileHeadTabDef = ReadHeaderFile();
}

// Level -1 reads the header file again on each call, and Start1 calls twice: once to count the
// groups, once to build them.
std::vector<std::string> MakeCube::AdventureHeaderPieces(int level) {
    std::string header;
    if (level == -1) {
        LoadHeaderDatas();
        header = FileHeadTabDef;
    } else {
        header = std::string(AdventureHeaderString(level));
    }
    return SplitFields(CleanHeaderString(header), '*');
}

int MakeCube::GetAdventureHeaderCount(int level) {
    return static_cast<int>(AdventureHeaderPieces(level).size()) - 1;
}

void MakeCube::Start1(int level) {
    BoardStart();
    CreateMaskCube();
    SelThemes = MenuScriptState::SelThemes;
    // A header without pieces would count as -1, and a long one could pass the ten group objects;
    // the clamp covers both.
    DefGroupMax = std::clamp(GetAdventureHeaderCount(level), 0, kMaxHeaderGroups);
    // Must precede the copying, because it moves every group back to local zero and would wipe the
    // positions taken from the header.
    InitMastObjs(DefGroupMax);
    CopyDataFromAdventureHeader(level);
    FinishConstruction();
}

void MakeCube::CopyDataFromAdventureHeader(int level) {
    const auto pieces = AdventureHeaderPieces(level);
    CardAmounts = 0;
    for (int g = 0; g < static_cast<int>(pieces.size()) && g < kMaxHeaderGroups; ++g) {
        const auto fields = SplitFields(pieces[static_cast<size_t>(g)], ',');
        if (fields.size() < 10) break;
        if (GameObject* group = MastObjsGroups[static_cast<size_t>(g)].Get())
            group->GetTransform().SetPosition(StringToPosition(fields, 2));
        // Fields 6..8 hold a rotation that groups never take.
        const TableReference ref = LookUpTableReference(fields[9]);
        if (ref.stop) break;
        // BuffersTemps is shared by all groups, so each string is counted, dealt and built before
        // the next one replaces it. The group's position is already set, as CreateCardFromFile
        // adds it to every card.
        BuffersTemps = CleanLevelString(ref.levelString);
        DealGroup(g, CaleCardAmountFromBuffer());
        CopyDataFromBuffer(g);
    }
}
