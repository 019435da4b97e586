#pragma once
// Moves an object through the sampled points of a quadratic Bezier curve, point after point.

#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

using BezierMoveCompleteDel = std::function<void()>;

class BezierMove {
public:
    int _segmentNum = 100;
    std::vector<engine::Vector3> _allposArry;
    float _speed = 10.0f;
    int _index = 0;  // the point being approached
    engine::ObjRef _moveTargte;
    bool _isMoveComplete = false;

    /// Prepares a flight. The mover always samples `_segmentNum` points; `count` is not used,
    /// and `_index` is kept (a second flight heads for the point it stopped at).
    void Init(const engine::Vector3& start, const engine::Vector3& control, const engine::Vector3& end,
              engine::GameObject* target, float speed, int count);
    /// One step of the flight; call once per frame.
    void Move(const BezierMoveCompleteDel& onComplete);
};
