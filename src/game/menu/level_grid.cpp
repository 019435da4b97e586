/*
 * Shows a theme's levels as pages of cells and starts an open one when tapped, or says that it is
 * locked. OnStart works out the page count, finds the scene's parts, then reads the page and the
 * records; OnUpdate steps through short waits until FillCells draws. A page change updates the
 * selection and the paging buttons at once, while the cells follow through step 1000. The limit in
 * context_.progress.recordRunMax decides both how a cell is drawn and whether its tap starts a
 * level.
 */
#include "game/menu/level_grid.h"

#include <algorithm>

#include "engine/core/frame_clock.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/level_locks.h"

using namespace engine;

namespace {

constexpr int kShownCountMax = 999;

// Cell faces: cleared levels teal, the next one gold, locked ones slate.
const Vector4 kCompletedTint{0.60f, 0.84f, 0.85f, 1.0f};
const Vector4 kNextTint{0.965f, 0.760f, 0.310f, 1.0f};
const Vector4 kLockedTint{0.270f, 0.320f, 0.400f, 1.0f};

std::string Theme(int theme) {
    return std::to_string(theme);
}

// An empty reference is skipped, so labels missing from the scene do no harm.
void SetText(const Ref<Text>& ref, const std::string& value) {
    if (Text* t = ref.Get()) t->text = value;
}

}  // namespace

// ---- lifecycle ----

void LevelGrid::OnStart() {
    selectedPage = context_.selection.page;
    selectedTheme = context_.selection.theme;
    const int theme = std::clamp(selectedTheme, 0, static_cast<int>(context_.progress.levelCounts.size()) - 1);
    // Held to kMaxLevels because the record arrays are filled for that many levels.
    levelCount = std::clamp(context_.progress.levelCounts[static_cast<size_t>(theme)], 0, kMaxLevels);
    // Rounded up: with 20 cells to a page, 41 levels need (41 + 19) / 20 = 3 pages. The floor of 1
    // keeps pageCount − 1 a valid page index when a theme has no levels.
    pageCount = std::max(1, (levelCount + kCellsPerPage - 1) / kCellsPerPage);
    ShowThemeTitle();
    // The cells and buttons must be found before ShowPagingState can set them, and pageCount must
    // be set before ReadPage checks against it.
    FindCells();
    ReadPage();
    ReadRecords();
    ShowPagingState();
    step = 100;
}

void LevelGrid::OnUpdate() {
    // Runs ahead of the step machine, so the notice keeps its time whatever step the grid is in.
    lockedNotice.Update(FrameClock::frameTime);
    if (stepDelay >= 0.0f) stepDelay -= FrameClock::frameTime;
    switch (step) {
        case 100:
            // Below zero the delay is not counted down, and step 101 lets it through on the next
            // frame.
            stepDelay = -0.3f;
            step = 101;
            break;
        case 101:
            if (stepDelay <= 0.0f) step = 1000;
            break;
        case 1000:
            stepDelay = 0.1f;
            step = 1001;
            break;
        case 1001:
            // Pressing a page button during this wait goes back to step 1000 and starts the 0.1 s
            // afresh, so a burst of presses fills the cells once.
            if (stepDelay > 0.0f) break;
            stepDelay = 0.1f;
            step = 1002;
            FillCells();
            break;
        case 1002:
            stepDelay = 1.0f;
            step = 1003;
            break;
        case 9900:
            // Leaves 9900 before loading, so the next frames do not ask for the menu again.
            step = 9999;
            LoadScene("Menu");
            break;
        default:
            break;
    }
}

void LevelGrid::OnDrawGui() {
    if (Input::KeyPressed(KeyCode::Escape)) step = 9900;
}

// ---- set-up ----

void LevelGrid::ShowThemeTitle() {
    if (selectedTheme != 1) return;
    Node* title = Find("MenuPanel/Canvas/GellsGroup/Title");
    Image* image = title != nullptr ? title->GetPart<Image>() : nullptr;
    auto picture = Resources::Load<Sprite>("Sprites/Level/lv_dec_adventure");
    // Both the image and the picture must be there; otherwise the title keeps the picture it has.
    if (image != nullptr && picture != nullptr) image->sprite = std::move(picture);
}

