/*
 * Runs the main menu as a small state machine. MainPage says which page takes input, and BusyTime
 * is a countdown that swallows taps coming too soon after the last one. Start looks up the scene
 * objects and restores the stored choices, and the first Update then opens the main page. The
 * button handlers test page and countdown, then switch page or change context_.selection, which
 * carries the choice into the next scene. Style and mode changes stay in memory until a handler
 * that leaves for a game calls WriteSetting.
 */
#include "game/menu/menu_script.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// Puts a Chinese picture into `object`'s image and hides its English text child. Without the
// picture (a build made without the CJK font) the English one stays.
void ShowChinesePicture(GameObject* object, const char* picturePath, const char* englishChild) {
    if (object == nullptr) return;
    auto picture = Resources::Load<Sprite>(picturePath);
    GameObject* holder = object->FindChild("Picture");
    Image* image = holder != nullptr ? holder->GetComponent<Image>() : nullptr;
    // Both picture and image must exist before anything is touched, so the English text is never
    // hidden without a replacement.
    if (picture == nullptr || image == nullptr) {
        Log::Warning("menu", std::string("no picture ") + picturePath + ": the English one stays");
        return;
    }
    image->sprite = std::move(picture);
    image->color = Vector4(1.0f);
    holder->SetActive(true);
    if (GameObject* english = object->FindChild(englishChild)) english->SetActive(false);
}

}  // namespace

// ---- lifecycle ----

void MenuScript::Start() {
    // Set before InitMenuDialog, which reads it to choose the Chinese pictures.
    LangZhFlag = context_.settings.chinese;
    InitMenuDialog();
    InitSubModeMenuDialog();
    RecordLastCheck = CheckProgress();
    // A stored count of zero means there is nothing to continue, so the button goes.
    if (RecordLastCheck == 0) {
        if (GameObject* cont = DialogMenuObjectContinue.Get()) cont->SetActive(false);
    }
    context_.selection.page = 0;
    context_.selection.theme = 0;
    // The label shows selection.mode, so the stored mode has to be read before ShowModeLabel.
    ReadSetting();
    ShowModeLabel();
    context_.ads.reloadBanner = true;
    context_.ads.reloadInterstitial = true;
    RunStep = 0;
}

void MenuScript::Update() {
    // Stops counting once below zero and rests there; the handlers only ask whether it is above
    // zero.
    if (BusyTime >= 0.0f) BusyTime -= Time::deltaTime;
    // Happens once after Start; from then on only the button handlers and Checkray change the
    // page.
    if (RunStep == 0) {
        MainPage = kPageMain;
        RunStep = 1;
    }
}

void MenuScript::OnGUI() {
    Checkray();
}

// A tap anywhere closes the help page.
void MenuScript::Checkray() {
    // OnBottonHelp sets BusyTime to 0.5, so the tap that opens the help page cannot close it as
    // well.
    if (BusyTime > 0.0f || !Input::GetMouseButtonDown(0) || MainPage != kPageHelp) return;
    if (GameObject* help = DialogObjectHelp.Get()) help->SetActive(false);
    MainPage = kPageMain;
    BusyTime = 0.5f;
}

void MenuScript::InitMenuDialog() {
    DialogMenuObjectContinue = Find("MenuGroup/pb_continue");
    MenuTitleObject = Find("MenuGroup/Title");
    if (LangZhFlag) ShowChinesePicture(MenuTitleObject.Get(), "Sprites/Menu/title_zh", "Text");
    DialogObjectHelp = Find("MenuGroup/Help");
    if (LangZhFlag) ShowChinesePicture(Find("MenuGroup/Help/Card"), "Sprites/Menu/help_zh", "Lines");
    if (GameObject* help = DialogObjectHelp.Get()) help->SetActive(false);
}

// Remembers where the two game buttons stand, because ShowSubModeMenuObject moves the selection
// frame to one of these positions. A missing button leaves its position as it was.
void MenuScript::InitSubModeMenuDialog() {
    if (GameObject* pyramid = Find("MenuGroup/SubModeMenu/PyramidGame"))
        PbPyramidgamePos = pyramid->GetTransform().Position();
    if (GameObject* matching = Find("MenuGroup/SubModeMenu/MatchingGame"))
        PbMatchingGamePos = matching->GetTransform().Position();
    PbModeSelectObj = Find("MenuGroup/SubModeMenu/SelectFrame");
    DialogSubModeMenuObject = Find("MenuGroup/SubModeMenu");
    if (GameObject* sub = DialogSubModeMenuObject.Get()) sub->SetActive(false);
}

int MenuScript::CheckProgress() const {
    return Prefs::GetInt("RPCount");
}

// ---- settings ----

