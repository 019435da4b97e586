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

void SetText(const Ref<Text>& ref, const std::string& value) {
    if (Text* t = ref.Get()) t->text = value;
}

}  // namespace

// ---- lifecycle ----

void LevelGrid::OnStart() {
    selectedPage = context_.selection.page;
    selectedTheme = context_.selection.theme;
    const int theme = std::clamp(selectedTheme, 0, static_cast<int>(context_.progress.levelCounts.size()) - 1);
    DefMaxLevel = std::clamp(context_.progress.levelCounts[static_cast<size_t>(theme)], 0, kRecordMax);
    pageCount = std::max(1, (DefMaxLevel + FrameMax - 1) / FrameMax);
    InitMenu();
    InitFrame();
    ReadSetting();
    ReadRecord();
    step = 100;
}

void LevelGrid::OnUpdate() {
    if (stepDelay >= 0.0f) stepDelay -= FrameClock::frameTime;
    switch (step) {
        case 100:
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
            if (stepDelay > 0.0f) break;
            stepDelay = 0.1f;
            step = 1002;
            SetLevelFrameName();
            break;
        case 1002:
            stepDelay = 1.0f;
            step = 1003;
            break;
        case 9900:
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

void LevelGrid::InitMenu() {
    if (selectedTheme != 1) return;
    Node* title = Find("MenuPanel/Canvas/GellsGroup/Title");
    Image* image = title != nullptr ? title->GetPart<Image>() : nullptr;
    auto picture = Resources::Load<Sprite>("Sprites/Level/lv_dec_adventure");
    if (image != nullptr && picture != nullptr) image->sprite = std::move(picture);
}

void LevelGrid::InitFrame() {
    for (int i = 0; i < FrameMax; ++i) {
        const auto k = static_cast<size_t>(i);
        Node* cell = Find("MenuPanel/Canvas/GellsGroup/Cell" + std::to_string(i));
        if (cell == nullptr) continue;
        FrameButton[k] = cell->GetPart<Button>();
        FrameLockObject[k] = cell->FindChild("LockImage");
        if (Node* face = cell->FindChild("Face")) FrameFace[k] = face->GetPart<Image>();
        const auto text = [cell](const char* name) -> Text* {
            Node* o = cell->FindChild(name);
            return o != nullptr ? o->GetPart<Text>() : nullptr;
        };
        FrameLevelText[k] = text("LevelText0");
        FrameLevelText0[k] = text("LevelText1");
        FrameScoreText[k] = text("ScoreText");
        FrameWinsText[k] = text("WinsText");
        for (const auto* ref : {&FrameLevelText[k], &FrameLevelText0[k], &FrameScoreText[k], &FrameWinsText[k]})
            SetText(*ref, "");
        if (Node* lock = FrameLockObject[k].Get()) lock->SetActive(false);
    }
    Node* page = Find("MenuPanel/Canvas/PageText");
    PageText = page != nullptr ? page->GetPart<Text>() : nullptr;
}

void LevelGrid::ReadSetting() {
    selectedPage = PrefsStore::GetInt("SelPage" + Theme(selectedTheme));
    if (selectedPage < 0 || selectedPage >= pageCount) selectedPage = 0;
}

void LevelGrid::ReadRecord() {
    const std::string t = Theme(selectedTheme);
    int unlocked = PrefsStore::GetInt("RecordRunMax" + t);
    for (int i = 0; i < kRecordMax; ++i) {
        const auto k = static_cast<size_t>(i);
        const std::string level = t + "_" + std::to_string(i);
        RecordScore[k] = std::max(0, PrefsStore::GetInt("RecordScore" + level));
        const int count = PrefsStore::GetInt("RecordCount" + level);
        RecordCount[k] = count >= 1000 ? kShownCountMax : count;
        // A cleared level unlocks the next one whatever the stored unlock says: that key is
        // written from the unlock in memory, which an earlier visit may have left lower, and
        // an unlock must never go back.
        if (RecordScore[k] >= 5 && RecordCount[k] > 0) unlocked = std::max(unlocked, i + 1);
    }
    context_.progress.recordRunMax = std::max(0, unlocked);
}

// ---- cells ----

void LevelGrid::SetLevelFrameName() {
    const int unlocked = context_.progress.recordRunMax;
    for (int i = 0; i < FrameMax; ++i) {
        const auto k = static_cast<size_t>(i);
        const int level = selectedPage * FrameMax + i;
        const std::string label = std::to_string(level + 1);
        const bool open = level <= unlocked;
        const bool record =
            level < unlocked && level >= 0 && level < kRecordMax && RecordScore[static_cast<size_t>(level)] >= 5;
        SetText(FrameLevelText[k], open ? label : "");
        SetText(FrameLevelText0[k], open ? "" : label);
        SetText(FrameScoreText[k], record ? std::to_string(RecordScore[static_cast<size_t>(level)]) : "");
        SetText(FrameWinsText[k], record ? "(" + std::to_string(RecordCount[static_cast<size_t>(level)]) + ")" : "");
        if (Button* b = FrameButton[k].Get()) b->interactable = open;
        if (Node* lock = FrameLockObject[k].Get()) lock->SetActive(!open);
        if (Image* face = FrameFace[k].Get())
            face->color = !open ? kLockedTint : level < unlocked ? kCompletedTint : kNextTint;
    }
    SetText(PageText, std::to_string(selectedPage + 1) + " / " + std::to_string(pageCount));
}

void LevelGrid::WriteSetting() const {
    PrefsStore::SetInt("SelPage" + Theme(selectedTheme), selectedPage);
}

// ---- buttons ----

void LevelGrid::MirrorAndRefresh() {
    context_.selection.page = selectedPage;
    step = 1000;
}

void LevelGrid::OnButtonLeft() {
    if (selectedPage > 0) selectedPage -= 1;
    MirrorAndRefresh();
}

void LevelGrid::OnButtonFastLeft() {
    selectedPage = std::max(0, selectedPage - 5);
    MirrorAndRefresh();
}

void LevelGrid::OnButtonRight() {
    selectedPage = std::min(selectedPage + 1, pageCount - 1);
    MirrorAndRefresh();
}

void LevelGrid::OnButtonFastRight() {
    selectedPage = selectedPage < pageCount - 5 ? selectedPage + 5 : pageCount - 1;
    MirrorAndRefresh();
}

void LevelGrid::OnButtonHome() {
    step = 9900;
}

void LevelGrid::OnButtonCell(int rei) {
    const int level = rei + selectedPage * FrameMax;
    const int unlocked = context_.progress.recordRunMax;
    if (level >= DefMaxLevel || rei < 0 || rei >= FrameMax) {
        return;
    }
    if (unlocked < level) {
        return;
    }
    selectedLevel = level;
    context_.selection.level = level;
    context_.ads.showInterstitial = true;
    WriteSetting();
    LoadScene(selectedTheme == 1 ? "MainGame" : "MainGame1");
}
