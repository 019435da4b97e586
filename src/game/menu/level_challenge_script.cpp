/*
 * Runs a paged grid of level cells: it reads the stored page and records, fills the cells and
 * starts the level that is tapped. Start prepares the data and the references, then Update walks
 * RunStep through short waits to SetLevelFrameName. The paging buttons change SelPage and send
 * RunStep back to 1000, so the cells are redrawn by the same path. The unlock limit lives in the
 * shared context, where ReadRecord puts it and where both the drawing and the tap check read it.
 */
#include "game/menu/level_challenge_script.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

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

// An empty reference is skipped, so a scene that lacks one of the labels still works.
void SetText(const Ref<Text>& ref, const std::string& value) {
    if (Text* t = ref.Get()) t->text = value;
}

}  // namespace

// ---- lifecycle ----

void LevelChallengeScript::Start() {
    SelPage = context_.selection.page;
    SelThemes = context_.selection.theme;
    // The clamp serves this lookup alone, and needs levelCounts to hold at least one entry;
    // SelThemes itself stays as given for the preference keys.
    const int theme = std::clamp(SelThemes, 0, static_cast<int>(context_.progress.levelCounts.size()) - 1);
    DefMaxLevel = std::clamp(context_.progress.levelCounts[static_cast<size_t>(theme)], 0, kRecordMax);
    // Rounds up so that a part-filled page counts: with 20 cells, 45 levels give (45 + 19) / 20 =
    // 3 pages. No levels still give one page. It must be known before ReadSetting checks the
    // stored page against it.
    SelPageMax = std::max(1, (DefMaxLevel + FrameMax - 1) / FrameMax);
    InitMenu();
    InitFrame();
    ReadSetting();
    ReadRecord();
    RunStep = 100;
}

void LevelChallengeScript::Update() {
    if (StepCount >= 0.0f) StepCount -= Time::deltaTime;
    switch (RunStep) {
        case 100:
            // A negative count means no wait: step 101 passes on the next frame.
            StepCount = -0.3f;
            RunStep = 101;
            break;
        case 101:
            if (StepCount <= 0.0f) RunStep = 1000;
            break;
        case 1000:
            StepCount = 0.1f;
            RunStep = 1001;
            break;
        case 1001:
            // The cells are filled once the 0.1 s set in step 1000 has run out. A page button
            // pressed meanwhile restarts the wait, so quick presses end in one redraw.
            if (StepCount > 0.0f) break;
            StepCount = 0.1f;
            RunStep = 1002;
            SetLevelFrameName();
            break;
        case 1002:
            StepCount = 1.0f;
            RunStep = 1003;
            break;
        case 9900:
            // Step 9999 has no case, so the scene load is not asked for again on the following
            // frames.
            RunStep = 9999;
            LoadScene("Menu");
            break;
        default:
            break;
    }
}

void LevelChallengeScript::OnGUI() {
    if (Input::GetKeyDown(KeyCode::Escape)) RunStep = 9900;
}

// ---- set-up ----

void LevelChallengeScript::InitMenu() {
    if (SelThemes != 1) return;
    GameObject* title = Find("MenuPanel/Canvas/GellsGroup/Title");
    Image* image = title != nullptr ? title->GetComponent<Image>() : nullptr;
    auto picture = Resources::Load<Sprite>("Sprites/Level/lv_dec_adventure");
    if (image != nullptr && picture != nullptr) image->sprite = std::move(picture);
}

void LevelChallengeScript::InitFrame() {
    for (int i = 0; i < FrameMax; ++i) {
        const auto k = static_cast<size_t>(i);
        GameObject* cell = Find("MenuPanel/Canvas/GellsGroup/Cell" + std::to_string(i));
        // The references of a missing cell stay empty, and the later code checks them before use.
        if (cell == nullptr) continue;
        FrameButton[k] = cell->GetComponent<Button>();
        FrameLockObject[k] = cell->FindChild("LockImage");
        if (GameObject* face = cell->FindChild("Face")) FrameFace[k] = face->GetComponent<Image>();
        const auto text = [cell](const char* name) -> Text* {
            GameObject* o = cell->FindChild(name);
            return o != nullptr ? o->GetComponent<Text>() : nullptr;
        };
        // The numbering is shifted: FrameLevelText takes LevelText0, shown on open cells, and
        // FrameLevelText0 takes LevelText1, shown on locked ones.
        FrameLevelText[k] = text("LevelText0");
        FrameLevelText0[k] = text("LevelText1");
        FrameScoreText[k] = text("ScoreText");
        FrameWinsText[k] = text("WinsText");
        for (const auto* ref : {&FrameLevelText[k], &FrameLevelText0[k], &FrameScoreText[k], &FrameWinsText[k]})
            SetText(*ref, "");
        if (GameObject* lock = FrameLockObject[k].Get()) lock->SetActive(false);
    }
    GameObject* page = Find("MenuPanel/Canvas/PageText");
    PageText = page != nullptr ? page->GetComponent<Text>() : nullptr;
}

