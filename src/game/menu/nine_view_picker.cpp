#include "game/menu/nine_view_picker.h"

#include <algorithm>
#include <string>

#include "engine/core/frame_clock.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "game/levels/level_catalogue.h"

using namespace engine;

void NineViewPicker::OnCreate() {
    selectedTheme = context_.selection.theme;
}

int NineViewPicker::LevelLimit() const {
    // Theme 0 shows the levels of its first table only.
    if (selectedTheme == 0) return static_cast<int>(LevelCatalogue::Embedded().ChallengeTable(0).size());
    const int theme = std::clamp(selectedTheme, 0, static_cast<int>(context_.progress.levelCounts.size()) - 1);
    return context_.progress.levelCounts[static_cast<size_t>(theme)];
}

void NineViewPicker::OnStart() {
    context_.ads.reloadInterstitial = true;
    context_.selection.pageCount = (context_.progress.levelCounts[0] - 1) / kViews + 1;
    selectedPage = std::clamp(context_.selection.page, 0, std::max(0, context_.selection.pageCount - 1));
    views_.Open(step);
}

int NineViewPicker::LevelOfView(int view) const {
    const int level = selectedPage * kViews + view;
    return level < LevelLimit() ? level : -1;
}

void NineViewPicker::OnUpdate() {
    views_.Update(step, FrameClock::frameTime);
    if (Input::KeyPressed(KeyCode::Escape)) LoadScene("Menu");
}
