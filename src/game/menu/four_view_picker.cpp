/*
 * Shows the levels of a theme a page at a time, kViews to a page, and starts the one that is
 * tapped. OnStart works out the page count, the page and the unlock limit before it opens the
 * views, and OnUpdate drives them. The paging buttons change selectedPage and end in
 * MirrorAndRefresh, which brings the shared selection, the buttons and the views into line. A
 * released pointer goes from OnDrawGui through ViewAt to TapView, which loads the game scene only
 * for an open level.
 */
#include "game/menu/four_view_picker.h"

#include <algorithm>
#include <string>

#include "engine/core/frame_clock.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/menu/level_locks.h"

using namespace engine;

namespace {
constexpr int kFastPages = 5;

void Hide(const char* path) {
    // An object that is not found is passed over.
    if (Node* o = Find(path)) o->SetActive(false);
}

void SetInteractable(const char* path, bool on) {
    Node* o = Find(path);
    if (auto* b = o != nullptr ? o->GetPart<Button>() : nullptr) b->interactable = on;
}
}  // namespace

void FourViewPicker::OnCreate() {
    selectedTheme = context_.selection.theme;
}

int FourViewPicker::LevelCount() const {
    // A theme number outside the table uses its nearest entry; the table must hold at least one.
    const int theme = std::clamp(selectedTheme, 0, static_cast<int>(context_.progress.levelCounts.size()) - 1);
    return context_.progress.levelCounts[static_cast<size_t>(theme)];
}

void FourViewPicker::OnStart() {
    context_.ads.reloadInterstitial = true;
    if (selectedTheme == 0) {
        Hide("Menu1Group");
    } else {
        Hide("MenuGroup");
        Hide(selectedTheme == 1 ? "Menu1Group/Canvas/im_Hard" : "Menu1Group/Canvas/im_Easy");
    }
    // Rounds up: with 4 views, 9 levels make (9 - 1) / 4 + 1 = 3 pages.
    context_.selection.pageCount = (LevelCount() - 1) / kViews + 1;
    // The remembered page may lie beyond this theme's last one, so it is brought into range.
    selectedPage = std::clamp(context_.selection.page, 0, std::max(0, context_.selection.pageCount - 1));
    if (Node* line = Find("Canvas/Message")) lockedNotice.line = line->GetPart<engine::Text>();
    ReadRecords();
    ShowPagingState();
    views_.Open(step);
}

void FourViewPicker::OnUpdate() {
    views_.Update(step, FrameClock::frameTime);
    lockedNotice.Update(FrameClock::frameTime);
    if (Input::KeyPressed(KeyCode::Escape)) OnButtonHome();
}

// The grid's locks hold here too; the authoring mode opens every level. The unlock in memory is
// the theme's, as the grid leaves it, since a level started here compares against it when it ends.
void FourViewPicker::ReadRecords() {
    const int open = OpenLevelLimit(selectedTheme);
    context_.progress.recordRunMax = open;
    // The limit is the index of the last open level, not a count, hence the - 1.
    openLevelLimit = context_.play.authoring ? std::max(0, LevelCount() - 1) : open;
}

int FourViewPicker::LevelOfView(int view) const {
    // Views count from 0 here, but from 1 in ViewAt and TapView. With 4 views and 9 levels, page 2
    // has level 8 in view 0 and -1, no level, in the others.
    const int level = selectedPage * kViews + view;
    return level < LevelCount() ? level : -1;
}

void FourViewPicker::MirrorAndRefresh() {
    // Written back to the shared selection, where OnStart looks for the page to open.
    context_.selection.page = selectedPage;
    ShowPagingState();
    views_.Refill();
}

// One page back and forward wrap around; the fast ones stop at the ends, where they do nothing.
void FourViewPicker::ShowPagingState() {
    const int last = context_.selection.pageCount - 1;
    SetInteractable("Canvas/ButtonFastLeft", selectedPage > 0);
    SetInteractable("Canvas/ButtonFastRight", selectedPage < last);
    SetInteractable("Canvas/ButtonLeft", last > 0);
    SetInteractable("Canvas/ButtonRight", last > 0);
}