void LevelGrid::FindCells() {
    for (int i = 0; i < kCellsPerPage; ++i) {
        const auto k = static_cast<size_t>(i);
        Node* cell = Find("MenuPanel/Canvas/GellsGroup/Cell" + std::to_string(i));
        // A cell missing from the scene leaves its references empty, which FillCells and
        // OnButtonCell allow for.
        if (cell == nullptr) continue;
        cellButtons[k] = cell->GetPart<Button>();
        cellLocks[k] = cell->FindChild("LockImage");
        if (Node* face = cell->FindChild("Face")) cellFaces[k] = face->GetPart<Image>();
        const auto text = [cell](const char* name) -> Text* {
            Node* o = cell->FindChild(name);
            return o != nullptr ? o->GetPart<Text>() : nullptr;
        };
        openLevelTexts[k] = text("LevelText0");
        lockedLevelTexts[k] = text("LevelText1");
        bestScoreTexts[k] = text("ScoreText");
        clearCountTexts[k] = text("WinsText");
        // Clears whatever text the scene carries, since the first FillCells comes some frames
        // later.
        for (const auto* ref : {&openLevelTexts[k], &lockedLevelTexts[k], &bestScoreTexts[k], &clearCountTexts[k]})
            SetText(*ref, "");
        if (Node* lock = cellLocks[k].Get()) lock->SetActive(false);
    }
    const auto canvasPart = [](const char* name) -> Node* { return Find(std::string("MenuPanel/Canvas/") + name); };
    if (Node* page = canvasPart("PageText")) pageText = page->GetPart<Text>();
    if (Node* message = canvasPart("Message")) lockedNotice.line = message->GetPart<Text>();
    SetText(lockedNotice.line, "");
    const auto button = [&](const char* name) -> Button* {
        Node* o = canvasPart(name);
        return o != nullptr ? o->GetPart<Button>() : nullptr;
    };
    fastLeftButton = button("ButtonFastLeft");
    leftButton = button("ButtonLeft");
    rightButton = button("ButtonRight");
    fastRightButton = button("ButtonFastRight");
}

void LevelGrid::ReadPage() {
    selectedPage = PrefsStore::GetInt("SelPage" + Theme(selectedTheme));
    // A stored page can lie past the end when the theme has fewer pages than before; the grid then
    // opens on the first.
    if (selectedPage < 0 || selectedPage >= pageCount) selectedPage = 0;
}

void LevelGrid::ReadRecords() {
    const std::string t = Theme(selectedTheme);
    for (int i = 0; i < kMaxLevels; ++i) {
        const auto k = static_cast<size_t>(i);
        const std::string level = t + "_" + std::to_string(i);
        bestScores[k] = std::max(0, PrefsStore::GetInt("RecordScore" + level));
        const int count = PrefsStore::GetInt("RecordCount" + level);
        // Counts from 1000 up are shown as 999, which keeps the label to three digits.
        clearCounts[k] = count >= 1000 ? kShownCountMax : count;
    }
    // The limit comes from OpenLevelLimit rather than from the arrays just read, and is shared
    // through the context with FillCells and OnButtonCell.
    context_.progress.recordRunMax = OpenLevelLimit(selectedTheme);
}

// ---- cells ----

