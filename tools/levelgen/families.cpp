#include "families.h"

namespace levelgen {

const std::vector<Family>& Families()
{
    enum Look { kRound, kTree, kStepped, kPrism, kWall, kCastle, kTemple, kArch, kBridge };
    static const std::vector<Family> families = {
        {"tower", kRound, 24, 146, MakeTower},
        {"spire", kRound, 24, 146, MakeSpire},
        {"vase", kRound, 40, 146, MakeVase},
        {"hourglass", kRound, 40, 146, MakeHourglass},
        {"dome", kRound, 24, 146, MakeDome},
        {"globe", kRound, 30, 146, MakeGlobe},
        {"onion dome", kRound, 40, 146, MakeOnion},
        {"goblet", kRound, 50, 146, MakeGoblet},
        {"bell", kRound, 30, 146, MakeBell},
        {"snowman", kRound, 40, 146, MakeSnowman},
        {"mushroom", kRound, 40, 146, MakeMushroom},
        {"lighthouse", kRound, 50, 146, MakeLighthouse},
        {"cake", kRound, 50, 146, MakeCake},
        {"round tree", kTree, 40, 146, MakeRoundTree},
        {"fir tree", kTree, 40, 146, MakeFirTree},
        {"ziggurat", kStepped, 24, 146, MakeZiggurat},
        {"twisted tower", kPrism, 24, 146, MakeTwistedTower},
        {"keep with windows", kWall, 24, 146, MakeKeep},
        {"colosseum", kWall, 24, 146, MakeColosseum},
        {"folding screen", kWall, 24, 146, MakeScreen},
        {"castle", kCastle, 80, 146, MakeCastle},
        {"temple", kTemple, 30, 146, MakeTemple},
        {"stairs", kStepped, 24, 146, MakeStairs},
        {"arcade", kArch, 24, 146, MakeArcade},
        {"arch bridge", kBridge, 40, 146, MakeArchBridge},
        {"suspension bridge", kBridge, 60, 146, MakeSuspensionBridge},
    };
    return families;
}

}  // namespace levelgen