void LevelChallengeScript::ReadSetting() {
    // The stored page replaces the one Start took from the selection, and falls back to the first
    // page if the theme no longer has that many.
    SelPage = Prefs::GetInt("SelPage" + Theme(SelThemes));
    if (SelPage < 0 || SelPage >= SelPageMax) SelPage = 0;
}

void LevelChallengeScript::ReadRecord() {
    const std::string t = Theme(SelThemes);
    // With a stored unlock of 3, a score of 8 and a count of 1 at index 6 raise the limit to 7.
    // Both the score and the count are needed.
    int unlocked = Prefs::GetInt("RecordRunMax" + t);
    for (int i = 0; i < kRecordMax; ++i) {
        const auto k = static_cast<size_t>(i);
        const std::string level = t + "_" + std::to_string(i);
        RecordScore[k] = std::max(0, Prefs::GetInt("RecordScore" + level));
        const int count = Prefs::GetInt("RecordCount" + level);
        RecordCount[k] = count >= 1000 ? kShownCountMax : count;
        // A cleared level unlocks the next one whatever the stored unlock says: that key is
        // written from the unlock in memory, which an earlier visit may have left lower, and
        // an unlock must never go back.
        if (RecordScore[k] >= 5 && RecordCount[k] > 0) unlocked = std::max(unlocked, i + 1);
    }
    // The limit is an index, so its floor of 0 keeps the first level open with no records at all.
    context_.progress.recordRunMax = std::max(0, unlocked);
}

// ---- cells ----

void LevelChallengeScript::SetLevelFrameName() {
    const int unlocked = context_.progress.recordRunMax;
    for (int i = 0; i < FrameMax; ++i) {
        const auto k = static_cast<size_t>(i);
        const int level = SelPage * FrameMax + i;
        const std::string label = std::to_string(level + 1);
        // With a limit of 7, indices 0 to 6 are drawn as cleared, 7 as the next one (labelled 8)
        // and 8 onwards as locked.
        const bool open = level <= unlocked;
        // The range tests come before the array access, as the cells of a last page can run past
        // kRecordMax. A level below the limit without a score of 5 keeps the cleared colour but
        // shows no figures.
        const bool record =
            level < unlocked && level >= 0 && level < kRecordMax && RecordScore[static_cast<size_t>(level)] >= 5;
        SetText(FrameLevelText[k], open ? label : "");
        SetText(FrameLevelText0[k], open ? "" : label);
        SetText(FrameScoreText[k], record ? std::to_string(RecordScore[static_cast<size_t>(level)]) : "");
        SetText(FrameWinsText[k], record ? "(" + std::to_string(RecordCount[static_cast<size_t>(level)]) + ")" : "");
        if (Button* b = FrameButton[k].Get()) b->interactable = open;
        if (GameObject* lock = FrameLockObject[k].Get()) lock->SetActive(!open);
        if (Image* face = FrameFace[k].Get())
            face->color = !open ? kLockedTint : level < unlocked ? kCompletedTint : kNextTint;
    }
    SetText(PageText, std::to_string(SelPage + 1) + " / " + std::to_string(SelPageMax));
}

// Called when a level is started, so turning pages does not by itself change the stored page.
void LevelChallengeScript::WriteSetting() const {
    Prefs::SetInt("SelPage" + Theme(SelThemes), SelPage);
}

// ---- buttons ----

void LevelChallengeScript::MirrorAndRefresh() {
    context_.selection.page = SelPage;
    RunStep = 1000;
}

void LevelChallengeScript::OnButtonLeft() {
    if (SelPage > 0) SelPage -= 1;
    MirrorAndRefresh();
}

void LevelChallengeScript::OnButtonFastLeft() {
    SelPage = std::max(0, SelPage - 5);
    MirrorAndRefresh();
}

void LevelChallengeScript::OnButtonRight() {
    SelPage = std::min(SelPage + 1, SelPageMax - 1);
    MirrorAndRefresh();
}

void LevelChallengeScript::OnButtonFastRight() {
    // With 12 pages, page index 6 goes to 11, and from 7 onwards the jump is cut short at 11.
    SelPage = SelPage < SelPageMax - 5 ? SelPage + 5 : SelPageMax - 1;
    MirrorAndRefresh();
}

void LevelChallengeScript::OnButtonHome() {
    RunStep = 9900;
}

void LevelChallengeScript::OnButtonCell(int rei) {
    const int level = rei + SelPage * FrameMax;
    const int unlocked = context_.progress.recordRunMax;
    // The last page can have cells beyond the theme's levels, so being a cell of the page is not
    // enough.
    if (level >= DefMaxLevel || rei < 0 || rei >= FrameMax) {
        return;
    }
    if (unlocked < level) {
        return;
    }
    SelLevel = level;
    // The choice goes into the shared context before the scene changes, since this script's own
    // SelLevel is not what another scene can read.
    context_.selection.level = level;
    context_.ads.showInterstitial = true;
    WriteSetting();
    LoadScene(SelThemes == 1 ? "MainGame" : "MainGame1");
}
