/*
 * Spawns two banners from templates and moves them frame by frame. The Create methods keep a
 * reference to the copy, and Update passes the frame's time step to one step method per banner,
 * which returns at once while its reference yields no object. The new-record banner follows a
 * clock and is destroyed by its own step; the game-over banner rests at its end position until
 * DestroyGameOver is called.
 */
#include "game/play/text_proc.h"

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {
// A copy of the template at `position`, turned by `rotation`; empty (with a log line) without one.
ObjRef Create(const std::shared_ptr<const Prefab>& prefab, const Vector3& position, const Quaternion& rotation,
              std::string_view what) {
    if (prefab == nullptr) {
        Log::Warning("play", "TextProc: no template for the " + std::string(what));
        return {};
    }
    GameObject* object = Instantiate(*prefab, position);
    if (object == nullptr) return {};
    object->GetTransform().SetRotation(rotation);
    return ObjRef(object);
}

// Moves by `delta` along the object's own axes.
void TranslateSelf(Transform& t, const Vector3& delta) {
    // The object's rotation turns the offset first, so the same speed moves a differently turned
    // banner another way.
    t.SetPosition(t.Position() + t.TransformDirection(delta));
}
}  // namespace

void TextProc::CreateNewRecord() {
    childNewRecordObj = Create(NewRecordObj, NewRecordObjStartPosition, quatAng, "new record");
}

void TextProc::CreateGameOver() {
    childGemaOverObj = Create(GemaOverObj, GemaOverObjStartPosition, quatAng, "game over");
}

void TextProc::DestroyGameOver() {
    if (childGemaOverObj) Destroy(childGemaOverObj.Get());
}

void TextProc::Update() {
    const float dt = Time::deltaTime;
    StepNewRecord(dt);
    StepGameOver(dt);
}

// Settles during the first second, holds until 3 s, sinks until 5.5 s, then goes.
void TextProc::StepNewRecord(float dt) {
    GameObject* record = childNewRecordObj.Get();
    if (record == nullptr) return;
    NewRecordCurrentTime += dt;
    const float t = NewRecordCurrentTime;
    Transform& tr = record->GetTransform();
    if (t < 1.0f) {
        // Only the height is compared; the snap below then sets all three coordinates, which
        // removes the last step's overshoot.
        if (tr.Position().y > NewRecordObjEndPosition.y) {
            TranslateSelf(tr, Vector3(0.0f, NewRecordObjSpeed.y, 0.0f) * dt);
        } else {
            tr.SetPosition(NewRecordObjEndPosition);
        }
    }
    if (t > 3.0f && t <= 5.5f) {
        // Same speed with the sign flipped, so the banner leaves opposite to the way it came.
        TranslateSelf(tr, Vector3(0.0f, -NewRecordObjSpeed.y, 0.0f) * dt);
    }
    if (t > 5.5f) {
        Destroy(record);
    }
}

void TextProc::StepGameOver(float dt) {
    GameObject* gameOver = childGemaOverObj.Get();
    if (gameOver == nullptr) return;
    Transform& tr = gameOver->GetTransform();
    if (tr.Position().y > GemaOverObjEndPosition.y) {
        TranslateSelf(tr, Vector3(GemaOverObjSpeed.x, GemaOverObjSpeed.y, 0.0f) * dt);
    } else {
        tr.SetPosition(GemaOverObjEndPosition);
    }
}
