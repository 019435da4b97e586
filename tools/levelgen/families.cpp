// The catalogue of shape families, with the card counts each can reach.
#include "families.h"

namespace levelgen {

// Holds the catalogue as one constant table, each row tying a name, a look and a card range to the
// Make function that attempts a layout. The function only hands out the table; it builds no
// sculpture itself. The looks are an unscoped enum local to the function, so they convert silently
// to the plain int stored in Family and their names stay unknown outside.
const std::vector<Family>& Families() {
    // Families of one look resemble each other; two levels in a row never share a look.
    enum Look {
        kRound,
        kTree,
        // Shared by ziggurat and stairs, which sit apart in the table: the value groups families,
        // not their position.
        kStepped,
        kPrism,
        kWall,
        kCastle,
        kTemple,
        kArch,
        kBridge,
        kOutline,
        kSpiral,
        kKnot,
        kFrame,
        kCross,
        kWheel,
        // Covers the card suits as well as the two word families.
        kLetters
    };
    // Columns follow the field order of Family; look and both card limits are ints, so swapped
    // values would still compile. A row without a sixth value gets the default sizeTries of 25.
    // Ranges narrow the choice: 90 cards rules out candelabra, which ends at 86, and castle, which
    // starts at 96.
    static const std::vector<Family> families = {
        {"tower", kRound, 24, 146, MakeTower},
        {"spire", kRound, 24, 146, MakeSpire},
        {"vase", kRound, 40, 146, MakeVase},
        {"hourglass", kRound, 40, 146, MakeHourglass},
        {"dome", kRound, 24, 146, MakeDome},
        {"globe", kRound, 30, 146, MakeGlobe},
        {"onion dome", kRound, 40, 146, MakeOnion},
        {"goblet", kRound, 48, 146, MakeGoblet},
        {"bell", kRound, 26, 146, MakeBell},
        {"snowman", kRound, 40, 146, MakeSnowman},
        {"mushroom", kRound, 42, 146, MakeMushroom},
        {"lighthouse", kRound, 70, 146, MakeLighthouse},
        {"cake", kRound, 54, 146, MakeCake},
        {"round tree", kTree, 40, 146, MakeRoundTree},
        {"fir tree", kTree, 36, 146, MakeFirTree},
        {"ziggurat", kStepped, 24, 146, MakeZiggurat, 6},
        {"twisted tower", kPrism, 24, 146, MakeTwistedTower},
        {"keep with windows", kWall, 24, 146, MakeKeep, 6},
        {"colosseum", kWall, 24, 146, MakeColosseum, 6},
        {"folding screen", kWall, 24, 146, MakeScreen, 6},
        {"castle", kCastle, 96, 146, MakeCastle, 6},
        {"temple", kTemple, 30, 146, MakeTemple, 6},
        {"stairs", kStepped, 24, 146, MakeStairs, 6},
        {"arcade", kArch, 24, 146, MakeArcade, 6},
        {"arch bridge", kBridge, 24, 130, MakeArchBridge, 6},
        {"suspension bridge", kBridge, 70, 146, MakeSuspensionBridge},
        {"heart", kOutline, 24, 146, MakeHeart},
        {"star", kOutline, 24, 146, MakeStar},
        {"flower", kOutline, 24, 146, MakeFlower},
        {"raindrop", kOutline, 24, 146, MakeDrop},
        {"spiral staircase", kSpiral, 24, 146, MakeSpiralStair},
        {"double helix", kSpiral, 24, 96, MakeDoubleHelix},
        {"twisted rope", kSpiral, 24, 110, MakeRope},
        {"torus knot", kKnot, 68, 146, MakeKnot},
        {"twisted band", kKnot, 28, 146, MakeTwistedBand},
        {"polyhedron frame", kFrame, 24, 130, MakePolyFrame},
        {"nested cube frames", kFrame, 52, 146, MakeNestedCubes},
        {"celtic cross", kCross, 24, 96, MakeCelticCross, 6},
        {"candelabra", kCross, 24, 86, MakeCandelabra},
        {"pinwheel of rings", kWheel, 28, 146, MakePinwheel},
        {"ring chain", kWheel, 24, 86, MakeRingChain},
        {"gyroscope", kWheel, 26, 104, MakeGyroscope},
        {"ferris wheel", kWheel, 40, 128, MakeFerrisWheel},
        {"word", kLetters, 28, 146, MakeWord},
        {"two words", kLetters, 84, 146, MakeTwoWords},
        {"card suits", kLetters, 30, 146, MakeSuits},
    };
    // The static table is built on the first call and never changes, so references to its rows
    // stay valid between calls.
    return families;
}

}  // namespace levelgen
