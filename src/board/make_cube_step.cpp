// The board's per-frame work: fly-in deadlines, shrinking of removed cubes, timers and the
// short step machine that makes the first group current after every build.

#include "board/make_cube.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "state/play_state.h"

using namespace engine;

namespace {
constexpr float kFlyInSpeed = 12.5f;
// Scale lost per frame. A cube at scale 1 needs 20 frames to vanish, so at 60 frames a second the
// 0.3 seconds set by StartupNewRemove end after about 18, with roughly 0.1 left when it is
// destroyed.
constexpr float kShrinkPerFrame = 0.05f;
}  // namespace

void MakeCube::UpdateBoard(float dt) {
    UpdateNewPos(dt);
    UpdateRemoveProc(dt);
    // The clock stops near 1000 instead of growing without end. CheckAddScore restarts it, and
    // after a lapse that first removal does not count towards the streak.
    if (SeledContinueTime < 1000.0f) {
        SeledContinueTime += dt;
        if (SeledContinueTime > SeledContinueMaxTime) SeledContinueCount = 0;
    }
    if (FinalDelayTime > 0.0f) {
        FinalDelayTime -= dt;
        if (FinalDelayTime <= 0.0f) FinalFlag = true;
    }
    // SeledObject and SetReshuffle cut this time to 0.001, so an early end takes the same path as
    // a normal expiry.
    if (ShowHintTime > 0.0f) {
        ShowHintTime -= dt;
        if (ShowHintTime < 0.0f) {
            if (GameObject* h = childCubeHint0.Get()) Destroy(h);
            if (GameObject* h = childCubeHint1.Get()) Destroy(h);
        }
    }
    if (BusyTime >= 0.0f) BusyTime -= dt;
    if (RunTime > 0.0f) RunTime -= dt;
    UpdateStepMachine();
}

void MakeCube::UpdateNewPos(float dt) {
    if (StartRunFlag) return;
    if (childCubeMaxTime > 0.0f) {
        childCubeMaxTime -= dt;
        if (childCubeMaxTime <= 0.0f) StartRunFlag = true;
    }
    const int n = std::min(CardAmounts, static_cast<int>(childCubeTime.size()));
    for (int i = 0; i < n; ++i) {
        const auto ui = static_cast<size_t>(i);
        // A cube stops moving on arrival or at its deadline, whichever comes first; at the
        // deadline it jumps the remaining distance.
        if (childCubeTime[ui] <= 0.0f) continue;
        childCubeTime[ui] -= dt;
        GameObject* cube = childCubeObjects[ui].Get();
        if (cube == nullptr) continue;
        Transform& t = cube->GetTransform();
        const Vector3 next = MoveTowards(t.Position(), childCubeNewPos[ui], kFlyInSpeed * dt);
        // MoveTowards returns the target itself once it is within one step, so exact comparison
        // works here.
        if (next == childCubeNewPos[ui]) childCubeTime[ui] = -1.0f;
        t.SetPosition(childCubeTime[ui] <= 0.0f ? childCubeNewPos[ui] : next);
    }
}

void MakeCube::UpdateRemoveProc(float dt) {
    for (int i = 0; i < CubeObjectRemoveMax; ++i) {
        const auto ui = static_cast<size_t>(i);
        if (CubeObjectStatus[ui] == 0 || CubeObjectRemoveTime[ui] <= 0.0f) continue;
        if (GameObject* cube = CubeObjectObjs[ui].Get()) {
            // A fixed step per frame, not scaled by time: at high frame rates the cube
            // reaches zero size before its time is up.
            Transform& t = cube->GetTransform();
            Vector3 s = t.LocalScale() - Vector3(kShrinkPerFrame);
            if (s.x <= 0.0f || s.y <= 0.0f || s.z <= 0.0f) s = Vector3(0.0f);
            t.SetLocalScale(s);
        }
        CubeObjectRemoveTime[ui] -= dt;
        if (CubeObjectRemoveTime[ui] <= 0.0f) {
            if (GameObject* cube = CubeObjectObjs[ui].Get()) Destroy(cube);
            CubeObjectObjs[ui].Reset();
            // Only now can StartupNewRemove use the slot again.
            CubeObjectStatus[ui] = 0;
        }
    }
}

void MakeCube::UpdateStepMachine() {
    // Read once, before a step sets RunTime for the next wait; at most one step is taken per
    // frame.
    const bool waited = RunTime <= 0.0f;
    switch (RunStep) {
        case 1000:
            if (!waited) return;
            RunTime = 0.1f;
            RunStep = 1001;
            return;
        case 1001:
            if (waited) RunStep = 1002;
            return;
        case 1002:
            RunStep = 1003;
            return;
        case 1003:
            if (PlayScriptState::DEMO_FLAG) {
                DemoSetUp();
            } else {
                const int g = FoundNewTargetExist();
                if (g >= 0)
                    SetToNewTaget(g);
                else
                    ChangeTargetObjects(Vector3(100.0f, 1.0f, 100.0f));
                // With the group current, the first tap on one of its cubes selects it; otherwise
                // SeledObject would spend that tap on changing group.
                SeledGroup = g;
                ChangeGroupMaterialsToNormal(g);
            }
            RunTime = 0.75f;
            RunStep = 1004;
            return;
        case 1004:
            if (waited) RunStep = 1005;
            return;
        // Step 1005 ends up here and idles until RunStep is set again.
        default:
            return;
    }
}
