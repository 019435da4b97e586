#include "game/menu/main_menu.h"

#include <string>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// Puts a Chinese picture into `object`'s image and hides its English text child. Without the
// picture (a build made without the CJK font) the English one stays.
void ShowChinesePicture(Node* object, const char* picturePath, const char* englishChild) {
    if (object == nullptr) return;
    auto picture = Resources::Load<Sprite>(picturePath);
    Node* holder = object->FindChild("Picture");
    Image* image = holder != nullptr ? holder->GetPart<Image>() : nullptr;
    if (picture == nullptr || image == nullptr) {
        Log::Warning("menu", std::string("no picture ") + picturePath + ": the English one stays");
        return;
    }
    image->sprite = std::move(picture);
    image->color = Vector4(1.0f);
    holder->SetActive(true);
    if (Node* english = object->FindChild(englishChild)) english->SetActive(false);
}

}  // namespace

// ---- lifecycle ----

void MainMenu::OnStart() {
    LangZhFlag = context_.settings.chinese;
    InitMenuDialog();
    InitSubModeMenuDialog();
    RecordLastCheck = CheckProgress();
    if (RecordLastCheck == 0) {
        if (Node* cont = DialogMenuObjectContinue.Get()) cont->SetActive(false);
    }
    context_.selection.page = 0;
    context_.selection.theme = 0;
    ReadSetting();
    ShowModeLabel();
    context_.ads.reloadBanner = true;
    context_.ads.reloadInterstitial = true;
    step = 0;
}

void MainMenu::OnUpdate() {
    if (BusyTime >= 0.0f) BusyTime -= FrameClock::frameTime;
    if (step == 0) {
        MainPage = kPageMain;
        step = 1;
    }
}

void MainMenu::OnDrawGui() {
    Checkray();
}

// A tap anywhere closes the help page.
void MainMenu::Checkray() {
    if (BusyTime > 0.0f || !Input::PointerPressed(0) || MainPage != kPageHelp) return;
    if (Node* help = DialogObjectHelp.Get()) help->SetActive(false);
    MainPage = kPageMain;
    BusyTime = 0.5f;
}

void MainMenu::InitMenuDialog() {
    DialogMenuObjectContinue = Find("MenuGroup/pb_continue");
    MenuTitleObject = Find("MenuGroup/Title");
    if (LangZhFlag) ShowChinesePicture(MenuTitleObject.Get(), "Sprites/Menu/title_zh", "Text");
    DialogObjectHelp = Find("MenuGroup/Help");
    if (LangZhFlag) ShowChinesePicture(Find("MenuGroup/Help/Card"), "Sprites/Menu/help_zh", "Lines");
    if (Node* help = DialogObjectHelp.Get()) help->SetActive(false);
}

void MainMenu::InitSubModeMenuDialog() {
    if (Node* pyramid = Find("MenuGroup/SubModeMenu/PyramidGame"))
        PbPyramidgamePos = pyramid->GetTransform().Position();
    if (Node* matching = Find("MenuGroup/SubModeMenu/MatchingGame"))
        PbMatchingGamePos = matching->GetTransform().Position();
    PbModeSelectObj = Find("MenuGroup/SubModeMenu/SelectFrame");
    DialogSubModeMenuObject = Find("MenuGroup/SubModeMenu");
    if (Node* sub = DialogSubModeMenuObject.Get()) sub->SetActive(false);
}

int MainMenu::CheckProgress() const {
    return PrefsStore::GetInt("RPCount");
}

// ---- settings ----

void MainMenu::ReadSetting() {
    context_.selection.style = PrefsStore::GetInt("SelStyle");
    if (context_.selection.style > 2) context_.selection.style = 0;
    context_.selection.mode = PrefsStore::GetInt("SelMode");
    if (context_.selection.mode > 1) context_.selection.mode = 0;
    // Negative values are as much out of range as large ones; the board reads a negative mode as
    // Pyramid, so they go back to the defaults too.
    if (context_.selection.style < 0) context_.selection.style = 0;
    if (context_.selection.mode < 0) context_.selection.mode = 0;
}

