#include "app/authoring_steps.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/input_field.h"
#include "game/board/board.h"

using namespace engine;

namespace {

// The board prepares the authoring groups a few frames after the scene starts.
constexpr int kFirstStepFrame = 60;
constexpr int kFramesBetweenSteps = 3;

const std::map<std::string, KeyCode>& Keys() {
    static const std::map<std::string, KeyCode> keys{
        {"Left", KeyCode::LeftArrow},
        {"Right", KeyCode::RightArrow},
        {"Up", KeyCode::UpArrow},
        {"Down", KeyCode::DownArrow},
        {"PageUp", KeyCode::PageUp},
        {"PageDown", KeyCode::PageDown},
        {"R", KeyCode::R},
        {"F", KeyCode::F},
    };
    return keys;
}

}  // namespace

AuthoringSteps::AuthoringSteps(const std::string& text) : waitFrames_(kFirstStepFrame) {
    std::stringstream all(text);
    std::string part;
    while (std::getline(all, part, ';')) {
        std::stringstream words(part);
        Step s;
        words >> s.verb >> s.argument;
        if (s.verb.empty()) continue;
        const bool withArgument = s.verb == "name" || s.verb == "tap" || s.verb == "key" || s.verb == "wait";
        const bool known = withArgument || s.verb == "load" || s.verb == "save";
        if (!known || (withArgument && s.argument.empty() && s.verb != "name") ||
            (s.verb == "key" && Keys().count(s.argument) == 0)) {
            error_ = "--author-script: cannot read step '" + part + "'";
            return;
        }
        steps_.push_back(s);
    }
}

void AuthoringSteps::Frame(Engine& eng) {
    if (Done() || --waitFrames_ > 0) return;
    const Step& step = steps_[next_++];
    waitFrames_ = kFramesBetweenSteps;
    if (step.verb == "wait") waitFrames_ = std::max(1, std::atoi(step.argument.c_str()));
    if (!Run(eng, step)) Log::Warning("author", "step '" + step.verb + " " + step.argument + "' found nothing");
}

bool AuthoringSteps::Run(Engine& eng, const Step& step) {
    Board* board = Board::Of(Find("Scripts"));
    if (step.verb == "name") {
        Node* o = Find("Panel/UiPanel/Canvas/DebugPanel/InputField");
        auto* field = o != nullptr ? o->GetPart<InputField>() : nullptr;
        if (field == nullptr) return false;
        field->text = step.argument;
        return true;
    }
    if (step.verb == "load" || step.verb == "save" || step.verb == "tap") {
        if (board == nullptr) return false;
        if (step.verb == "load") board->AuthoringMode().LoadLayout();
        if (step.verb == "save") board->AuthoringMode().SaveLayout();
        if (step.verb == "tap") board->SelectAuthoringCell(step.argument);
        return true;
    }
    if (step.verb == "key") eng.GetInput().Key(Keys().at(step.argument));
    return true;
}