void MenuScript::ReadSetting() {
    // Style must end up in 0..2 and mode in 0..1. A value outside its range becomes 0 and is not
    // clamped to the nearest end: a stored style of 3 gives 0, not 2.
    context_.selection.style = Prefs::GetInt("SelStyle");
    if (context_.selection.style > 2) context_.selection.style = 0;
    context_.selection.mode = Prefs::GetInt("SelMode");
    if (context_.selection.mode > 1) context_.selection.mode = 0;
    // Negative values are as much out of range as large ones; the board reads a negative mode as
    // Pyramid, so they go back to the defaults too.
    if (context_.selection.style < 0) context_.selection.style = 0;
    if (context_.selection.mode < 0) context_.selection.mode = 0;
}

void MenuScript::WriteSetting() {
    // Without a change made in this menu nothing is stored, so a value that ReadSetting corrected
    // stays uncorrected in Prefs until the player picks something.
    if (!SetChangeFlag) return;
    Prefs::SetInt("SelStyle", context_.selection.style);
    Prefs::SetInt("SelMode", context_.selection.mode);
}

// ---- buttons ----

void MenuScript::OnBottonChallenge() {
    if (!MainPageIdle()) return;
    WriteSetting();
    // The theme must be set before GotoLevel loads the next scene, since GotoLevel itself does not
    // touch it.
    context_.selection.theme = 0;
    GotoLevel(0);
    BusyTime = 0.5f;
}

void MenuScript::OnBottonAdventure() {
    if (!MainPageIdle()) return;
    WriteSetting();
    context_.selection.theme = 1;
    GotoLevel(0);
    BusyTime = 0.5f;
}

void MenuScript::OnBottonContinue() {
    if (!MainPageIdle()) return;
    WriteSetting();
    GotoContinue(0);
    BusyTime = 0.5f;
}

void MenuScript::OnBottonHelp() {
    if (!MainPageIdle()) return;
    MainPage = kPageHelp;
    if (GameObject* help = DialogObjectHelp.Get()) help->SetActive(true);
    BusyTime = 0.5f;
}

void MenuScript::OnBottonStyle(int res) {
    if (!MainPageIdle()) return;
    BusyTime = 0.1f;
    // Steps to the style after `res`: 0 gives 1, 1 gives 2, and 2 or any other value gives 0, so
    // the result stays in range.
    context_.selection.style = res == 0 ? 1 : res == 1 ? 2 : 0;
    SetChangeFlag = true;
}

void MenuScript::OnBottonSubModeMenu() {
    if (!MainPageIdle()) return;
    BusyTime = 0.3f;
    // OnBottonMode accepts taps only while this page is set.
    MainPage = kPageSubMode;
    ShowSubModeMenuObject(true);
}

void MenuScript::OnBottonMode(int res) {
    if (BusyTime > 0.0f || MainPage != kPageSubMode) return;
    // Each button sets mode and style together: 0 gives mode 1 with style 1, 1 gives mode 0 with
    // style 1, and 2 gives mode 0 with style 0. Any other value keeps the selection.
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
    // The page is already open; this call moves the frame and renews the label for the new mode.
    ShowSubModeMenuObject(true);
    SetChangeFlag = true;
    BusyTime = 0.5f;
}

void MenuScript::OnBottonModeClose() {
    if (BusyTime > 0.0f) return;
    MainPage = kPageMain;
    ShowSubModeMenuObject(false);
    BusyTime = 0.5f;
}

// ---- pages ----

void MenuScript::ShowSubModeMenuObject(bool flag) {
    GameObject* sub = DialogSubModeMenuObject.Get();
    if (sub != nullptr) sub->SetActive(flag);
    ShowModeLabel();
    // The label is renewed on opening and closing alike, but the frame only matters while the page
    // shows.
    if (!flag) return;
    if (GameObject* frame = PbModeSelectObj.Get())
        frame->GetTransform().SetPosition(context_.selection.mode != 0 ? PbPyramidgamePos : PbMatchingGamePos);
}

// The mode button names the mode in force.
void MenuScript::ShowModeLabel() {
    GameObject* label = Find("MenuGroup/pb_mode/Value");
    Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr;
    if (text != nullptr) text->text = context_.selection.mode != 0 ? "Pyramid" : "Matching";
}

// The argument is not used. The caller sets the theme first; this resets the page, clears the
// continue flag that GotoContinue sets, and hands out 5 hints.
void MenuScript::GotoLevel(int) {
    context_.selection.page = 0;
    context_.selection.continueSaved = false;
    context_.play.hintsLeft = 5;
    LoadScene("LevelChallenge");
}

// The argument is not used. Hints come from the saved game here instead of the fresh 5 that
// GotoLevel gives.
void MenuScript::GotoContinue(int) {
    context_.ads.showInterstitial = true;
    context_.selection.continueSaved = true;
    context_.play.hintsLeft = Prefs::GetInt("RPHint");
    // The unlock in memory belongs to whichever grid was opened last; the level about to be
    // finished compares against it, so it must be the saved game's theme's, as the grid reads it.
    context_.progress.recordRunMax = Prefs::GetInt("RecordRunMax" + std::to_string(Prefs::GetInt("RPThemes")));
    LoadScene("MainGame");
}
