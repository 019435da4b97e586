/*
 * Runs a level picker that shows one page of kViews levels at a time. Awake takes the theme that
 * the level limit depends on, Start restores the stored page and opens the views, and Update
 * drives them and leaves for the menu on Escape.
 */
#include "game/menu/level_rand_script.h"

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "game/levels/level_catalogue.h"

using namespace engine;

void LevelRandScript::Awake() {
    SelThemes = context_.selection.theme;
}

int LevelRandScript::LevelLimit() const {
    // Theme 0 shows the levels of its first table only.
    if (SelThemes == 0) return static_cast<int>(LevelCatalogue::Embedded().ChallengeTable(0).size());
    const int theme = std::clamp(SelThemes, 0, static_cast<int>(context_.progress.levelCounts.size()) - 1);
    return context_.progress.levelCounts[static_cast<size_t>(theme)];
}

void LevelRandScript::Start() {
    context_.ads.reloadInterstitial = true;
    context_.selection.pageCount = (context_.progress.levelCounts[0] - 1) / kViews + 1;
    SelPage = std::clamp(context_.selection.page, 0, std::max(0, context_.selection.pageCount - 1));
    views_.Open(RunStep);
}

int LevelRandScript::LevelOfView(int view) const {
    // Views count from 0 here; one past the theme's last level gets -1.
    const int level = SelPage * kViews + view;
    return level < LevelLimit() ? level : -1;
}

void LevelRandScript::Update() {
    views_.Update(RunStep, Time::deltaTime);
    if (Input::GetKeyDown(KeyCode::Escape)) LoadScene("Menu");
}
