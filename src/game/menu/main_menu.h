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

    bool LangZhFlag = false;
    int MainPage = kPageMain;
    bool SetChangeFlag = false;
    int RecordLastCheck = 0;
    float BusyTime = 0.0f;
    engine::NodeRef DialogObjectHelp;
    engine::NodeRef DialogMenuObjectContinue;
    engine::NodeRef MenuTitleObject;
    engine::NodeRef DialogSubModeMenuObject;
    engine::Vector3 PbPyramidgamePos{0.0f};
    engine::Vector3 PbMatchingGamePos{0.0f};
    engine::NodeRef PbModeSelectObj;

    // lifecycle
    void OnStart() override;
    void OnUpdate() override;
    void OnDrawGui() override;

    // buttons
    void OnChallengeButton();
    void OnAdventureButton();
    void OnContinueButton();
    void OnHelpButton();
    void OnStyleButton(int res);
    void OnModeMenuButton();
    void OnModeButton(int res);
    void OnModeCloseButton();

    void InitMenuDialog();
    void InitSubModeMenuDialog();
    int CheckProgress() const;
    void ReadSetting();
    void WriteSetting();
    void ShowSubModeMenuObject(bool flag);
    void GotoLevel(int ret);
    void GotoContinue(int ret);
    void Checkray();

private:
    bool MainPageIdle() const { return BusyTime <= 0.0f && MainPage == kPageMain; }
    void ShowModeLabel();
    GameContext& context_;
};
