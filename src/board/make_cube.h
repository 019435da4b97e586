#pragma once
// The board object: one per play scene, owning every cube of the current board. It builds the
// board from a level string, handles taps (select, match, remove, change group), runs the
// fly-in and the shrinking of removed cubes, and reports to the play scene through its statics.

#include <array>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/message_table.h"
#include "platform/core/ref.h"
#include "state/board_state.h"

class PathFollower;
class Tween;

class MakeCube : public engine::MessageBehaviour<MakeCube>, public MakeCubeState {
public:
    static void BindMessages(engine::MessageTable<MakeCube>& t);

    static constexpr int SeledAboveMax = 12;
    static constexpr int BonusFrameAboveMax = 5;
    static constexpr float SeledContinueMaxTime = 3.0f;
    static constexpr int DefChildCubeObjectsObjMax = 1000;
    static constexpr int PathScriptsMax = 1840;

    MakeCube();

    // lifecycle
    void Start() override;
    void Update() override;

    // construction entries (messages)
    void Start0(int level);
    void Start1(int level);
    void StartFile(int ignored);

    // construction steps
    void CreateMaskCube();
    void InitMastObjs(int n);
    void GetBuffersTemps(int level);
    int CaleCardAmountFromBuffer() const;
    void RandomInitCard(int count);
    void CopyDataFromBuffer(int group);
    void CreateCardFromFile(int group, int r, const std::string& record);
    void AddPathToCube(int group, engine::GameObject* cube, int index, int r);
    void CaleAllGroupCenter();
    /// Centre of the cubes of group g still in play, plus the group's position.
    void CaleGroupCenter(int g);
    void StartNewPos();
    int CaleCardAmountFromFile(int group) const;
    void LoadDataFromFile(int group);
    int GetAdventureHeaderCount(int level);
    void CopyDataFromAdventureHeader(int level);
    void LoadHeaderDatas();

    // taps and matching (messages)
    void SeledObject(const std::string& name);
    int GetTouchedIndexXY(const std::string& name, int flag);
    void ChangeToNewGroup(int group);
    void SetToNewTaget(int group);
    void ChangeTargetObjects(const engine::Vector3& p);
    int FoundNewTargetExist() const;
    void ChangeGroupMaterialsToNormal(int group);
    void ChangeGroupMaterialsToDark(int group);
    void ChangeMaterialsToNormal(engine::GameObject* cube, int faceIndex);
    void ChangeMaterialsToDark(engine::GameObject* cube, int faceIndex);
    void ShowMaskCube0(const engine::Vector3& euler, const engine::Vector3& position);
    void HideMaskCube0();
    void HideMaskCube1();
    void CreateExp0(const engine::Vector3& position);
    void CreateExp1(const engine::Vector3& position);
    void StartupNewRemove(engine::GameObject* cube);

    // per-frame board work
    void UpdateBoard(float dt);
    void UpdateNewPos(float dt);
    void UpdateRemoveProc(float dt);
    void UpdateStepMachine();

    // scoring, selection tray and bonus frames
    void CheckAddScore();
    /// Shows the face of `cube` in tray place 0 or 1; flag 9 a new selection, 1 or 8 a removal.
    void SetSeledAboveObj(int place, int cube, int flag);
    void SetSeledAboveObjToUp();
    void DestroySetSeledAboveObj();
    void CheckBonusFrameObj(int fillValue0, int fillValue1);
    void SetBonusDefFrameObj(int seed);
    void RemoveBonusDefFrameObj();
    void AddBonusFrameObj(int fillValue);
    void SetBonusFrameObjToFinal(int filled);
    void AddBonusValue(int points);
    void AddExtraObj(int ignored, int points);
    /// Index of a face code among the 52 faces, or -1.
    int FindTabDefIdx(int code) const;

    // hints (messages)
    void SetHint(int ignored);
    int FindHint();
    bool FindHintOneGroup(int group);
    bool FindHintOneGroupK(int group);
    void SetReshuffle(int ignored);
    /// Deals the faces of the cubes still in play again, group by group: each group keeps its
    /// own faces, so every card still pairs by the mode's rule as before.
    void RedealFaces();

    // saved games
    void StartContinue(int level);
    int LoadProgress();
    void LoadMastPos();
    void CreateCardFromProgress(int group, int ignored, const std::string& record);

    // face tables
    static constexpr int CardStyleMax = 52;
    std::array<int, 53> TabDefInit{};
    std::array<std::string, 52> TabDefMeterialPoker;
    std::array<std::string, 52> TabDefSpritePoker;
    std::array<std::string, 14> TabDefBonusSpritePoker;

    // per-cube arrays, allocated when the board starts
    std::vector<engine::ObjRef> childCubeObjects;
    std::vector<int> childCubeMaterialsIdx;
    std::vector<int> childCubeGroup;
    std::vector<engine::Vector3> childCubeNewPos;
    std::vector<engine::Vector3> childCubeOrgPos;
    std::vector<engine::Vector3> childCubeOrgRot;
    std::vector<float> childCubeTime;
    int childCubeObjCount = 0;
    float childCubeMaxTime = 0.0f;
    std::vector<int> TabDefBuf;
    std::vector<engine::Ref<PathFollower>> PathScripts;
    float PathEachTime = 0.0f;

    // copies of the selection state
    int SelMode = 0;
    int SelLevel = 0;
    int SelThemes = 0;
    int SelStyle = 0;

    // step machine and timers
    int RunStep = 0;
    float RunTime = 0.0f;
    float BusyTime = 0.0f;
    float FinalDelayTime = -1.0f;

