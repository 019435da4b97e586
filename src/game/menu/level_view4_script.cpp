/*
 * Runs a level picker that shows LCamPosMax levels per page in screen areas and starts the one
 * tapped. Awake takes the theme, which Start needs to hide menu objects, count the pages and
 * restore the stored page. The paging buttons change SelPage and then go through MirrorAndRefresh.
 * A tap goes from OnGUI through ViewAt to TapView, which sets the level and hints before loading
 * the play scene.
 */
#include "game/menu/level_view4_script.h"

#include <algorithm>
#include <string>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/store/prefs.h"

using namespace engine;

namespace {
constexpr int kFastPages = 5;
constexpr int kUnlockAll = 800;
constexpr int kHints = 5;

void Hide(const char* path) {
    if (GameObject* o = Find(path)) o->SetActive(false);
}
}  // namespace

void LevelView4Script::Awake() {
    SelThemes = context_.selection.theme;
}

int LevelView4Script::MaxLevelOfTheme() const {
    const int theme = std::clamp(SelThemes, 0, static_cast<int>(context_.progress.levelCounts.size()) - 1);
    return context_.progress.levelCounts[static_cast<size_t>(theme)];
}

void LevelView4Script::Start() {
    context_.ads.reloadInterstitial = true;
    if (SelThemes == 0) {
        Hide("Menu1Group");
    } else {
        Hide("MenuGroup");
        Hide(SelThemes == 1 ? "Menu1Group/Canvas/im_Hard" : "Menu1Group/Canvas/im_Easy");
    }
    // Rounds up so a part-filled last page counts: 9 levels at 4 per page give (9 - 1) / 4 + 1 =
    // 3.
    context_.selection.pageCount = (MaxLevelOfTheme() - 1) / LCamPosMax + 1;
    SelPage = std::clamp(context_.selection.page, 0, std::max(0, context_.selection.pageCount - 1));
    views_.Open(RunStep);
}

void LevelView4Script::Update() {
    views_.Update(RunStep, Time::deltaTime);
    if (Input::GetKeyDown(KeyCode::Escape)) OnButtonHome();
}

// Every level is open in this picker: the theme-0 record is read and then set past any level.
void LevelView4Script::ReadRecords() {
    context_.progress.recordRunMax = Prefs::GetInt("RecordRunMax0");
    context_.progress.recordRunMax = kUnlockAll;
}

int LevelView4Script::LevelOfView(int view) const {
    const int level = SelPage * LCamPosMax + view;
    return level < MaxLevelOfTheme() ? level : -1;
}

// Callers set SelPage first; storing it in the selection is what lets a later Start reopen that
// page.
void LevelView4Script::MirrorAndRefresh() {
    context_.selection.page = SelPage;
    views_.Refill();
}

// ---- buttons ----

void LevelView4Script::OnButtonLeft() {
    SelPage = SelPage > 0 ? SelPage - 1 : context_.selection.pageCount - 1;
    MirrorAndRefresh();
}

void LevelView4Script::OnButtonRight() {
    SelPage = SelPage < context_.selection.pageCount - 1 ? SelPage + 1 : 0;
    MirrorAndRefresh();
}

void LevelView4Script::OnButtonFastLeft() {
    // Stops at page 0 instead of wrapping as OnButtonLeft does: page 7 goes to 2, page 3 to 0.
    SelPage = SelPage < kFastPages + 1 ? 0 : SelPage - kFastPages;
    MirrorAndRefresh();
}

void LevelView4Script::OnButtonFastRight() {
    const int last = context_.selection.pageCount - 1;
    // Stops at the last page: of 12 pages, both page 6 and page 8 lead to 11.
    SelPage = SelPage >= context_.selection.pageCount - kFastPages ? last : SelPage + kFastPages;
    MirrorAndRefresh();
}

void LevelView4Script::OnButtonRandom() {
    const int level = Random::Range(0, std::max(1, MaxLevelOfTheme()));
    // The page holding the drawn level: at 4 per page, level 9 is on page 2.
    context_.selection.page = level / LCamPosMax;
    context_.selection.level = level;
    context_.play.hintsLeft = kHints;
    LoadScene("MainGame");
}

void LevelView4Script::OnButtonHome() {
    LoadScene("Menu");
}

// ---- taps on the views ----

int LevelView4Script::ViewAt(float x, float y) const {
    const float w = static_cast<float>(std::max(1, Screen::width));
    const float h = static_cast<float>(std::max(1, Screen::height));
    // Edges belong to the area; half a pixel of slack keeps a release on the edge inside it
    // whatever the rounding of the fractions.
    constexpr float kSlack = 0.5f;
    // Areas are fractions of the screen. Where the slack makes two overlap, the lower-numbered
    // view wins; views count from 1, and 0 means none was hit.
    for (int i = 1; i <= LCamPosMax && i <= 4; ++i) {
        const float left = LCamRect[i - 1][0] * w;
        const float bottom = LCamRect[i - 1][1] * h;
        const float right = (LCamRect[i - 1][0] + LCamWidth) * w;
        const float top = (LCamRect[i - 1][1] + LCamHeight) * h;
        if (x >= left - kSlack && x <= right + kSlack && y >= bottom - kSlack && y <= top + kSlack) return i;
    }
    return 0;
}

void LevelView4Script::TapView(int view) {
    if (view < 1) return;
    // The view is 1-based, unlike in LevelOfView: at 4 per page, view 2 of page 3 is level 2 + 12
    // - 1 = 13. Only theme 0 consults recordRunMax; the last test ignores taps on empty views.
    const int level = view + LCamPosMax * SelPage - 1;
    if ((SelThemes != 0 || context_.progress.recordRunMax >= level) && level < MaxLevelOfTheme()) {
        context_.selection.level = level;
        context_.play.hintsLeft = kHints;
        LoadScene("MainGame");
    }
}

void LevelView4Script::OnGUI() {
    if (!Input::GetMouseButtonUp(0)) return;
    const Vector2 p = Input::MousePosition();
    TapView(ViewAt(p.x, p.y));
}
