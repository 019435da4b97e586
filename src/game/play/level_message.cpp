/*
 * Runs a state machine over `step`: a request flag in the shared game context restarts it, and
 * each update moves this node's own transform towards `destination` until `waitTime` runs out.
 * NextSlide then sets up the following leg. The text goes to a node looked up by name at start;
 * without it the slide still runs.
 */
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
// 5 units at this speed take about 1.1 s, leaving roughly 0.6 s of the 1.75 s wait at rest.
constexpr float kSinkSpeed = 4.5f;
constexpr float kRiseSpeed = 7.0f;
}  // namespace

void LevelMessage::OnStart() {
    messageObject = FindByName("LevelMess");
    if (!messageObject) {
        Log::Warning("play", "level message: LevelMess not found");
        return;
    }
    messageText = messageObject->GetPart<TextMesh>();
}

void LevelMessage::OnUpdate() {
    const float dt = FrameClock::frameTime;
    // Consumed once; a request during a slide starts over from the top.
    if (context_.hud.levelMessageRequested) {
        context_.hud.levelMessageRequested = false;
        step = 1000;
    }
    if (waitTime >= 0.0f) waitTime -= dt;

    Transform& t = GetTransform();
    switch (step) {
        case 1000:
            if (messageText) messageText->text = context_.hud.levelMessage;
            t.SetPosition(kShownPos);
            destination = kSunkPos;
            waitTime = 1.75f;
            step = 1001;
            break;
        case 1001:
            // Sinks for 1.75 s, then rises back for a second.
            t.SetPosition(MoveTowards(t.Position(), destination, kSinkSpeed * dt));
            if (waitTime <= 0.0f) NextSlide(kShownPos, 1002);
            break;
        case 1002:
            t.SetPosition(MoveTowards(t.Position(), destination, kRiseSpeed * dt));
            // No case handles 1003, so the node stays put until the next request.
            if (waitTime <= 0.0f) NextSlide(destination, 1003);
            break;
        default:
            break;
    }
}

void LevelMessage::NextSlide(const engine::Vector3& to, int nextStep) {
    destination = to;
    waitTime = 1.0f;
    step = nextStep;
}
