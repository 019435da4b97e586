#include "game/play/level_message.h"

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {
const Vector3 kShownPos{-100.0f, -92.0f, 210.0f};
const Vector3 kSunkPos{-100.0f, -97.0f, 210.0f};
constexpr float kSinkSpeed = 4.5f;
constexpr float kRiseSpeed = 7.0f;
}  // namespace

void LevelMessage::OnStart() {
    levelMessageObject = FindByName("LevelMess");
    if (!levelMessageObject) {
        Log::Warning("play", "PlayHintLevelMess: LevelMess not found");
        return;
    }
    levelMessageText = levelMessageObject->GetPart<TextMesh>();
}

void LevelMessage::OnUpdate() {
    const float dt = FrameClock::frameTime;
    if (context_.hud.levelMessageRequested) {
        context_.hud.levelMessageRequested = false;
        step = 1000;
    }
    if (RunTime >= 0.0f) RunTime -= dt;

    Transform& t = GetTransform();
    switch (step) {
        case 1000:
            if (levelMessageText) levelMessageText->text = context_.hud.levelMessage;
            t.SetPosition(kShownPos);
            NewPos = kSunkPos;
            RunTime = 1.75f;
            step = 1001;
            break;
        case 1001:
            t.SetPosition(MoveTowards(t.Position(), NewPos, kSinkSpeed * dt));
            if (RunTime <= 0.0f) {
                NewPos = kShownPos;
                RunTime = 1.0f;
                step = 1002;
            }
            break;
        case 1002:
            t.SetPosition(MoveTowards(t.Position(), NewPos, kRiseSpeed * dt));
            if (RunTime <= 0.0f) {
                RunTime = 1.0f;
                step = 1003;
            }
            break;
        default:
            break;
    }
}
