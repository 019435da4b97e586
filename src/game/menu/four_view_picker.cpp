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
#include "engine/store/prefs_store.h"

using namespace engine;

namespace {
constexpr int kFastPages = 5;
constexpr int kUnlockAll = 800;
constexpr int kHints = 5;

void Hide(const char* path) {
    if (Node* o = Find(path)) o->SetActive(false);
}
}  // namespace

void FourViewPicker::OnCreate() {
    selectedTheme = context_.selection.theme;
}

int FourViewPicker::LevelCount() const {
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
    context_.selection.pageCount = (LevelCount() - 1) / previewCount + 1;
    selectedPage = std::clamp(context_.selection.page, 0, std::max(0, context_.selection.pageCount - 1));
    views_.Open(step);
}

void FourViewPicker::OnUpdate() {
    views_.Update(step, FrameClock::frameTime);
    if (Input::KeyPressed(KeyCode::Escape)) OnButtonHome();
}

// Every level is open in this picker: the theme-0 record is read and then set past any level.
void FourViewPicker::ReadRecords() {
    context_.progress.recordRunMax = PrefsStore::GetInt("RecordRunMax0");
    context_.progress.recordRunMax = kUnlockAll;
}

int FourViewPicker::LevelOfView(int view) const {
    const int level = selectedPage * previewCount + view;
    return level < LevelCount() ? level : -1;
}

void FourViewPicker::MirrorAndRefresh() {
    context_.selection.page = selectedPage;
    views_.Refill();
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
    selectedPage = selectedPage < kFastPages + 1 ? 0 : selectedPage - kFastPages;
    MirrorAndRefresh();
}

void FourViewPicker::OnButtonFastRight() {
    const int last = context_.selection.pageCount - 1;
    selectedPage = selectedPage >= context_.selection.pageCount - kFastPages ? last : selectedPage + kFastPages;
    MirrorAndRefresh();
}

void FourViewPicker::OnButtonRandom() {
    const int level = Random::Range(0, std::max(1, LevelCount()));
    context_.selection.page = level / previewCount;
    context_.selection.level = level;
    context_.play.hintsLeft = kHints;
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
    for (int i = 1; i <= previewCount && i <= 4; ++i) {
        const float left = previewRects[i - 1][0] * w;
        const float bottom = previewRects[i - 1][1] * h;
        const float right = (previewRects[i - 1][0] + previewWidth) * w;
        const float top = (previewRects[i - 1][1] + previewHeight) * h;
        if (x >= left - kSlack && x <= right + kSlack && y >= bottom - kSlack && y <= top + kSlack) return i;
    }
    return 0;
}

void FourViewPicker::TapView(int view) {
    if (view < 1) return;
    const int level = view + previewCount * selectedPage - 1;
    if ((selectedTheme != 0 || context_.progress.recordRunMax >= level) && level < LevelCount()) {
        context_.selection.level = level;
        context_.play.hintsLeft = kHints;
        LoadScene("MainGame");
    }
}

void FourViewPicker::OnDrawGui() {
    if (!Input::PointerReleased(0)) return;
    const Vector2 p = Input::PointerPosition();
    TapView(ViewAt(p.x, p.y));
}
