#pragma once
// Drives a BezierMove from three marker objects set in the scene.

#include "effects/bezier_move.h"
#include "platform/core/behaviour.h"

class testBezier : public engine::Behaviour {
public:
    int _segmentNum = 100;
    engine::ObjRef StartPos, ControlPos, EndPos;
    float Speed = 10.0f;
    engine::ObjRef Targte;
    BezierMove _bezierMove;

    void Start() override;
    void Update() override;
};