    // selection record
    int SeledCount = 0;
    std::string SeledName0, SeledName1, SeledNameRes;
    engine::ObjRef SeledObj0, SeledObj1;
    engine::Vector3 SeledPos0{0.0f}, SeledPos1{0.0f}, SeledPosRes{0.0f};
    int SeledIndex = -1, SeledGroup = -1, SeledCardType = -1, SeledCardVal = -1, SeledCardFillVal = -1;
    int SeledIndexRes = -1, SeledGroupRes = -1, SeledCardTypeRes = -1, SeledCardValRes = -1, SeledCardFillValRes = -1;

    // removal slots
    static constexpr int CubeObjectRemoveMax = 24;
    std::array<engine::ObjRef, CubeObjectRemoveMax> CubeObjectObjs{};
    std::array<int, CubeObjectRemoveMax> CubeObjectStatus{};
    std::array<float, CubeObjectRemoveMax> CubeObjectRemoveTime{};

    // scene objects
    engine::ObjRef childCubeMask0, childCubeMask1;
    engine::ObjRef SeledExp0, SeledExp1;
    engine::ObjRef MastTargetObj;
    engine::ObjRef MainCameraObj;
    engine::ObjRef PathMastObject;

    // level text
    std::string BuffersTemps;
    std::string FileHeadTabDef;

    // scoring streak
    int SeledContinueCount = 0;
    float SeledContinueTime = 0.0f;

    // selection tray
    engine::ObjRef SeledAboveParent;
    std::array<engine::Vector3, 2> SeledAboveDefPos{};
    std::array<engine::Vector3, 2> SeledAboveDefSca{};
    std::array<engine::ObjRef, SeledAboveMax> SeledAboveObj{};
    std::array<engine::Ref<Tween>, SeledAboveMax> ImageScript{};

    // bonus frames
    engine::ObjRef BonusFrameParent;
    std::array<engine::ObjRef, BonusFrameAboveMax> BonusFrameObj{};
    std::array<engine::Vector3, BonusFrameAboveMax> BonusFramePos{};
    std::array<engine::Vector3, BonusFrameAboveMax> BonusFrameSca{};
    std::array<engine::ObjRef, BonusFrameAboveMax> BonusDefFrameObj{};
    std::array<engine::Ref<Tween>, BonusFrameAboveMax> BonusFrameFadeoutScript{};
    std::array<int, BonusFrameAboveMax> BonusDefValue{};
    int BonusFrameIdx = 0;
    bool BonusDefFrameExistFlag = false;
    engine::Vector3 BonusDefTextPos{0.0f};
    engine::Vector3 BonusDefTextSca{0.0f};
    engine::ObjRef BonusDefTextObj;

    // hints
    engine::ObjRef childCubeHint0, childCubeHint1;
    engine::ObjRef HintObj0, HintObj1;
    int FindHintOneCount = 0;

    // authoring mode (make_cube_demo.cpp): set-up, taps, panel buttons, load and save
    void DemoSetUp();
    void SeledObjectDemo(const std::string& name);
    void OnButton_Load();
    void OnButton_Save();
    void OnButton_Load31();
    void OnButton_Save31();
    void OnButton_Checked(int value);
    void DemoSaveEndData(int n);
    void DemoSaveEndDataAll();
    void InitDemoMastObjs();
    void CleantDemoMastObjsChildAll();
    void CleantDemoMastObjsChild(int n);
    void DemoLoadDatas(int n);
    void DemoLoadCardFromFile(int group, int r, const std::string& record);
    void DemoSaveMastObjsDataAll();
    void DemoSaveMastObjsDataAllz();
    void DemoSaveMastObjsData(int n);
    engine::Vector3 CaleDemoGroupCenter(engine::GameObject* group) const;
    /// Moves the tapped cell by `move` (world units) and turns it by `turnY` degrees about y.
    void DemoNudge(const engine::Vector3& move, float turnY);
    /// Arrow keys, Page Up / Page Down, R and F edit the tapped cell.
    void UpdateDemoKeys();

    // authoring groups
    engine::ObjRef DemoMastObjs;
    std::array<engine::ObjRef, 32> DemoMastGroups{};
    engine::ObjRef DemoSeledObj;

private:
    static void BindDemoMessages(engine::MessageTable<MakeCube>& t);
    /// "mjdef/" + the panel's file name + ".txt", or "" (with a message) when the name is refused.
    std::string DemoNamedFile();
    void BoardStart();
    engine::GameObject* FindCube(const std::string& name) const;
    /// The cleaned header string of an adventure level (−1: the header file) split at "*".
    std::vector<std::string> AdventureHeaderPieces(int level);
    void RemovePair(engine::GameObject* tapped, const engine::Vector3& p);
    void RemoveSingle(engine::GameObject* tapped, const engine::Vector3& p);
    void AfterRemoval();
    /// Moves the camera target to the current group's remaining cubes once they have drifted
    /// away from the centre it orbits.
    void FollowRemainingCubes();
    /// Counts a group's cards (up to capacity), reports an odd count and deals its faces.
    void DealGroup(int group, int cards);
    /// The steps every construction entry ends with: centres, counts, fly-in, step machine.
    void FinishConstruction();
    template <class Fn>
    void ForEachCubeOfGroup(int group, Fn&& fn);
    /// Cards that still fit the per-cube arrays, logging once when a level holds more.
    int CapToCapacity(int count);
    void CreateCardsOfGroup(int group, const std::vector<std::string>& records);
    /// Cube childCubeObjCount of a saved game; false when it could not be made.
    bool CreateSavedCube(int group, int code, int faceIndex, const engine::Vector3& position,
                         const engine::Vector3& angles);
    bool EveryGroupClears() const;
    void StartAfreshFromDamagedSave(int level);

    bool capacityWarned_ = false;
    bool boardStarted_ = false;
};
