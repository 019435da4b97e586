/*
 * Puts the game's static records back to their start values at two depths. ResetGameState runs the
 * full Reset of the records, and ResetLevelState a narrower set that leaves the menu choices, the
 * start-up record, the zoom floor and the deck colour alone. Where a record has both depths, its
 * Reset sets what outlives a level and then calls ResetLevel.
 */
#include "state/game_state.h"

#include "state/board_state.h"
#include "state/card_deck_state.h"
#include "state/hud_state.h"
#include "state/picker_state.h"
#include "state/play_state.h"
#include "state/selection_state.h"
#include "state/startup_state.h"

// These values repeat the initialisers in selection_state.h, so a changed default must change in
// both places. ShuffleCount goes to 0, not to ShufflesPerLevel.
void MenuScriptState::Reset() {
    SelThemes = 0;
    SelLevel = 0;
    SelMode = 0;
    SelStyle = 0;
    SelContinue = false;
    HintCount = 0;
    ShuffleCount = 0;
    MaxLevel = {180, 180, 180};
    RecordRunMax = 0;
    SelPage = 0;
    SelPageMax = 0;
    SelSound = true;
    InternetExistFlag = false;
    RunStep = 0;
}

// The advertising identifiers are wiped along with the flags, so a front end has to set them after
// ResetGameState, not before.
void StartScriptState::Reset() {
    LangZhFlag = false;
    InterstitialShowFlag = false;
    InterstitialReloadFlag = false;
    InterstitialCloseFlag = false;
    BannerViewReloadFlag = false;
    BannerViewCloseFlag = false;
    RewarShowFlag = false;
    RewarReloadFlag = false;
    RewarCloseFlag = false;
    RewardStatus = 0;
    RewardType.clear();
    RewardAmount = 0.0;
    GetRewardAmountFlag = false;
    AD_APP_ID.clear();
    AD_BANNER_ID.clear();
    AD_INTER_ID.clear();
    AD_REWARD_ID.clear();
    TEST_ID.clear();
}

void PlayScriptState::Reset() {
    ErrorMessage.clear();
    ResetLevel();
}

void PlayScriptState::ResetLevel() {
    Sounds.Clear();
    CurrentTempScore = 0;
    ProgressLastTime = 0.0f;
    StartCheckTigger = false;
    DisCheckTigger = false;
}

void UI_ScriptState::Reset() {
    UiTextShowReqFlag = false;
    UiTextLevelStr.clear();
    UiTextTilesStr.clear();
    UiTextTimeStr.clear();
    UiTextBestStr.clear();
    ProgressBarVal = 0.0f;
}

void PlayHintLevelMessState::Reset() {
    StartFlag = false;
    String.clear();
}

void FreeLookCamState::Reset() {
    RotXVal = 0.0f;
    RotYVal = 0.0f;
}

void ProtectCameraFromWallClipState::Reset() {
    closestDistance1 = 0.5f;
}

void MakeCubeState::Reset() {
    DefGroupMax = 6;
    ResetLevel();
}

// A field added here is covered by both depths, since Reset calls this too. DefGroupMax stays out
// because the continue path reuses it.
void MakeCubeState::ResetLevel() {
    CardDefAmounts = 0;
    CardAmounts = 0;
    CardAmountGroup = {};
    MastObjs = {};
    MastObjsGroups = {};
    MastObjsGroupsCenter.fill(engine::Vector3(0.0f));
    StartRunFlag = false;
    FinalFlag = false;
    ShowHintTime = 0.0f;
    TouchLocShape = -1;
    ContinueAfreshFlag = false;
}

void TriggerScriptState::Reset() {
    OverlapCount = 0;
}

// Changes the flag in memory; the value stored in the preferences is not written here.
void CardDeckState::Reset() {
    SelDeck4 = false;
}

void ResetGameState() {
    MenuScriptState::Reset();
    StartScriptState::Reset();
    PlayScriptState::Reset();
    UI_ScriptState::Reset();
    PlayHintLevelMessState::Reset();
    FreeLookCamState::Reset();
    ProtectCameraFromWallClipState::Reset();
    MakeCubeState::Reset();
    TriggerScriptState::Reset();
    CardDeckState::Reset();
    LevelView4ScriptState::Reset();
    LevelRandScriptState::Reset();
}

void ResetLevelState() {
    MakeCubeState::ResetLevel();
    PlayScriptState::ResetLevel();
    UI_ScriptState::Reset();
    PlayHintLevelMessState::Reset();
    FreeLookCamState::Reset();
    TriggerScriptState::Reset();
}
