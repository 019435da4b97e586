#pragma once
// The main menu: mode sub-menu, continue, help page, and the way to the level grid. Its statics
// are the selection state that carries the player's choices from the menus into the play scene
// and back; the menu is the only reader and writer of the "selectedMode" and "selectedStyle" settings.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"

class MainMenu : public engine::Behaviour {
public:
    explicit MainMenu(GameContext& context) : context_(context) {}

    int step = 0;  ///< step of the start-up machine

    // pages
    static constexpr int kPageMain = 0;
    static constexpr int kPageSubMode = 10;
    static constexpr int kPageHelp = 40;

    bool chinese = false;
    int page = kPageMain;
    bool settingsChanged = false;
    int savedCards = 0;
    float inputLockTime = 0.0f;
    engine::NodeRef helpPage;
    engine::NodeRef continueButton;
    engine::NodeRef title;
    engine::NodeRef modeMenu;
    engine::NodeRef pyramidButton;
    engine::NodeRef matchingButton;
    engine::NodeRef modeSelectionFrame;

    // lifecycle
    void OnStart() override;
    void OnUpdate() override;
    void OnDrawGui() override;

    // buttons
    void OnChallengeButton();
    void OnAdventureButton();
    void OnContinueButton();
    void OnHelpButton();
    void OnStyleButton(int choice);
    void OnModeMenuButton();
    void OnModeButton(int choice);
    void OnModeCloseButton();

    void FindMenuObjects();
    void FindModeMenu();
    int SavedCardCount() const;
    /// Whether a saved game waits to be continued (the menu shows its continue button).
    static bool HasSavedGame();
    void ReadModeSetting();
    void WriteModeSetting();
    void ShowModeMenu(bool shown);
    /// Puts the mode frame behind the button of the mode in force, where that button is now.
    void PlaceModeFrame();
    void OpenTheme(int theme);
    void OpenLevelGrid();
    void OpenSavedGame();
    void CheckHelpTap();

private:
    bool MainPageIdle() const { return inputLockTime <= 0.0f && page == kPageMain; }
    void ShowModeLabel();
    GameContext& context_;
};
