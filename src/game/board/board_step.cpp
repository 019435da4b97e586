// The board's per-frame work: fly-in deadlines, shrinking of removed cubes, timers and the
// short step machine that makes the first group current after every build.

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/board/board.h"

using namespace engine;

void Board::UpdateBoard(float dt) {
    if (!state_.flyInDone && cubes_.UpdateFlyIn(dt, state_.cardsLeft)) state_.flyInDone = true;
    selection_.Update(dt);
    scoring_.Update(dt);
    hints_.Update(dt);
    // The count goes down before the step machine runs, so a delay set by a step first shrinks on
    // the next frame.
    if (stepDelay > 0.0f) stepDelay -= dt;
    UpdateStepMachine();
}

// Runs at most one case per call, so each change of step costs at least a frame even without a
// delay. Step 1005 and any unlisted value do nothing.
void Board::UpdateStepMachine() {
    const bool waited = stepDelay <= 0.0f;
    switch (step) {
        case 1000:
            if (!waited) return;
            stepDelay = 0.1f;
            step = 1001;
            return;
        case 1001:
            if (waited) step = 1002;
            return;
        case 1002:
            step = 1003;
            return;
        case 1003:
            if (context_.play.authoring) {
                authoring_.SetUp();
            } else {
                const int g = groups_.FirstWithCards();
                if (g >= 0)
                    groups_.AimAt(g);
                else
                    groups_.AimAtPoint(Vector3(100.0f, 1.0f, 100.0f));
                // CubeSelection::Tap only changes group when the tapped cube lies outside the
                // current one, so with g current a first tap there can select or remove at once.
                selection_.SetGroup(g);
                cubes_.PaintGroupFaces(g, state_.cardsAtStart);
            }
            stepDelay = 0.75f;
            step = 1004;
            return;
        case 1004:
            if (waited) step = 1005;
            return;
        default:
            return;
    }
}
