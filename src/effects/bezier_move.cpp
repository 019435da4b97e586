/*
 * Walks an object along a sampled Bezier curve. Init stores the points, and each Move call heads
 * for the point at _index, stepping on to the next once within 0.1 of it.
 */
#include "effects/bezier_move.h"

#include "effects/bezier_utils.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"

using namespace engine;

void BezierMove::Init(const Vector3& start, const Vector3& control, const Vector3& end, GameObject* target, float speed,
                      int /*count*/) {
    _moveTargte = target;
    _speed = speed;
    _allposArry = BezierUtils::GetBeizerList(start, control, end, _segmentNum);
    _isMoveComplete = false;
}

void BezierMove::Move(const BezierMoveCompleteDel& onComplete) {
    if (_allposArry.empty()) {
        Log::Error("effects", "BezierMove: Move called before the curve was set; nothing moves");
        return;
    }
    if (_isMoveComplete) return;
    GameObject* target = _moveTargte.Get();
    if (target == nullptr) return;
    const int last = static_cast<int>(_allposArry.size()) - 1;
    // The kept _index can lie past the end of a new, shorter list; clamping keeps the access below
    // in range.
    if (_index > last) _index = last;
    Transform& t = target->GetTransform();
    const Vector3 goal = _allposArry[static_cast<size_t>(_index)];
    if (Distance(t.Position(), goal) > 0.1f) {
        // Each frame covers a fraction of what is left: speed 10 and a 0.02 s frame give 0.2.
        // Steps shrink near the point, hence the 0.1 tolerance.
        t.SetPosition(Slerp(t.Position(), goal, _speed * Time::deltaTime));
        return;
    }
    ++_index;
    // With 100 points, reaching point 99 raises _index to 100; it goes back to 99 and completion
    // is reported.
    if (_index > _segmentNum - 1) {
        _index = _segmentNum - 1;
        if (onComplete) onComplete();
        _isMoveComplete = true;
    }
}