void MainMenu::WriteSetting() {
    if (!SetChangeFlag) return;
    PrefsStore::SetInt("SelStyle", context_.selection.style);
    PrefsStore::SetInt("SelMode", context_.selection.mode);
}

// ---- buttons ----

void MainMenu::OnChallengeButton() {
    if (!MainPageIdle()) return;
    WriteSetting();
    context_.selection.theme = 0;
    GotoLevel(0);
    BusyTime = 0.5f;
}

void MainMenu::OnAdventureButton() {
    if (!MainPageIdle()) return;
    WriteSetting();
    context_.selection.theme = 1;
    GotoLevel(0);
    BusyTime = 0.5f;
}

void MainMenu::OnContinueButton() {
    if (!MainPageIdle()) return;
    WriteSetting();
    GotoContinue(0);
    BusyTime = 0.5f;
}

void MainMenu::OnHelpButton() {
    if (!MainPageIdle()) return;
    MainPage = kPageHelp;
    if (Node* help = DialogObjectHelp.Get()) help->SetActive(true);
    BusyTime = 0.5f;
}

void MainMenu::OnStyleButton(int res) {
    if (!MainPageIdle()) return;
    BusyTime = 0.1f;
    context_.selection.style = res == 0 ? 1 : res == 1 ? 2 : 0;
    SetChangeFlag = true;
}

void MainMenu::OnModeMenuButton() {
    if (!MainPageIdle()) return;
    BusyTime = 0.3f;
    MainPage = kPageSubMode;
    ShowSubModeMenuObject(true);
}

void MainMenu::OnModeButton(int res) {
    if (BusyTime > 0.0f || MainPage != kPageSubMode) return;
    if (res == 0) {
        context_.selection.mode = 1;
        context_.selection.style = 1;
    } else if (res == 1) {
        context_.selection.mode = 0;
        context_.selection.style = 1;
    } else if (res == 2) {
        context_.selection.mode = 0;
        context_.selection.style = 0;
    }
    ShowSubModeMenuObject(true);
    SetChangeFlag = true;
    BusyTime = 0.5f;
}

void MainMenu::OnModeCloseButton() {
    if (BusyTime > 0.0f) return;
    MainPage = kPageMain;
    ShowSubModeMenuObject(false);
    BusyTime = 0.5f;
}

// ---- pages ----

void MainMenu::ShowSubModeMenuObject(bool flag) {
    Node* sub = DialogSubModeMenuObject.Get();
    if (sub != nullptr) sub->SetActive(flag);
    ShowModeLabel();
    if (!flag) return;
    if (Node* frame = PbModeSelectObj.Get())
        frame->GetTransform().SetPosition(context_.selection.mode != 0 ? PbPyramidgamePos : PbMatchingGamePos);
}

// The mode button names the mode in force.
void MainMenu::ShowModeLabel() {
    Node* label = Find("MenuGroup/pb_mode/Value");
    Text* text = label != nullptr ? label->GetPart<Text>() : nullptr;
    if (text != nullptr) text->text = context_.selection.mode != 0 ? "Pyramid" : "Matching";
}

void MainMenu::GotoLevel(int) {
    context_.selection.page = 0;
    context_.selection.continueSaved = false;
    context_.play.hintsLeft = 5;
    LoadScene("LevelChallenge");
}

void MainMenu::GotoContinue(int) {
    context_.ads.showInterstitial = true;
    context_.selection.continueSaved = true;
    context_.play.hintsLeft = PrefsStore::GetInt("RPHint");
    // The unlock in memory belongs to whichever grid was opened last; the level about to be
    // finished compares against it, so it must be the saved game's theme's, as the grid reads it.
    context_.progress.recordRunMax =
        PrefsStore::GetInt("RecordRunMax" + std::to_string(PrefsStore::GetInt("RPThemes")));
    LoadScene("MainGame");
}
