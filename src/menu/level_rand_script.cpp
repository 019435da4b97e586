/*
 * Fills nine preview cameras with one page of levels through a small step machine. Awake copies
 * the chosen theme, and Start finds the cameras, clamps the page and arms step 1000. Update then
 * waits 0.1 s, sends each camera its level once and rests in step 1002.
 */
#include "menu/level_rand_script.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "state/selection_state.h"
#include "state/startup_state.h"

using namespace engine;

void LevelRandScript::BindMessages(MessageTable<LevelRandScript>& /*t*/) {}

void LevelRandScript::Awake() {
    SelThemes = MenuScriptState::SelThemes;
}

int LevelRandScript::LevelLimit() const {
    if (SelThemes >= 0 && SelThemes < static_cast<int>(MaxLevel.size()))
        return MaxLevel[static_cast<size_t>(SelThemes)];
    const int theme = std::clamp(SelThemes, 0, static_cast<int>(MenuScriptState::MaxLevel.size()) - 1);
    return MenuScriptState::MaxLevel[static_cast<size_t>(theme)];
}

void LevelRandScript::Start() {
    StartScriptState::InterstitialReloadFlag = true;
    for (int n = 1; n <= kViews; ++n)
        LCamManager[static_cast<size_t>(n - 1)] = Find("L" + std::to_string(n) + " Camera");
    MenuScriptState::SelPageMax = (MenuScriptState::MaxLevel[0] - 1) / kViews + 1;
    // Pages count from 0. The inner max keeps the upper bound from dropping below the lower one,
    // which std::clamp does not allow.
    SelPage = std::clamp(MenuScriptState::SelPage, 0, std::max(0, MenuScriptState::SelPageMax - 1));
    StepCount = 0.1f;
    RunStep = 1000;
}

int LevelRandScript::LevelOfView(int view) const {
    const int level = SelPage * kViews + view;
    // With a limit of 50, page 5 gives view 4 level 5 * 9 + 4 = 49, while view 5 would be 50 and
    // gets -1.
    return level < LevelLimit() ? level : -1;
}

void LevelRandScript::Update() {
    if (StepCount >= 0.0f) StepCount -= Time::deltaTime;
    switch (RunStep) {
        case 0:
            RunStep = 1;
            break;
        case 1000:
            StepCount = 0.1f;
            RunStep = 1001;
            break;
        case 1001:
            if (StepCount > 0.0f) break;
            // Views past the limit are sent -1 rather than skipped.
            for (int i = 0; i < kViews; ++i)
                SendMessage(LCamManager[static_cast<size_t>(i)].Get(), "CreateLevelRandom", LevelOfView(i));
            StepCount = -1.0f;
            RunStep = 1002;
            break;
        default:
            break;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) LoadScene("Menu");
}
