/*
 * Carries out one scripted authoring verb on the running scene, finding its target by node path on
 * each call, so no pointer outlives a scene change.
 */
#include "app/authoring_steps.h"

#include "app/input_steps.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/input_field.h"
#include "game/board/board.h"

using namespace engine;

bool RunAuthoringStep(const InputStep& step) {
    if (step.verb == StepVerb::Name) {
        Node* o = Find("Panel/UiPanel/Canvas/DebugPanel/InputField");
        auto* field = o != nullptr ? o->GetPart<InputField>() : nullptr;
        if (field == nullptr) return false;
        field->text = step.argument;
        return true;
    }
    Board* board = Board::Of(Find("Scripts"));
    if (board == nullptr) return false;
    if (step.verb == StepVerb::Load) board->AuthoringMode().LoadLayout();
    if (step.verb == StepVerb::Save) board->AuthoringMode().SaveLayout();
    if (step.verb == StepVerb::TapCell) board->SelectAuthoringCell(step.argument);
    // True means only that a board was found: the results of loading, saving or tapping are not
    // checked, and any other verb also ends here.
    return true;
}
