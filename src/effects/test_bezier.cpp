/*
 * Start hands the marker positions to the BezierMove, and Update advances it once per frame.
 */
#include "effects/test_bezier.h"

#include "platform/scene/game_object.h"

using namespace engine;

void testBezier::Start() {
    if (!StartPos || !ControlPos || !EndPos) return;
    // Positions are read once; moving a marker later does not bend the curve.
    _bezierMove.Init(StartPos->GetTransform().Position(), ControlPos->GetTransform().Position(),
                     EndPos->GetTransform().Position(), Targte.Get(), Speed, _segmentNum);
}

void testBezier::Update() {
    _bezierMove.Move([] {});
}
