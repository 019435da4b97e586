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
#include "game/board/saved_game_check.h"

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
    chinese = context_.settings.chinese;
    FindMenuObjects();
    FindModeMenu();
    savedCards = SavedCardCount();
    // A saved game of no level the game has would be credited to another: it is dropped, and
    // there is nothing to continue.
    if (const std::string problem = savedCards != 0 ? SavedGameProblem(context_.progress) : ""; !problem.empty()) {
        Log::Warning("save", "saved game dropped: " + problem);
        DropSavedGame();
        savedCards = 0;
    }
    if (savedCards == 0) {
        if (Node* cont = continueButton.Get()) cont->SetActive(false);
    }
    context_.selection.page = 0;
    context_.selection.theme = 0;
    ReadModeSetting();
    ShowModeLabel();
    context_.ads.reloadBanner = true;
    context_.ads.reloadInterstitial = true;
    step = 0;
}

void MainMenu::OnUpdate() {
    if (inputLockTime >= 0.0f) inputLockTime -= FrameClock::frameTime;
    if (step == 0) {
        page = kPageMain;
        step = 1;
    }
}

void MainMenu::OnDrawGui() {
    CheckHelpTap();
}

// A tap anywhere closes the help page.
void MainMenu::CheckHelpTap() {
    if (inputLockTime > 0.0f || !Input::PointerPressed(0) || page != kPageHelp) return;
    if (Node* help = helpPage.Get()) help->SetActive(false);
    page = kPageMain;
    inputLockTime = 0.5f;
}

void MainMenu::FindMenuObjects() {
    continueButton = Find("MenuGroup/pb_continue");
    title = Find("MenuGroup/Title");
    if (chinese) ShowChinesePicture(title.Get(), "Sprites/Menu/title_zh", "Text");
    helpPage = Find("MenuGroup/Help");
    if (chinese) ShowChinesePicture(Find("MenuGroup/Help/Card"), "Sprites/Menu/help_zh", "Lines");
    if (Node* help = helpPage.Get()) help->SetActive(false);
}

void MainMenu::FindModeMenu() {
    pyramidButton = Find("MenuGroup/SubModeMenu/PyramidGame");
    matchingButton = Find("MenuGroup/SubModeMenu/MatchingGame");
    modeSelectionFrame = Find("MenuGroup/SubModeMenu/SelectFrame");
    modeMenu = Find("MenuGroup/SubModeMenu");
    if (Node* sub = modeMenu.Get()) sub->SetActive(false);
}

int MainMenu::SavedCardCount() const {
    return PrefsStore::GetInt("RPCount");
}

bool MainMenu::HasSavedGame() {
    return PrefsStore::GetInt("RPCount") != 0;
}

// ---- settings ----

void MainMenu::ReadModeSetting() {
    context_.selection.style = PrefsStore::GetInt("SelStyle");
    if (context_.selection.style > 2) context_.selection.style = 0;
    context_.selection.mode = PrefsStore::GetInt("SelMode");
    if (context_.selection.mode > 1) context_.selection.mode = 0;
    // Negative values are as much out of range as large ones; the board reads a negative mode as
    // Pyramid, so they go back to the defaults too.
    if (context_.selection.style < 0) context_.selection.style = 0;
    if (context_.selection.mode < 0) context_.selection.mode = 0;
}

void MainMenu::WriteModeSetting() {
    if (!settingsChanged) return;
    PrefsStore::SetInt("SelStyle", context_.selection.style);
    PrefsStore::SetInt("SelMode", context_.selection.mode);
}

// ---- buttons ----

void MainMenu::OnChallengeButton() {
    OpenTheme(0);
}
void MainMenu::OnAdventureButton() {
    OpenTheme(1);
}

// The level grid of `theme` (0 challenge, 1 adventure), in the mode the menu shows.
void MainMenu::OpenTheme(int theme) {
    if (!MainPageIdle()) return;
    WriteModeSetting();
    context_.selection.theme = theme;
    OpenLevelGrid();
    inputLockTime = 0.5f;
}

void MainMenu::OnContinueButton() {
    if (!MainPageIdle()) return;
    WriteModeSetting();
    OpenSavedGame();
    inputLockTime = 0.5f;
}

void MainMenu::OnHelpButton() {
    if (!MainPageIdle()) return;
    page = kPageHelp;
    if (Node* help = helpPage.Get()) help->SetActive(true);
    inputLockTime = 0.5f;
}

void MainMenu::OnStyleButton(int choice) {
    if (!MainPageIdle()) return;
    inputLockTime = 0.1f;
    context_.selection.style = choice == 0 ? 1 : choice == 1 ? 2 : 0;
    settingsChanged = true;
}

void MainMenu::OnModeMenuButton() {
    if (!MainPageIdle()) return;
    inputLockTime = 0.3f;
    page = kPageSubMode;
    ShowModeMenu(true);
}

void MainMenu::OnModeButton(int choice) {
    if (inputLockTime > 0.0f || page != kPageSubMode) return;
    if (choice == 0) {
        context_.selection.mode = 1;
        context_.selection.style = 1;
    } else if (choice == 1) {
        context_.selection.mode = 0;
        context_.selection.style = 1;
    } else if (choice == 2) {
        context_.selection.mode = 0;
        context_.selection.style = 0;
    }
    ShowModeMenu(true);
    settingsChanged = true;
    inputLockTime = 0.5f;
}

void MainMenu::OnModeCloseButton() {
    if (inputLockTime > 0.0f) return;
    page = kPageMain;
    ShowModeMenu(false);
    inputLockTime = 0.5f;
}

// ---- pages ----

void MainMenu::ShowModeMenu(bool shown) {
    Node* sub = modeMenu.Get();
    if (sub != nullptr) sub->SetActive(shown);
    ShowModeLabel();
    if (shown) PlaceModeFrame();
}

// The buttons are looked up where they are now: the layout moves them when the screen turns.
void MainMenu::PlaceModeFrame() {
    Node* frame = modeSelectionFrame.Get();
    const Node* chosen = context_.selection.mode != 0 ? pyramidButton.Get() : matchingButton.Get();
    if (frame == nullptr || chosen == nullptr) return;
    frame->GetTransform().SetPosition(chosen->GetTransform().Position());
    frame->GetTransform().SetLocalScale(chosen->GetTransform().LocalScale());
}

// The mode button names the mode in force.
void MainMenu::ShowModeLabel() {
    Node* label = Find("MenuGroup/pb_mode/Value");
    Text* text = label != nullptr ? label->GetPart<Text>() : nullptr;
    if (text != nullptr) text->text = context_.selection.mode != 0 ? "Pyramid" : "Matching";
}

void MainMenu::OpenLevelGrid() {
    context_.selection.page = 0;
    context_.selection.continueSaved = false;
    context_.play.hintsLeft = LevelPlay::kHintsPerLevel;
    LoadScene("LevelChallenge");
}

void MainMenu::OpenSavedGame() {
    context_.ads.showInterstitial = true;
    context_.selection.continueSaved = true;
    context_.play.hintsLeft = PrefsStore::GetInt("RPHint");
    // The unlock in memory belongs to whichever grid was opened last; the level about to be
    // finished compares against it, so it must be the saved game's theme's, as the grid reads it.
    context_.progress.recordRunMax =
        PrefsStore::GetInt("RecordRunMax" + std::to_string(PrefsStore::GetInt("RPThemes")));
    LoadScene("MainGame");
}