// ---- buttons ----

void FourViewPicker::OnButtonLeft() {
    selectedPage = selectedPage > 0 ? selectedPage - 1 : context_.selection.pageCount - 1;
    MirrorAndRefresh();
}

void FourViewPicker::OnButtonRight() {
    selectedPage = selectedPage < context_.selection.pageCount - 1 ? selectedPage + 1 : 0;
    MirrorAndRefresh();
}

void FourViewPicker::OnButtonFastLeft() {
    // Pages 0 to 5 go to the first page; page 7 goes to 2.
    selectedPage = selectedPage < kFastPages + 1 ? 0 : selectedPage - kFastPages;
    MirrorAndRefresh();
}

void FourViewPicker::OnButtonFastRight() {
    const int last = context_.selection.pageCount - 1;
    // With 12 pages, page 3 goes to 8, while page 8 would pass the end and goes to 11.
    selectedPage = selectedPage >= context_.selection.pageCount - kFastPages ? last : selectedPage + kFastPages;
    MirrorAndRefresh();
}

// Any open level of the theme.
void FourViewPicker::OnButtonRandom() {
    // The + 1 turns the last open index into a count, capped by the levels there are. The bound is
    // kept at 1 or more, so the range is never empty.
    const int level = Random::Range(0, std::max(1, std::min(LevelCount(), openLevelLimit + 1)));
    // The page follows the level drawn, so the selection stays consistent: with 4 views, level 10
    // is on page 2.
    context_.selection.page = level / kViews;
    context_.selection.level = level;
    context_.play.hintsLeft = LevelPlay::kHintsPerLevel;
    LoadScene("MainGame");
}

void FourViewPicker::OnButtonHome() {
    LoadScene("Menu");
}

// ---- taps on the views ----

int FourViewPicker::ViewAt(float x, float y) const {
    const float w = static_cast<float>(std::max(1, Screen::width));
    const float h = static_cast<float>(std::max(1, Screen::height));
    // Edges belong to the area; half a pixel of slack keeps a release on the edge inside it
    // whatever the rounding of the fractions.
    constexpr float kSlack = 0.5f;
    // Counting from 1 leaves 0 free to mean that no view was hit. Where areas touch or overlap,
    // the lower number wins.
    for (int i = 1; i <= kViews; ++i) {
        const engine::Rect& a = touchAreas[static_cast<size_t>(i - 1)];
        // The areas are fractions of the screen, so they follow its size: an x of 0.5 on a width
        // of 800 is 400.
        const float left = a.x * w;
        const float bottom = a.y * h;
        const float right = (a.x + a.w) * w;
        const float top = (a.y + a.h) * h;
        if (x >= left - kSlack && x <= right + kSlack && y >= bottom - kSlack && y <= top + kSlack) return i;
    }
    return 0;
}

void FourViewPicker::TapView(int view) {
    // Turns away the 0 that ViewAt gives for a tap beside the views.
    if (view < 1 || view > kViews) return;
    // With 4 views, view 3 on page 2 is level 3 + 8 - 1 = 10.
    const int level = view + kViews * selectedPage - 1;
    // The last page may have views without a level; a tap there does nothing.
    if (level >= LevelCount()) return;
    if (!IsOpen(level)) {
        // A locked level only brings up the notice; the selection and the hints stay as they are.
        lockedNotice.Show(level, openLevelLimit, Find("Canvas/Caption" + std::to_string(view)));
        return;
    }
    context_.selection.level = level;
    context_.play.hintsLeft = LevelPlay::kHintsPerLevel;
    LoadScene("MainGame");
}

void FourViewPicker::OnDrawGui() {
    // Acts on release, not on press, and at the place where the pointer was let go.
    if (!Input::PointerReleased(0)) return;
    const Vector2 p = Input::PointerPosition();
    TapView(ViewAt(p.x, p.y));
}
