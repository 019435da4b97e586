/*
 * Maps a page of levels onto nine views and a tap back onto a level. OnStart settles the page and
 * the locks before it opens views_, because the later fill calls back into LevelOfView and IsOpen,
 * which read them. OnUpdate drives that fill, while OnDrawGui sends a released pointer through
 * ViewAt and TapView, which loads the game or shows the locked notice.
 */
#include "game/menu/nine_view_picker.h"

#include <algorithm>
#include <string>

#include "engine/core/frame_clock.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/levels/level_catalogue.h"
#include "game/menu/level_locks.h"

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
    // Rounds up to whole pages: 18 levels give 17 / 9 + 1 = 2 pages, 19 give 3.
    context_.selection.pageCount = (context_.progress.levelCounts[0] - 1) / kViews + 1;
    selectedPage = std::clamp(context_.selection.page, 0, std::max(0, context_.selection.pageCount - 1));
    if (Node* line = Find("Canvas/Message")) lockedNotice.line = line->GetPart<Text>();
    ReadRecords();
    views_.Open(step);
}

// The grid's locks; the authoring mode opens every level. The unlock in memory is the theme's,
// as the grid leaves it, since a level started here compares against it when it ends.
void NineViewPicker::ReadRecords() {
    const int open = OpenLevelLimit(selectedTheme);
    context_.progress.recordRunMax = open;
    // The limit is the last open index, not a count, hence the - 1.
    openLevelLimit = context_.play.authoring ? std::max(0, LevelLimit() - 1) : open;
}

int NineViewPicker::LevelOfView(int view) const {
    // View 4 of page 2 is level 2 * 9 + 4 = 22.
    const int level = selectedPage * kViews + view;
    return level < LevelLimit() ? level : -1;
}

void NineViewPicker::OnUpdate() {
    views_.Update(step, FrameClock::frameTime);
    lockedNotice.Update(FrameClock::frameTime);
    if (Input::KeyPressed(KeyCode::Escape)) OnButtonHome();
}

void NineViewPicker::OnButtonHome() {
    LoadScene("Menu");
}

int NineViewPicker::ViewAt(float x, float y) const {
    const float w = static_cast<float>(std::max(1, Screen::width));
    const float h = static_cast<float>(std::max(1, Screen::height));
    for (int i = 0; i < kViews; ++i) {
        const Rect& a = touchAreas[static_cast<size_t>(i)];
        // An area without size takes no taps.
        if (a.w <= 0.0f || a.h <= 0.0f) continue;
        // All edges count as inside, so a point on a shared edge goes to the lower view.
        if (x >= a.x * w && x <= (a.x + a.w) * w && y >= a.y * h && y <= (a.y + a.h) * h) return i;
    }
    return -1;
}

void NineViewPicker::TapView(int view) {
    // ViewAt's -1 for a miss ends up here as level -1 and is dropped.
    const int level = view >= 0 && view < kViews ? LevelOfView(view) : -1;
    if (level < 0) return;
    if (!IsOpen(level)) {
        // Captions are numbered from 1, so view 0 uses Caption1.
        lockedNotice.Show(level, openLevelLimit, Find("Canvas/Caption" + std::to_string(view + 1)));
        return;
    }
    context_.selection.level = level;
    context_.play.hintsLeft = LevelPlay::kHintsPerLevel;
    LoadScene("MainGame");
}

void NineViewPicker::OnDrawGui() {
    if (!Input::PointerReleased(0)) return;
    const Vector2 p = Input::PointerPosition();
    TapView(ViewAt(p.x, p.y));
}
