#pragma once
// The shape families the level tables are drawn from.
#include <vector>

#include "rng.h"
#include "sculpture.h"

namespace levelgen {

/// One attempt at a layout of exactly n cubes; may miss the count or collide, the caller checks.
using MakeFn = Sculpture (*)(int n, Rng& rng);

struct Family {
    const char* name;  // written next to each level so the tables read like a catalogue
    int look;          // families of one look (say, everything turned on a lathe) are kept apart
    int minCards;
    int maxCards;
    MakeFn make;
    /// Attempts allowed to hit the count at all; families that search all their sizes in one
    /// attempt need few.
    int sizeTries = 25;
};

/// All families, in a fixed order.
const std::vector<Family>& Families();

// Shared by the families' files.
Sculpture MakeTower(int n, Rng& rng);
Sculpture MakeSpire(int n, Rng& rng);
Sculpture MakeVase(int n, Rng& rng);
Sculpture MakeHourglass(int n, Rng& rng);
Sculpture MakeDome(int n, Rng& rng);
Sculpture MakeGlobe(int n, Rng& rng);
Sculpture MakeOnion(int n, Rng& rng);
Sculpture MakeGoblet(int n, Rng& rng);
Sculpture MakeBell(int n, Rng& rng);
Sculpture MakeSnowman(int n, Rng& rng);
Sculpture MakeMushroom(int n, Rng& rng);
Sculpture MakeLighthouse(int n, Rng& rng);
Sculpture MakeCake(int n, Rng& rng);
Sculpture MakeRoundTree(int n, Rng& rng);
Sculpture MakeFirTree(int n, Rng& rng);
Sculpture MakeZiggurat(int n, Rng& rng);
Sculpture MakeTwistedTower(int n, Rng& rng);
Sculpture MakeKeep(int n, Rng& rng);
Sculpture MakeColosseum(int n, Rng& rng);
Sculpture MakeScreen(int n, Rng& rng);
Sculpture MakeCastle(int n, Rng& rng);
Sculpture MakeTemple(int n, Rng& rng);
Sculpture MakeStairs(int n, Rng& rng);
Sculpture MakeArcade(int n, Rng& rng);
Sculpture MakeArchBridge(int n, Rng& rng);
Sculpture MakeSuspensionBridge(int n, Rng& rng);
Sculpture MakeHeart(int n, Rng& rng);
Sculpture MakeStar(int n, Rng& rng);
Sculpture MakeFlower(int n, Rng& rng);
Sculpture MakeDrop(int n, Rng& rng);
Sculpture MakeSpiralStair(int n, Rng& rng);
Sculpture MakeDoubleHelix(int n, Rng& rng);
Sculpture MakeRope(int n, Rng& rng);
Sculpture MakeKnot(int n, Rng& rng);
Sculpture MakeTwistedBand(int n, Rng& rng);
Sculpture MakePolyFrame(int n, Rng& rng);
Sculpture MakeNestedCubes(int n, Rng& rng);
Sculpture MakeCelticCross(int n, Rng& rng);
Sculpture MakeCandelabra(int n, Rng& rng);
Sculpture MakePinwheel(int n, Rng& rng);
Sculpture MakeRingChain(int n, Rng& rng);
Sculpture MakeGyroscope(int n, Rng& rng);
Sculpture MakeFerrisWheel(int n, Rng& rng);
Sculpture MakeWord(int n, Rng& rng);
Sculpture MakeTwoWords(int n, Rng& rng);
Sculpture MakeSuits(int n, Rng& rng);

}  // namespace levelgen
