/*
 * Creates the two end-of-level objects on request and moves them frame by frame. The Create
 * methods store a handle, and OnUpdate steps whichever handle still leads to an object. The record
 * object removes itself after its time, while the game-over object stays until DestroyGameOver.
 */
#include "game/play/end_of_level_texts.h"

#include <string>
#include <string_view>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {
// A copy of the template at `position`, turned by `rotation`; empty (with a log line) without one.
NodeRef Create(const std::shared_ptr<const NodeTemplate>& prefab, const Vector3& position, const Quaternion& rotation,
               std::string_view what) {
    if (prefab == nullptr) {
        Log::Warning("play", "no template for the " + std::string(what));
        return {};
    }
    Node* object = Spawn(*prefab, position);
    if (object == nullptr) return {};
    // Spawn is given only the position, so the turn is applied to the finished object.
    object->GetTransform().SetRotation(rotation);
    return NodeRef(object);
}

// Moves by `delta` along the object's own axes.
void TranslateSelf(Transform& t, const Vector3& delta) {
    // The delta is turned into world axes first, so a rotated text moves along its own up and not
    // the world's.
    t.SetPosition(t.Position() + t.TransformDirection(delta));
}
}  // namespace

void EndOfLevelTexts::CreateNewRecord() {
    newRecordText = Create(newRecordTemplate, newRecordStartPosition, textRotation, "new record");
}

void EndOfLevelTexts::CreateGameOver() {
    gameOverText = Create(gameOverTemplate, gameOverStartPosition, textRotation, "game over");
}

void EndOfLevelTexts::DestroyGameOver() {
    if (gameOverText) Destroy(gameOverText.Get());
}

void EndOfLevelTexts::OnUpdate() {
    const float dt = FrameClock::frameTime;
    StepNewRecord(dt);
    StepGameOver(dt);
}

// Settles during the first second, holds until 3 s, sinks until 5.5 s, then goes.
void EndOfLevelTexts::StepNewRecord(float dt) {
    Node* record = newRecordText.Get();
    if (record == nullptr) return;
    newRecordAge += dt;
    const float t = newRecordAge;
    Transform& tr = record->GetTransform();
    if (t < 1.0f) {
        // The test is on world y but the move follows the object's own axes, so rotation and speed
        // together must lower y for the end place to be reached.
        if (tr.Position().y > newRecordEndPosition.y) {
            TranslateSelf(tr, Vector3(0.0f, newRecordSpeed.y, 0.0f) * dt);
        } else {
            // Snaps to the exact place, which removes the overshoot of the last step.
            tr.SetPosition(newRecordEndPosition);
        }
    }
    // At the default speed of 10 this covers 10 * 2.5 = 25 units.
    if (t > 3.0f && t <= 5.5f) {
        TranslateSelf(tr, Vector3(0.0f, -newRecordSpeed.y, 0.0f) * dt);
    }
    if (t > 5.5f) {
        Destroy(record);
    }
}

void EndOfLevelTexts::StepGameOver(float dt) {
    Node* gameOver = gameOverText.Get();
    if (gameOver == nullptr) return;
    Transform& tr = gameOver->GetTransform();
    if (tr.Position().y > gameOverEndPosition.y) {
        TranslateSelf(tr, Vector3(gameOverSpeed.x, gameOverSpeed.y, 0.0f) * dt);
    } else {
        tr.SetPosition(gameOverEndPosition);
    }
}
