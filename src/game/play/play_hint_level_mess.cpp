/*
 * Plays a short move for a level message: the object drops 5 units, waits, and rises again. Update
 * takes the request flag from the shared context, then RunStep goes from 1000 to 1002 while
 * RunTime times the two moves. Start must have found the text mesh for the words to change; the
 * move runs without it.
 */
#include "game/play/play_hint_level_mess.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {
const Vector3 kShownPos{-100.0f, -92.0f, 210.0f};
const Vector3 kSunkPos{-100.0f, -97.0f, 210.0f};
constexpr float kSinkSpeed = 4.5f;
constexpr float kRiseSpeed = 7.0f;
}  // namespace

void PlayHintLevelMess::Start() {
    LevelMessText1 = FindByName("LevelMess");
    if (!LevelMessText1) {
        Log::Warning("play", "PlayHintLevelMess: LevelMess not found");
        return;
    }
    LevelMessTextMesh1 = LevelMessText1->GetComponent<TextMesh>();
}

void PlayHintLevelMess::Update() {
    const float dt = Time::deltaTime;
    if (context_.hud.levelMessageRequested) {
        context_.hud.levelMessageRequested = false;
        // A request during a run restarts it from the upper position.
        RunStep = 1000;
    }
    if (RunTime >= 0.0f) RunTime -= dt;

    Transform& t = GetTransform();
    switch (RunStep) {
        case 1000:
            if (LevelMessTextMesh1) LevelMessTextMesh1->text = context_.hud.levelMessage;
            t.SetPosition(kShownPos);
            NewPos = kSunkPos;
            // The drop takes 5 / 4.5, about 1.1 s, leaving some 0.6 s at the bottom.
            RunTime = 1.75f;
            RunStep = 1001;
            break;
        case 1001:
            t.SetPosition(MoveTowards(t.Position(), NewPos, kSinkSpeed * dt));
            if (RunTime <= 0.0f) {
                NewPos = kShownPos;
                RunTime = 1.0f;
                RunStep = 1002;
            }
            break;
        case 1002:
            t.SetPosition(MoveTowards(t.Position(), NewPos, kRiseSpeed * dt));
            if (RunTime <= 0.0f) {
                RunTime = 1.0f;
                // No case handles 1003, so the object rests until the next request.
                RunStep = 1003;
            }
            break;
        default:
            break;
    }
}