void LevelGrid::FillCells() {
    const int unlocked = context_.progress.recordRunMax;
    for (int i = 0; i < kCellsPerPage; ++i) {
        const auto k = static_cast<size_t>(i);
        const int level = selectedPage * kCellsPerPage + i;
        const std::string label = std::to_string(level + 1);
        // With a limit of 4, indices 0 to 3 count as cleared, 4 is open and next, and 5 onwards
        // are locked. Labels are one higher than the index.
        const bool open = level <= unlocked;
        // The bounds are tested first so that a cell past kMaxLevels does not read outside
        // bestScores. A level below the limit whose score is under kLeastRecordScore is coloured
        // as cleared but shows no record.
        const bool record = level < unlocked && level >= 0 && level < kMaxLevels &&
                            bestScores[static_cast<size_t>(level)] >= kLeastRecordScore;
        SetText(openLevelTexts[k], open ? label : "");
        SetText(lockedLevelTexts[k], open ? "" : label);
        // Said in words, as "How to play" explains them: the best score and the times cleared.
        SetText(bestScoreTexts[k], record ? "Best " + std::to_string(bestScores[static_cast<size_t>(level)]) : "");
        SetText(clearCountTexts[k],
                record ? "Cleared " + std::to_string(clearCounts[static_cast<size_t>(level)]) + "x" : "");
        // A locked cell still takes taps, to say that it is locked. Past the theme's last level
        // there is no cell.
        if (Button* b = cellButtons[k].Get()) {
            b->interactable = true;
            // With 45 levels and 20 cells, the third page keeps cells 0 to 4 and hides the other
            // 15.
            b->Owner().SetActive(level < levelCount);
        }
        if (Node* lock = cellLocks[k].Get()) lock->SetActive(!open);
        if (Image* face = cellFaces[k].Get())
            face->color = !open ? kLockedTint : level < unlocked ? kCompletedTint : kNextTint;
    }
    SetText(pageText, std::to_string(selectedPage + 1) + " / " + std::to_string(pageCount));
}

// Stores the page when a level is started; the paging buttons change just the member and the
// shared selection.
void LevelGrid::WritePage() const {
    PrefsStore::SetInt("SelPage" + Theme(selectedTheme), selectedPage);
}

// ---- buttons ----

void LevelGrid::ShowPagingState() {
    // With a single page both are false, so the four buttons are all disabled.
    const bool back = selectedPage > 0;
    const bool forward = selectedPage < pageCount - 1;
    for (const auto* ref : {&fastLeftButton, &leftButton})
        if (Button* b = ref->Get()) b->interactable = back;
    for (const auto* ref : {&rightButton, &fastRightButton})
        if (Button* b = ref->Get()) b->interactable = forward;
}

void LevelGrid::MirrorAndRefresh() {
    context_.selection.page = selectedPage;
    ShowPagingState();
    step = 1000;
}

void LevelGrid::OnButtonLeft() {
    if (selectedPage > 0) selectedPage -= 1;
    MirrorAndRefresh();
}

void LevelGrid::OnButtonFastLeft() {
    // Stops at the first page: from page index 3 a jump of 5 gives 0.
    selectedPage = std::max(0, selectedPage - 5);
    MirrorAndRefresh();
}

void LevelGrid::OnButtonRight() {
    selectedPage = std::min(selectedPage + 1, pageCount - 1);
    MirrorAndRefresh();
}

void LevelGrid::OnButtonFastRight() {
    // Of 8 pages, index 2 moves to 7, and index 3 or higher also lands on 7, the last.
    selectedPage = selectedPage < pageCount - 5 ? selectedPage + 5 : pageCount - 1;
    MirrorAndRefresh();
}

void LevelGrid::OnButtonHome() {
    step = 9900;
}

void LevelGrid::OnButtonCell(int cell) {
    const int level = cell + selectedPage * kCellsPerPage;
    const int unlocked = context_.progress.recordRunMax;
    // This test has to come first, because the locked branch below uses cell as an index into
    // cellButtons.
    if (level >= levelCount || cell < 0 || cell >= kCellsPerPage) {
        return;
    }
    if (unlocked < level) {
        Button* b = cellButtons[static_cast<size_t>(cell)].Get();
        // The notice gets both the tapped level and the limit, as indices from 0, with the cell's
        // node when its button was found.
        lockedNotice.Show(level, unlocked, b != nullptr ? &b->Owner() : nullptr);
        return;
    }
    selectedLevel = level;
    // Written before LoadScene so that the chosen level is in the shared context when the game
    // scene starts.
    context_.selection.level = level;
    context_.ads.showInterstitial = true;
    WritePage();
    LoadScene(selectedTheme == 1 ? "MainGame" : "MainGame1");
}
