#pragma once
// A Bezier path on an object. The path is kept in the object's local space; every query
// answers in world terms through the object's current transform.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/part.h"
#include "engine/paths/bezier_path.h"

namespace engine {

class PathCreator final : public Part {
public:
    /// Replaces the path and tells every listener that its shape changed.
    void SetPath(BezierPath path);
    const BezierPath& LocalPath() const { return path_; }

    float Length() const { return path_.Length(); }
    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Quaternion GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    float GetClosestDistanceAlongPath(const Vector3& worldPoint) const;

    /// Calls `fn` whenever the path changes, for as long as `listener` lives.
    void OnPathUpdated(const Object& listener, std::function<void()> fn);
    /// Tells the listeners that the shape changed (after edits through SetPath, or a move).
    void NotifyPathChanged();

private:
    struct Listener {
        ObjectId owner;
        std::function<void()> fn;
    };

    BezierPath WorldPath() const;

    BezierPath path_;
    std::vector<Listener> listeners_;
};

}  // namespace engine
